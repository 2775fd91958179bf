#pragma once
// INI files with the rules of the Windows private-profile routines: names without regard to
// case, values trimmed and stripped of one pair of quotes, the first of two equal keys wins,
// values up to 2047 bytes. Text is returned as UTF-8 (files that are not valid UTF-8 are
// decoded from the legacy Chinese code page).

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rk {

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
    std::vector<std::string> lines_;
};

// Writes one key, keeping every other line; creates the file and the section when missing.
// The file is replaced through a temporary file and a rename. False when it cannot be written.
bool WriteIniString(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value);

}  // namespace rk
