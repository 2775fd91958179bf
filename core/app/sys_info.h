#pragma once
// SysInfo.Ini beside the executable: port and language between runs.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/app/all_data.h"

namespace rk {

inline constexpr const char* SysInfoFileName = "SysInfo.Ini";

// Fills PortName, LanguageIndex, HelpName, PicId and LanguageName from AppDir/SysInfo.Ini.
void LoadSysInfo(TALL& all);
// Writes Com, DefaultLanguage and PicID. False when the file cannot be written.
bool SaveSysInfo(const TALL& all);

// The entry at `index` of a "|"-separated list, picked as the original program does
// (empty when the list runs out or the index is negative).
std::string PickListEntry(const std::string& list, int index);

// A decimal integer of the settings file: optional blanks around, an optional sign, digits.
// Anything else, or a number beyond 32 bits, gives 0.
std::int32_t IntegerOrZero(std::string_view text);

}  // namespace rk
