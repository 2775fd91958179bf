#include "core/compare/image_diff.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "core/channels/channel_record.h"
#include "core/channels/grid_layout.h"
#include "core/image/image.h"
#include "core/lang/notes.h"
#include "core/settings/function_setting_rules.h"
#include "core/settings/function_settings.h"
#include "core/settings/password_text.h"
#include "core/settings/radio_info.h"

namespace rk {

namespace {

constexpr int WriteTimeLength = 7;
constexpr int IdentBlockLength = 8;
constexpr int PasswordSlotLength = 8;

std::string Hex(int value, int digits)
{
    if (value < 0)  // no offset or address of the image; shown as given
        return std::to_string(value);
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

bool Within(int offset, int first, int length)
{
    return offset >= first && offset < first + length;
}

// The bytes of a channel record a grid column shows, and which bits of them.
struct FieldBytes {
    int first;  // inside the record
    int count;
    std::uint8_t mask;
};

FieldBytes BytesOf(GridColumn column)
{
    switch (column) {
    case GridColumn::Rx: return {ChannelRecord::RxFrequency, 4, 0xFF};
    case GridColumn::Tx: return {ChannelRecord::TxFrequency, 4, 0xFF};
    case GridColumn::RxTone: return {ChannelRecord::RxTone, 2, 0xFF};
    case GridColumn::TxTone: return {ChannelRecord::TxTone, 2, 0xFF};
    default: break;
    }
    // A flag column: field kinds 4 .. 11 are bits 0 .. 7 of the flag byte.
    const int bit = static_cast<int>(*GridColumnField(column)) - static_cast<int>(ChannelField::BusyLock);
    return {ChannelRecord::Flags, 1, static_cast<std::uint8_t>(1u << bit)};
}

std::uint8_t MaskOf(SettingPart part)
{
    switch (part) {
    case SettingPart::LowNibble: return 0x0F;
    case SettingPart::HighNibble: return 0xF0;
    case SettingPart::Bit0: return 0x01;
    case SettingPart::Byte: break;
    }
    return 0xFF;
}

// The words an owner is named with: without a language the built-in names scripts know
// ("channel 3 rx_tone"); with one its notes, the grid's column headings and the setting labels
// of its language file, as the windows name them.
struct OwnerWords {
    const TLanguage* messages;
    const IniFile* languageFile;

    std::string Say(Note note, std::string_view builtIn,
                    std::initializer_list<std::string_view> values = {}) const
    {
        return FillNote(messages ? std::string_view(messages->Text(note)) : builtIn, values);
    }
    std::string Column(const ChannelFieldName& field) const
    {
        return messages ? ChannelColumnTitle(field.column, languageFile) : std::string(field.name);
    }
    std::string Setting(const FunctionSetting& setting) const
    {
        return messages ? SettingLabel(setting, languageFile) : std::string(setting.label);
    }
};

// The name of what owns an image offset; nothing for a byte no part of the program uses.
std::optional<std::string> OwnerOf(int offset, const OwnerWords& words)
{
    if (Within(offset, ImageOffset::Password, PasswordLength))
        return words.Say(Note::AddressPasswordBox, "password box");
    if (Within(offset, ImageOffset::NewPassword, PasswordLength))
        return words.Say(Note::AddressNewPasswordBox, "new password box");
    if (offset >= ChannelRecord::RegionStart && offset < ChannelRecord::RegionEnd) {
        const int n = (offset - ChannelRecord::RegionStart) / ChannelRecord::Size + 1;
        const int inRecord = offset - ChannelRecord::Offset(n);
        std::string part = words.Say(Note::AddressSpareByte, "spare byte");
        if (inRecord == ChannelRecord::Flags)
            part = words.Say(Note::AddressFlags, "flags");
        for (const ChannelFieldName& f : ChannelFieldNames) {
            const FieldBytes bytes = BytesOf(f.column);
            if (inRecord != ChannelRecord::Flags && Within(inRecord, bytes.first, bytes.count))
                part = words.Column(f);
        }
        return words.Say(Note::AddressChannelField, "channel %1 %2", {std::to_string(n), part});
    }
    std::string settings;
    for (const FunctionSetting& s : FunctionSettings())
        if (s.offset == offset)
            settings += (settings.empty() ? "" : " / ") + words.Setting(s);
    if (!settings.empty())
        return words.Say(Note::AddressSetting, "function setting %1", {settings});
    if (Within(offset, ImageOffset::IdentBlock, IdentBlockLength))
        return words.Say(Note::AddressIdentBlock, "ident block");
    if (Within(offset, ImageOffset::PasswordSlot, PasswordSlotLength))
        return words.Say(Note::AddressPassword, "password");
    if (Within(offset, ImageOffset::SerialNumber, SerialNumberLength))
        return words.Say(Note::AddressSerialNumber, "serial number");
    if (Within(offset, ImageOffset::WriteTime, WriteTimeLength))
        return words.Say(Note::AddressWriteTime, "write time");
    return std::nullopt;
}

constexpr OwnerWords BuiltInWords{nullptr, nullptr};

bool Ignored(int offset, CompareScope scope)
{
    return scope == CompareScope::DataFiles &&
        (Within(offset, ImageOffset::IdentBlock, IdentBlockLength) ||
         Within(offset, ImageOffset::WriteTime, WriteTimeLength));
}

// The image as the channel grid reads it; the grid needs nothing of the state but the image.
TALL HoldingImage(const ImageBytes& image)
{
    TALL all;
    all.Image = image;
    return all;
}

}  // namespace

std::vector<ImageDifference> CompareImages(const ImageBytes& a, const ImageBytes& b,
                                           const TLanguage& messages, CompareScope scope,
                                           const IniFile* languageFile)
{
    const int end = scope == CompareScope::Transfer ? ImageOffset::TransferEnd : ImageSize;
    std::vector<ImageDifference> differences;
    // The bits of each byte that a reported field or setting already accounts for.
    std::array<std::uint8_t, ImageSize> explained{};

    const TALL allA = HoldingImage(a), allB = HoldingImage(b);
    const ChannelListTexts lists = languageFile ? ChannelListTextsOf(languageFile) : ChannelListTexts{};
    for (int n = 1; n <= ChannelRecord::Count; ++n) {
        const ChannelRowTexts rowA = ChannelRow(allA, n, lists), rowB = ChannelRow(allB, n, lists);
        for (const ChannelFieldName& f : ChannelFieldNames) {
            if (rowA.Fore(f.column) == rowB.Fore(f.column))
                continue;
            const FieldBytes bytes = BytesOf(f.column);
            const int first = ChannelRecord::Offset(n) + bytes.first;
            for (int i = first; i < first + bytes.count; ++i)
                explained[static_cast<std::size_t>(i)] |= bytes.mask;
            differences.push_back({DifferenceKind::ChannelField, first, n, std::string(f.name),
                                   rowA.Fore(f.column), rowB.Fore(f.column)});
        }
    }

    for (const FunctionSetting& s : FunctionSettings()) {
        const std::string shownA = ShownSettingText(s, a, messages, languageFile),
                          shownB = ShownSettingText(s, b, messages, languageFile);
        if (shownA == shownB)
            continue;
        explained[static_cast<std::size_t>(s.offset)] |= MaskOf(s.part);
        differences.push_back(
            {DifferenceKind::FunctionSetting, s.offset, 0, SettingLabel(s, languageFile), shownA, shownB});
    }

    for (int offset = ImageOffset::RadioMemory; offset < end; ++offset) {
        const auto i = static_cast<std::size_t>(offset);
        if (Ignored(offset, scope) || ((a[i] ^ b[i]) & ~explained[i]) == 0)
            continue;
        differences.push_back({DifferenceKind::Byte, offset, 0, OwnerOf(offset, BuiltInWords).value_or(""),
                               Hex(a[i], 2), Hex(b[i], 2)});
    }

    std::stable_sort(differences.begin(), differences.end(),
                     [](const ImageDifference& x, const ImageDifference& y) { return x.offset < y.offset; });
    return differences;
}

std::string DifferenceLine(const ImageDifference& difference)
{
    auto shown = [](const std::string& text) { return text.empty() ? std::string("(empty)") : text; };
    std::string what;
    switch (difference.kind) {
    case DifferenceKind::ChannelField:
        what = "channel " + std::to_string(difference.channel) + " " + difference.name;
        break;
    case DifferenceKind::FunctionSetting: what = "function setting " + difference.name; break;
    case DifferenceKind::Byte:
        what = "offset " + Hex(difference.offset, 3);
        if (!difference.name.empty())
            what += " (" + difference.name + ")";
        break;
    }
    return what + ": " + shown(difference.a) + " -> " + shown(difference.b);
}

std::string DescribeImageOffset(int offset, const TLanguage* messages, const IniFile* languageFile)
{
    const OwnerWords words{messages, languageFile};
    return OwnerOf(offset, words).value_or(words.Say(Note::AddressOffset, "offset %1", {Hex(offset, 3)}));
}

std::string DescribeRadioAddress(int address)
{
    const std::string where = "radio address " + Hex(address, 3);
    const bool transferred = address >= 0 && address < ImageOffset::TransferEnd - ImageOffset::RadioMemory;
    const std::optional<std::string> owner =
        transferred ? OwnerOf(address + ImageOffset::RadioMemory, BuiltInWords) : std::nullopt;
    return owner ? where + " (" + *owner + ")" : where;
}

}  // namespace rk
