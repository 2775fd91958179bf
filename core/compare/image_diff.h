#pragma once
// Comparing two radio images as a user reads them: channels field by field by their values,
// named with the texts the channel grid shows, function settings by name with the texts the function-setting
// window shows, and every other byte by its image offset. Also what a single image offset or radio address
// belongs to, so a failed check can say "channel 3 rx_tone" instead of a number.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/channels/channel_texts.h"
#include "core/common/ini_file.h"
#include "core/lang/messages.h"
#include "core/state/program_data.h"

namespace rk {

enum class CompareScope {
    // What two data files hold: image offsets 16 .. 447, leaving out the ident block (it names
    // model and band, which the files' channels already tell apart) and the write time (it
    // changes with every write, not with the programming).
    DataFiles,
    // What a write sends and a read brings back: radio addresses 0 .. 367 (image 16 .. 383),
    // every byte, the ident block and the write time included.
    Transfer,
};

enum class DifferenceKind { ChannelField, FunctionSetting, Byte };

struct ImageDifference {
    DifferenceKind kind = DifferenceKind::Byte;
    int offset = 0;    // image offset of the first byte concerned
    int channel = 0;   // ChannelField: 1 .. 16
    std::string name;  // ChannelField: "rx" ...; FunctionSetting: its label; Byte: its owner or ""
    // As the program shows them: grid texts ("" where the grid cell is empty), setting texts,
    // or a byte as "0xFF".
    std::string a, b;
};

// Every difference between image `a` and image `b` within `scope`, by rising offset. A changed
// channel field or setting is one difference; bytes (and bits of the flag byte) that differ
// without changing what any field shows are reported by offset, so no difference is hidden.
// `messages` gives the Open / Close texts of the check-box settings, `languageFile` the names
// and list texts of the settings and the channels' list texts as the windows show them (the
// built-in texts without one).
std::vector<ImageDifference> CompareImages(const ImageBytes& a, const ImageBytes& b,
                                           const MessageTable& messages,
                                           CompareScope scope = CompareScope::DataFiles,
                                           const IniFile* languageFile = nullptr);

// The words that name places of the image in one language: the patterns of a channel field
// (%1 channel, %2 field), a setting, an offset and a radio address, the field names, the names
// of the other owners, and the text of an empty grid cell. Built in are the names scripts use
// ("channel 3 rx_tone"); PlaceWordsOf gives those of a language, as its windows show them.
struct PlaceWords {
    std::string channelField = "channel %1 %2";
    std::string setting = "function setting %1";
    std::string offset = "offset %1";
    std::string radioAddress = "radio address %1";
    std::string empty = "(empty)";
    std::array<std::string, ChannelFieldNames.size()> fields = [] {
        std::array<std::string, ChannelFieldNames.size()> names;
        for (std::size_t i = 0; i < names.size(); ++i)
            names[i] = std::string(ChannelFieldNames[i].name);
        return names;
    }();
    std::string flags = "flags", spareByte = "spare byte", passwordBox = "password box",
                newPasswordBox = "new password box", identBlock = "ident block", password = "password",
                serialNumber = "serial number", writeTime = "write time";
    // Function settings by the labels of `languageFile` (the built-in labels without one).
    const IniFile* languageFile = nullptr;
};
// The words of the language whose notes `messages` holds: the field names are the channel
// grid's headings and the setting names the function-setting window's labels in `languageFile`.
PlaceWords PlaceWordsOf(const MessageTable& messages, const IniFile* languageFile);

// One difference on one line: "channel 3 rx: 446.00625 -> 446.01250",
// "function setting Squelch level: 5 -> 3", "offset 0x160 (serial number): 0x41 -> 0x42".
// An empty grid text reads "(empty)". With `words`, in their language: "信道 3 接收频率: ...".
std::string DifferenceLine(const ImageDifference& difference);
std::string DifferenceLine(const ImageDifference& difference, const PlaceWords& words);

// What an image offset belongs to: "channel 3 rx_tone", "channel 3 flags",
// "function setting Squelch level", "password", "serial number", "write time", "ident block",
// or "offset 0x1A0" for a byte no part of the program gives a meaning.
std::string DescribeImageOffset(int offset);
std::string DescribeImageOffset(int offset, const PlaceWords& words);
// Whether any part of the program gives the byte at an image offset a meaning.
bool HasOwner(int offset);
// The same for a radio address (image offset = address + 16):
// "radio address 0x42 (channel 3 rx_tone)", or "radio address 0xE0" for a byte without owner.
std::string DescribeRadioAddress(int address);
std::string DescribeRadioAddress(int address, const PlaceWords& words);

}  // namespace rk
