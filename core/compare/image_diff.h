#pragma once
// Comparing two radio images as a user reads them: channels field by field with the texts the
// channel grid shows, function settings by name with the texts the function-setting window
// shows, and every other byte by its image offset. Also what a single image offset or radio
// address belongs to, so a failed check can say "channel 3 rx_tone" instead of a number.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/channels/channel_grid_rules.h"
#include "core/lang/messages.h"
#include "core/state/all_data.h"

namespace rk {

class IniFile;

// The names scripts give the columns of a channel row: `rk5100-cli edit --set`, the keys of
// `show --json` and the fields of a comparison.
struct ChannelFieldName {
    std::string_view name;
    GridColumn column;
};
inline constexpr std::array<ChannelFieldName, 10> ChannelFieldNames = {{
    {"rx", GridColumn::Rx},
    {"tx", GridColumn::Tx},
    {"rx_tone", GridColumn::RxTone},
    {"tx_tone", GridColumn::TxTone},
    {"power", GridColumn::Power},
    {"bandwidth", GridColumn::Bandwidth},
    {"scan_add", GridColumn::ScanAdd},
    {"compander", GridColumn::Compander},
    {"scrambler", GridColumn::Scrambler},
    {"busy_lock", GridColumn::BusyLock},
}};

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
                                           const TLanguage& messages,
                                           CompareScope scope = CompareScope::DataFiles,
                                           const IniFile* languageFile = nullptr);

// One difference on one line: "channel 3 rx: 446.00625 -> 446.01250",
// "function setting Squelch level: 5 -> 3", "offset 0x160 (serial number): 0x41 -> 0x42".
// An empty grid text reads "(empty)".
std::string DifferenceLine(const ImageDifference& difference);

// What an image offset belongs to: "channel 3 rx_tone", "channel 3 flags",
// "function setting Squelch level", "password", "serial number", "write time", "ident block",
// or "offset 0x1A0" for a byte no part of the program gives a meaning. Given `messages`, the
// same in their language for people: the words from its notes, the column headings and setting
// labels from `languageFile` ("信道 3 接收亚音", "功能设置 静噪等级").
std::string DescribeImageOffset(int offset, const TLanguage* messages = nullptr,
                                const IniFile* languageFile = nullptr);
// The same for a radio address (image offset = address + 16):
// "radio address 0x042 (channel 3 rx_tone)", or "radio address 0x0E0" for a byte without owner.
std::string DescribeRadioAddress(int address);

}  // namespace rk
