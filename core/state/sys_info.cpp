/*
 * Reads and writes SysInfo.Ini through SettingKey rows: ReadSetting takes the text, or the row's
 * fallback when the key is missing, and IntegerOrZero, a nonzero test or SplitBarList turn it into
 * a number, a flag or a list. Every Load and Save opens the file afresh at the path SysInfoPath
 * gives, so nothing is cached between calls. Every save goes through WriteSettings as pairs of one
 * section. AddRecentFile keeps the recent-file list newest first, both for loading and for
 * callers.
 */
#include "core/state/sys_info.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "core/common/ini_file.h"

namespace rk {

namespace {

// Empty paths fail too, so an unset FileN key never enters the list.
bool Storable(const std::string& path)
{
    // Two bytes for the quotes the writer puts around a name with blanks at either end.
    return !path.empty() && path.size() + 2 <= IniValueMax && path.find_first_of("\r\n") == std::string::npos;
}

}  // namespace

SettingKey LanguageDisplayNamesKey(const std::string& languageName)
{
    // The key is the current language's name; the fallback applies only when that key is missing.
    return {"SysInfo", languageName, "中文|英文"};
}

std::string SysInfoPath(const std::string& configDir)
{
    return configDir + SysInfoFileName;
}

std::string SysInfoPath(const ProgramData& all)
{
    // With no ConfigDir set, AppDir is used instead.
    return SysInfoPath(all.ConfigDir.empty() ? all.AppDir : all.ConfigDir);
}

std::string ReadSetting(const IniFile& file, const SettingKey& key)
{
    return file.ReadString(key.section, key.key, key.fallback);
}

std::int32_t ReadIntegerSetting(const IniFile& file, const SettingKey& key)
{
    return IntegerOrZero(ReadSetting(file, key));
}

bool ReadFlagSetting(const IniFile& file, const SettingKey& key)
{
    return ReadIntegerSetting(file, key) != 0;
}

std::vector<std::string> ReadListSetting(const IniFile& file, const SettingKey& key)
{
    return SplitBarList(ReadSetting(file, key));
}

std::string IntegerSettingText(std::int32_t value)
{
    return std::to_string(value);
}

std::string FlagSettingText(bool value)
{
    return value ? "1" : "0";
}

bool WriteSettings(const std::string& path, const std::vector<std::pair<SettingKey, std::string>>& values)
{
    // Nothing to write leaves the file untouched and counts as success.
    if (values.empty())
        return true;
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [key, text] : values)
        entries.emplace_back(std::string(key.key), text);
    // Only the first pair's section is used, so all pairs must share that section.
    return WriteIniStrings(path, values.front().first.section, entries);
}

std::int32_t IntegerOrZero(std::string_view text)
{
    // Example: " -12" with a trailing tab trims to "-12", loses its sign, parses as 12 and returns
    // -12.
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
    // A digit run too long for 64 bits fails here; "3000000000" fits in 64 bits but fails the
    // range check below, while "-2147483648" passes it.
    if (ec != std::errc())
        return 0;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return 0;
    return static_cast<std::int32_t>(value);
}

std::vector<std::string> SplitBarList(const std::string& list)
{
    std::vector<std::string> pieces;
    std::string_view rest = list;
    // Example: "a||b|" gives "a", "", "b"; the final bar empties rest and ends the loop without
    // adding a last piece. An empty list gives no pieces.
    while (!rest.empty()) {
        const std::size_t bar = rest.find('|');
        if (bar == std::string_view::npos) {
            pieces.emplace_back(rest);
            break;
        }
        pieces.emplace_back(rest.substr(0, bar));
        rest.remove_prefix(bar + 1);
    }
    return pieces;
}

std::string PickListEntry(const std::string& list, int index)
{
    const std::vector<std::string> pieces = SplitBarList(list);
    // With "Chinese|English", index 1 gives "English"; index 2 or -1 gives empty text.
    if (index < 0 || static_cast<std::size_t>(index) >= pieces.size())
        return std::string();
    return pieces[static_cast<std::size_t>(index)];
}

void LoadSysInfo(ProgramData& all, WindowState& window)
{
    namespace K = SysInfoKeys;
    const IniFile ini = IniFile::Load(SysInfoPath(all));
    all.PortName = ReadSetting(ini, K::Port);
    window.HelpName = ReadSetting(ini, K::HelpName);
    all.LanguageIndex = ReadIntegerSetting(ini, K::LanguageIndex);
    window.PicId = ReadIntegerSetting(ini, K::PicId);
    // LanguageIndex must already be read; an index beyond the list leaves LanguageName empty.
    all.LanguageName = PickListEntry(ReadSetting(ini, K::Languages), all.LanguageIndex);
}

bool SaveSysInfo(const ProgramData& all, const WindowState& window)
{
    namespace K = SysInfoKeys;
    // HelpName and LanguageName are only read, never written back.
    return WriteSettings(SysInfoPath(all),
                         {{K::Port, all.PortName},
                          {K::LanguageIndex, IntegerSettingText(all.LanguageIndex)},
                          {K::PicId, IntegerSettingText(window.PicId)}});
}

std::vector<std::string> LoadRecentFiles(const std::string& configDir)
{
    const IniFile ini = IniFile::Load(SysInfoPath(configDir));
    std::vector<std::string> files;
    // Oldest first, so that File1 ends up in front.
    for (auto key = SysInfoKeys::RecentFiles.rbegin(); key != SysInfoKeys::RecentFiles.rend(); ++key) {
        // Storable skips unset keys, so gaps close up; a path stored under two keys ends up once,
        // at the place of the lower-numbered key.
        const std::string path = ReadSetting(ini, *key);
        if (Storable(path))
            AddRecentFile(files, path);
    }
    return files;
}

bool SaveRecentFiles(const std::string& configDir, const std::vector<std::string>& files)
{
    std::vector<std::pair<SettingKey, std::string>> values;
    for (std::size_t i = 0; i < SysInfoKeys::RecentFiles.size(); ++i)
        values.emplace_back(SysInfoKeys::RecentFiles[i], i < files.size() ? files[i] : std::string());
    return WriteSettings(SysInfoPath(configDir), values);
}

WriteChecks LoadWriteChecks(const std::string& configDir)
{
    const IniFile ini = IniFile::Load(SysInfoPath(configDir));
    WriteChecks checks;
    // Non-numeric text reads as 0 and turns a check off; a missing key gives the row's fallback,
    // which is on for backupFirst and off for verifyAfterWrite.
    checks.backupFirst = ReadFlagSetting(ini, SysInfoKeys::BackupFirst);
    checks.verifyAfterWrite = ReadFlagSetting(ini, SysInfoKeys::VerifyAfterWrite);
    return checks;
}

bool SaveWriteChecks(const std::string& configDir, const WriteChecks& checks)
{
    return WriteSettings(SysInfoPath(configDir),
                         {{SysInfoKeys::BackupFirst, FlagSettingText(checks.backupFirst)},
                          {SysInfoKeys::VerifyAfterWrite, FlagSettingText(checks.verifyAfterWrite)}});
}

void AddRecentFile(std::vector<std::string>& files, const std::string& path)
{
    if (!Storable(path))
        return;
    // Removing the path first keeps it once: [a, b, c, d] plus c gives [c, a, b, d]; adding e then
    // gives [e, c, a, b], and the last entry falls off.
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
