#pragma once
// SysInfo.Ini: port, language and the files used last, kept between runs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/all_data.h"

namespace rk {

inline constexpr const char* SysInfoFileName = "SysInfo.Ini";

// The settings file that is read and written: <ConfigDir>SysInfo.Ini.
std::string SysInfoPath(const TALL& all);
// Fills PortName, LanguageIndex, HelpName, PicId and LanguageName from the settings file.
void LoadSysInfo(TALL& all);
// Writes Com, DefaultLanguage and PicID. False when the file cannot be written.
bool SaveSysInfo(const TALL& all);

// The data files used last, newest first, at most RecentFileCount. They stand in a section of
// their own ([Recent], keys File1..File4) so that writing them never touches the other settings
// and writing those never loses them.
inline constexpr int RecentFileCount = 4;
std::vector<std::string> LoadRecentFiles(const std::string& configDir);
// Writes all four keys (empty ones for missing entries). False when the file cannot be written.
bool SaveRecentFiles(const std::string& configDir, const std::vector<std::string>& files);
// Puts `path` first (once), keeping at most RecentFileCount entries. A path that the settings
// file cannot hold (a line break, or longer than a value may be) is not remembered.
void AddRecentFile(std::vector<std::string>& files, const std::string& path);
void RemoveRecentFile(std::vector<std::string>& files, const std::string& path);

// The checks of the write dialog, remembered between runs on a key each in [SysInfo]: a backup
// of the radio before it is written (BackupFirst, on unless the file says 0), and the radio
// read back after the write (VerifyAfterWrite, off unless the file says 1).
struct WriteChecks {
    bool backupFirst = true;
    bool verifyAfterWrite = false;
};
WriteChecks LoadWriteChecks(const std::string& configDir);
// False when the file cannot be written.
bool SaveWriteChecks(const std::string& configDir, const WriteChecks& checks);

// The entry at `index` (counted from 0) of a "|"-separated list such as the Language list of
// SysInfo.Ini; empty when the index is negative or the list runs out (a final "|" adds no entry).
std::string PickListEntry(const std::string& list, int index);

// A decimal integer of the settings file: optional blanks around, an optional sign, digits.
// Anything else, or a number beyond 32 bits, gives 0.
std::int32_t IntegerOrZero(std::string_view text);

}  // namespace rk
