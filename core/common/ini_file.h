#pragma once
// INI files with the rules of the Windows private-profile routines: names without regard to
// case, values trimmed and stripped of one pair of quotes, the first of two equal keys wins,
// values up to 2047 bytes. Text is returned as UTF-8 (files that are not valid UTF-8 are
// decoded from the legacy Chinese code page).

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rk {

// Longest value a lookup returns, in bytes (the reader's 2048-byte buffer less its NUL).
inline constexpr std::size_t IniValueMax = 2047;

class IniFile {
public:
    // A missing or unreadable file gives an empty IniFile.
    static IniFile Load(const std::string& path);
    static IniFile FromText(std::string_view bytes);

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    bool HasSection(std::string_view section) const;
    // The keys of a section in file order (first occurrence of each).
    std::vector<std::string> Keys(std::string_view section) const;

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    // A section may stand in the file more than once; each occurrence is kept in file order.
    std::vector<Section> sections_;
};

// A name or value as the reader sees it: without spaces and tabs at either end.
std::string_view TrimIniBlanks(std::string_view s);

// Writes one key, keeping every other line; creates the file and the section when missing.
// The file is replaced through a temporary file and a rename. False when it cannot be written.
bool WriteIniString(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value);

// Several keys of one section in one replacement of the file, in the given order (new keys
// are appended in this order).
bool WriteIniStrings(const std::string& path, std::string_view section,
                     const std::vector<std::pair<std::string, std::string>>& entries);

// INI files come from Windows, whose file names ignore case: `path` itself when it exists,
// otherwise a file in the same folder whose name differs only in ASCII case, otherwise `path`.
std::string FindFileIgnoringCase(const std::string& path);

}  // namespace rk
