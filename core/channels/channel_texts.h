#pragma once
// A channel's values as the program shows them: the texts of the two-item lists, the names
// scripts give the fields, the fields' headings in a language, and each field's text. The
// channel grid, the channel editor, the comparison of two images, the printed summary and the
// command-line program all show channel values through these routines.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/channels/channel.h"
#include "core/channels/channel_record.h"
#include "core/channels/tone.h"
#include "core/common/ini_file.h"

namespace rk {

// The texts of the choice lists; the windows pass their (possibly translated) lists.
struct ChannelListTexts {
    std::string noTone{NoToneText};                          // item 0 of the tone lists
    std::array<std::string, 2> power{"Low", "High"};         // index = bit 3
    std::array<std::string, 2> bandwidth{"Wide", "Narrow"};  // index = bit 2
    std::array<std::string, 2> yesNo{"Yes", "No"};           // index = bit (0 = on)
};

// The texts of the choice lists in the grid, from section [fChInfo] of the language file
// (built in without one).
ChannelListTexts ChannelListTextsOf(const IniFile* languageFile);

// The names scripts give the fields of a channel: `rk5100-cli edit --set`, the keys of
// `show --json` and the fields of a comparison, in the order of the grid's columns 2 .. 11.
struct ChannelFieldName {
    std::string_view name;
    ChannelField field;
};
inline constexpr std::array<ChannelFieldName, 10> ChannelFieldNames = {{
    {"rx", ChannelField::RxFrequency},
    {"tx", ChannelField::TxFrequency},
    {"rx_tone", ChannelField::RxTone},
    {"tx_tone", ChannelField::TxTone},
    {"power", ChannelField::Power},
    {"bandwidth", ChannelField::Bandwidth},
    {"scan_add", ChannelField::ScanAdd},
    {"compander", ChannelField::Compander},
    {"scrambler", ChannelField::Scrambler},
    {"busy_lock", ChannelField::BusyLock},
}};

// The heading of a field as the grid shows it, in the language of `languageFile` (built in
// without one); "" for the fields the grid does not show (UnusedBit, Whisper).
std::string ChannelFieldTitle(ChannelField field, const IniFile* languageFile);

// The record's bit of a flag field (Power .. BusyLock, as the record stores it: 1 = High, Narrow,
// or off for the four options); empty for the other fields. It is also the index of the item
// in the field's list.
std::optional<bool> ChannelFlagBit(const Channel& channel, ChannelField field);

// The field's text as the grid shows it: "" for an empty channel; a frequency as "0.00000" (TX
// "" without one); a tone's text or the no-tone text; a flag's list item.
std::string ChannelFieldText(const std::optional<Channel>& channel, ChannelField field,
                             const ChannelListTexts& lists = {});

// Whether the field has the same value in both channels (both empty counts as the same).
bool SameChannelField(const std::optional<Channel>& a, const std::optional<Channel>& b, ChannelField field);

}  // namespace rk
