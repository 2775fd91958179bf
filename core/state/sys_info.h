#pragma once
// SysInfo.Ini: port, language and the files used last, kept between runs. Every value the
// program keeps there is one row of the table below (section, key, and the text a missing key
// stands for), read and written through the routines of this file only.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/program_data.h"
#include "core/state/window_state.h"

namespace rk {

class IniFile;

inline constexpr const char* SysInfoFileName = "SysInfo.Ini";

struct SettingKey {
    std::string_view section;
    std::string_view key;
    std::string_view fallback;  // what a missing key stands for
};

namespace SysInfoKeys {
inline constexpr SettingKey Port{"SysInfo", "Com", "Com1"};
inline constexpr SettingKey LanguageIndex{"SysInfo", "DefaultLanguage", "0"};
inline constexpr SettingKey HelpName{"SysInfo", "Help", "BJ"};
inline constexpr SettingKey PicId{"SysInfo", "PicID", "0"};
// The language files' base names, "|"-separated; DefaultLanguage counts in it.
inline constexpr SettingKey Languages{"SysInfo", "Language", "Chinese|English"};
// The write dialog's checks: a backup of the radio before it is written, on unless the file
// says 0; the radio read back after the write, off unless the file says 1.
inline constexpr SettingKey BackupFirst{"SysInfo", "BackupFirst", "1"};
inline constexpr SettingKey VerifyAfterWrite{"SysInfo", "VerifyAfterWrite", "0"};
// The data files used last stand in a section of their own, so that writing them never touches
// the other settings and writing those never loses them.
inline constexpr std::array<SettingKey, 4> RecentFiles{
    {{"Recent", "File1", ""}, {"Recent", "File2", ""}, {"Recent", "File3", ""}, {"Recent", "File4", ""}}};
// The main window as it was left, restored on the next start (see core/state/window_layout.h).
// Geometry is "x,y,width,height" of the window when not maximised; empty: the screen's size.
inline constexpr SettingKey LayoutGeometry{"Layout", "Geometry", ""};
inline constexpr SettingKey LayoutMaximized{"Layout", "Maximized", "1"};
// The tree's width in pixels; empty: wide enough for its texts.
inline constexpr SettingKey LayoutTreeWidth{"Layout", "TreeWidth", ""};
inline constexpr SettingKey LayoutTreeView{"Layout", "TreeView", "1"};
inline constexpr SettingKey LayoutToolbar{"Layout", "Toolbar", "1"};
inline constexpr SettingKey LayoutStatusBar{"Layout", "StatusBar", "1"};
// The command tags of the editor windows open at exit, "|"-separated, the one in front last.
inline constexpr SettingKey LayoutWindows{"Layout", "Windows", ""};
// COM<n>=<device>: the port map on Linux (see core/link/port_names.h).
inline constexpr std::string_view PortsSection = "Ports";
}  // namespace SysInfoKeys

// The languages' names as shown to the user, "|"-separated in the order of Languages, under the
// key named after the current language. The key refers to `languageName`.
SettingKey LanguageDisplayNamesKey(const std::string& languageName);

// The settings file in a folder that ends with a separator.
std::string SysInfoPath(const std::string& configDir);
// The settings file that is read and written: <ConfigDir>SysInfo.Ini.
std::string SysInfoPath(const ProgramData& all);

// A value of the file as text, as a number (IntegerOrZero), as a flag (a number other than 0)
// and as a "|"-separated list (SplitBarList).
std::string ReadSetting(const IniFile& file, const SettingKey& key);
std::int32_t ReadIntegerSetting(const IniFile& file, const SettingKey& key);
bool ReadFlagSetting(const IniFile& file, const SettingKey& key);
std::vector<std::string> ReadListSetting(const IniFile& file, const SettingKey& key);
// How a number and a flag are written.
std::string IntegerSettingText(std::int32_t value);
std::string FlagSettingText(bool value);
// Writes the values (all of one section, in this order) into the settings file at `path` in one
// replacement of the file, keeping every other line. False when it cannot be written.
bool WriteSettings(const std::string& path, const std::vector<std::pair<SettingKey, std::string>>& values);

// Fills PortName, LanguageIndex and LanguageName, and the window's HelpName and PicId, from the
// settings file.
void LoadSysInfo(ProgramData& all, WindowState& window);
// Writes Com, DefaultLanguage and PicID. False when the file cannot be written.
bool SaveSysInfo(const ProgramData& all, const WindowState& window);

// The data files used last, newest first, at most RecentFileCount.
inline constexpr int RecentFileCount = static_cast<int>(SysInfoKeys::RecentFiles.size());
std::vector<std::string> LoadRecentFiles(const std::string& configDir);
// Writes all four keys (empty ones for missing entries). False when the file cannot be written.
bool SaveRecentFiles(const std::string& configDir, const std::vector<std::string>& files);
// Puts `path` first (once), keeping at most RecentFileCount entries. A path that the settings
// file cannot hold (a line break, or longer than a value may be) is not remembered.
void AddRecentFile(std::vector<std::string>& files, const std::string& path);
void RemoveRecentFile(std::vector<std::string>& files, const std::string& path);

// The checks of the write dialog, remembered between runs (BackupFirst, VerifyAfterWrite).
struct WriteChecks {
    bool backupFirst = true;
    bool verifyAfterWrite = false;
};
WriteChecks LoadWriteChecks(const std::string& configDir);
// False when the file cannot be written.
bool SaveWriteChecks(const std::string& configDir, const WriteChecks& checks);

// The pieces of a "|"-separated list: an empty piece between two bars stays, a trailing bar
// gives no empty last piece, pieces are not trimmed.
std::vector<std::string> SplitBarList(const std::string& list);
// The entry at `index` (counted from 0) of a "|"-separated list such as the Language list of
// SysInfo.Ini; empty when the index is negative or the list runs out (a final "|" adds no entry).
std::string PickListEntry(const std::string& list, int index);

// A decimal integer of the settings file: optional blanks around, an optional sign, digits.
// Anything else, or a number beyond 32 bits, gives 0.
std::int32_t IntegerOrZero(std::string_view text);

}  // namespace rk
