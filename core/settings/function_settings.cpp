/*
 * Holds the 19 function settings as one constant table, with the entry lists shared between
 * settings. FunctionSettings exposes the table as a span, FindFunctionSetting searches it by
 * control name, and StoredCode reads a setting's code from its byte, nibble or bit of the image.
 * The store, display and print routines all go through these three.
 */
#include "core/settings/function_settings.h"

#include <array>

namespace rk {

namespace {

using Items = std::string_view;

constexpr Items OffOn[] = {"Off", "On"};
constexpr Items VoiceLanguages[] = {"English", "Chinese"};
constexpr Items FmItems[] = {"Interdict", "Turn on"};
constexpr Items ShapeItems[] = {"OFF", "Type-1", "Type-2"};  // also the epilogue
constexpr Items BatterySave[] = {"OFF", "1:1", "1:2", "1:3", "1:4"};
// Reversed against OffOn: code 0 shows "On".
constexpr Items WhisperItems[] = {"On", "Off"};
// The code equals the digit shown; these entries are never translated.
constexpr Items SquelchLevels[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr Items SideKey[] = {"Off", "Monmome", "H/L Power", "Alarm"};
// Code 0 is "Off" and codes 1..10 show 30 times the code; any larger code has no entry and shows
// "(n)".
constexpr Items TxTimeOut[] = {"Off", "30", "60", "90", "120", "150", "180", "210", "240", "270", "300"};

using enum SettingControl;
using enum SettingPart;

// Each entry lists control, label name, caption, offset, part, kind, items and hidden. Check boxes
// have no label name, and three boxes are hidden. Both shape lists share byte 316.
constexpr std::array<FunctionSetting, 19> Table = {{
    {"cbSQvelch", "L1", "Squelch level", 321, Byte, List, SquelchLevels, false},
    {"cbMonikey", "L2", "Side Key", 322, Byte, List, SideKey, false},
    {"cbTxTimeout", "L3", "TX Time Out", 323, Byte, List, TxTimeOut, false},
    {"cxScan", "L4", "Scan", 306, Byte, List, OffOn, false},
    {"cxWaveof", "L5", "Voice", 304, Byte, List, OffOn, false},
    {"cbVoice", "L6", "Voice Annunciation", 305, Byte, List, VoiceLanguages, false},
    {"cxAlt", "L7", "Incept Alarm", 312, Byte, List, OffOn, false},
    {"cxFM", "L8", "FM", 313, Byte, List, FmItems, false},
    {"cxRxShape", "L9", "RX Shape", 316, LowNibble, List, ShapeItems, true},
    {"cxTxShape", "L10", "TX Shape", 316, HighNibble, List, ShapeItems, true},
    {"cxRate", "L11", "Battery Save", 318, Byte, List, BatterySave, false},
    {"cxWhisper", "L12", "Whisper", 319, Byte, List, WhisperItems, true},
    {"cxRevTx", "L13", "Epilogue", 317, Byte, List, ShapeItems, false},
    {"cbBeepTone", "", "Clew Voice", 320, Bit0, Check, {}, false},
    {"cbVolhigh", "", "High Vol Inhibit Tx", 311, Byte, Check, {}, false},
    {"cbVolLow", "", "Low Vol Inhibit Tx", 310, Byte, Check, {}, false},
    {"chVoxFun", "", "VOX Function", 307, Byte, Check, {}, false},
    {"seVoxLevel", "Label8", "VOX Gain Level", 308, Byte, Spin, {}, false},
    {"chVoxInhibit", "", "VOX Inhibit OnReceive", 309, Byte, Check, {}, false},
}};

}  // namespace

// The span views the static table, so its pointers stay valid for the whole run.
std::span<const FunctionSetting> FunctionSettings()
{
    return Table;
}

// Linear search by control name; nullptr when no entry matches.
const FunctionSetting* FindFunctionSetting(std::string_view control)
{
    for (const FunctionSetting& s : Table)
        if (s.control == control)
            return &s;
    return nullptr;
}

int StoredCode(const FunctionSetting& setting, const ImageBytes& image)
{
    const int byte = image[static_cast<std::size_t>(setting.offset)];
    switch (setting.part) {
    case SettingPart::LowNibble: return byte & 0x0F;
    // byte is 0..255, so the shift yields 0..15; 0x21 gives high 2 and low 1.
    case SettingPart::HighNibble: return byte >> 4;
    case SettingPart::Bit0: return byte & 0x01;
    case SettingPart::Byte: break;
    }
    return byte;
}

}  // namespace rk
