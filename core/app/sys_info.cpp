/*
 * Reads and writes the program's settings in SysInfo.Ini: the port, language and picture id, the
 * write checks, and the recent files in their own section. Each save passes only its own keys to
 * WriteIniStrings. IntegerOrZero and PickListEntry turn stored text into values, falling back to 0
 * or an empty name on malformed input. The recent list is kept newest first, without duplicates
 * and at most RecentFileCount long.
 */
#include "core/app/sys_info.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "core/common/ini_file.h"

namespace rk {

namespace {

constexpr std::string_view Section = "SysInfo";
constexpr std::string_view RecentSection = "Recent";
constexpr const char* BackupFirstKey = "BackupFirst";
constexpr const char* VerifyAfterWriteKey = "VerifyAfterWrite";

std::string RecentKey(int n)
{
    return "File" + std::to_string(n);
}

bool Storable(const std::string& path)
{
    // Two bytes for the quotes the writer puts around a name with blanks at either end.
    return !path.empty() && path.size() + 2 <= IniValueMax && path.find_first_of("\r\n") == std::string::npos;
}

}  // namespace

std::string SysInfoPath(const TALL& all)
{
    // A ConfigDir left empty falls back to the data folder.
    return (all.ConfigDir.empty() ? all.AppDir : all.ConfigDir) + SysInfoFileName;
}

// Examples: " -12 " gives -12 and "+7" gives 7, while "12abc" and "" give 0. "3000000000" gives 0
// because it is outside int32, and a number too long for int64 makes from_chars fail, which also
// gives 0.
std::int32_t IntegerOrZero(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    std::int64_t magnitude = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (ec != std::errc())
        return 0;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return 0;
    return static_cast<std::int32_t>(value);
}

// Example: "Chinese|English" with index 1 gives "English" and with index 2 gives an empty name; a
// negative index runs no round and also gives an empty name.
std::string PickListEntry(const std::string& list, int index)
{
    std::string result;
    std::string rest = list;
    // index + 1 rounds; once the rest is empty every further round gives an empty result, so
    // a huge index ends at once instead of looping (and index + 1 cannot overflow).
    for (std::int64_t round = 0; round < static_cast<std::int64_t>(index) + 1; ++round) {
        if (rest.empty())
            return std::string();
        std::size_t bar = rest.find('|');
        if (bar != std::string::npos) {
            result = rest.substr(0, bar);
            rest.erase(0, bar + 1);
        } else {
            result = rest;
            rest.clear();
        }
    }
    return result;
}

void LoadSysInfo(TALL& all)
{
    const IniFile ini = IniFile::Load(SysInfoPath(all));
    all.PortName = ini.ReadString(Section, "Com", "Com1");
    const std::string defaultLanguage = ini.ReadString(Section, "DefaultLanguage", "0");
    all.HelpName = ini.ReadString(Section, "Help", "BJ");
    // A malformed language index becomes 0, which picks the first name of the Language list.
    all.LanguageIndex = IntegerOrZero(defaultLanguage);
    all.PicId = IntegerOrZero(ini.ReadString(Section, "PicID", "0"));
    all.LanguageName =
        PickListEntry(ini.ReadString(Section, "Language", "Chinese|English"), all.LanguageIndex);
}

bool SaveSysInfo(const TALL& all)
{
    // Only the port, language index and picture id are written; Help and the Language list are
    // read but never saved here.
    return WriteIniStrings(SysInfoPath(all), Section,
                           {{"Com", all.PortName},
                            {"DefaultLanguage", std::to_string(all.LanguageIndex)},
                            {"PicID", std::to_string(all.PicId)}});
}

std::vector<std::string> LoadRecentFiles(const std::string& configDir)
{
    const IniFile ini = IniFile::Load(configDir + SysInfoFileName);
    std::vector<std::string> files;
    for (int n = RecentFileCount; n >= 1; --n) {
        const std::string path = ini.ReadString(RecentSection, RecentKey(n), "");
        if (Storable(path))
            AddRecentFile(files, path);  // oldest first, so File1 ends up in front
    }
    return files;
}

bool SaveRecentFiles(const std::string& configDir, const std::vector<std::string>& files)
{
    std::vector<std::pair<std::string, std::string>> values;
    for (int n = 1; n <= RecentFileCount; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        // Unused slots are written empty, and Storable rejects an empty path on the next load, so
        // they read back as no entry.
        values.emplace_back(RecentKey(n), i < files.size() ? files[i] : std::string());
    }
    return WriteIniStrings(configDir + SysInfoFileName, RecentSection, values);
}

WriteChecks LoadWriteChecks(const std::string& configDir)
{
    const IniFile ini = IniFile::Load(configDir + SysInfoFileName);
    WriteChecks checks;
    // Without these keys, a backup is taken before each write and no verify follows; any nonzero
    // integer turns a check on.
    checks.backupFirst = IntegerOrZero(ini.ReadString(Section, BackupFirstKey, "1")) != 0;
    checks.verifyAfterWrite = IntegerOrZero(ini.ReadString(Section, VerifyAfterWriteKey, "0")) != 0;
    return checks;
}

bool SaveWriteChecks(const std::string& configDir, const WriteChecks& checks)
{
    return WriteIniStrings(configDir + SysInfoFileName, Section,
                           {{BackupFirstKey, checks.backupFirst ? "1" : "0"},
                            {VerifyAfterWriteKey, checks.verifyAfterWrite ? "1" : "0"}});
}

void AddRecentFile(std::vector<std::string>& files, const std::string& path)
{
    if (!Storable(path))
        return;
    // Removing first moves an existing entry to the front instead of listing it twice; the list is
    // then cut to RecentFileCount.
    RemoveRecentFile(files, path);
    files.insert(files.begin(), path);
    if (files.size() > static_cast<std::size_t>(RecentFileCount))
        files.resize(RecentFileCount);
}

void RemoveRecentFile(std::vector<std::string>& files, const std::string& path)
{
    files.erase(std::remove(files.begin(), files.end(), path), files.end());
}

}  // namespace rk
