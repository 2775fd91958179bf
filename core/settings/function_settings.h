#pragma once
// The radio-wide function settings (image offsets 304..323) as data: which byte, nibble or bit
// each control of the function-setting window edits, its label and its list entries. The
// window, the command-line program and the printed summary all read this one table; the
// store rules and the printed rows are in function_setting_rules.h.

#include <span>
#include <string_view>

#include "core/state/program_data.h"

namespace rk {

// The kind of control that shows a setting.
enum class SettingControl {
    List,   // a fixed list: the code is the 0-based entry index
    Spin,   // the VOX gain level: shown value = code + VoxGainLevelMin
    Check,  // a check box: a whole byte is ticked only when it is 1; bit 0 when it is set
};

// Which part of its byte a setting occupies.
enum class SettingPart { Byte, LowNibble, HighNibble, Bit0 };

struct FunctionSetting {
    std::string_view control;    // component name of the box ("cbSQvelch")
    std::string_view labelName;  // its label ("L1", "Label8"); empty when the box has its own caption
    std::string_view label;      // design caption of the label, or of the check box
    int offset;
    SettingPart part;
    SettingControl kind;
    std::span<const std::string_view> items;  // list entries in code order
    bool hidden;                              // the box and its label are never shown
};

inline constexpr int VoxGainLevelMin = 1;
inline constexpr int VoxGainLevelMax = 9;

// The 19 settings: the list boxes by label L1..L13, then the check boxes "Clew Voice",
// "High Vol Inhibit Tx", "Low Vol Inhibit Tx", "VOX Function", the gain level and
// "VOX Inhibit OnReceive".
std::span<const FunctionSetting> FunctionSettings();
const FunctionSetting* FindFunctionSetting(std::string_view control);

// The code the image holds for a setting: the byte, its nibble, or bit 0.
int StoredCode(const FunctionSetting& setting, const ImageBytes& image);

}  // namespace rk
