/*
 * Compares two images in three passes and names what any image offset belongs to. CompareImages
 * first diffs each channel's decoded fields, then each function setting by its shown text,
 * recording in a per-byte mask the bits those reports account for. A last pass reports bytes whose
 * differing bits the mask leaves unexplained, and everything is then sorted by offset. OwnerOf
 * maps an offset to a name for the byte pass, DifferenceLine and the Describe functions. Default
 * PlaceWords give the script names; PlaceWordsOf gives the words of a language.
 */
#include "core/compare/image_diff.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "core/channels/channel_record.h"
#include "core/image/image.h"
#include "core/image/radio_address.h"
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
    // The * takes the field width from digits, so Hex(0x41, 2) gives "0x41" and Hex(352, 3) gives
    // "0x160"; a value with more digits than asked for is printed whole.
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

bool Within(int offset, int first, int length)
{
    // The range is half-open: Within(20, 16, 4) is false, because first + length is the first byte
    // outside.
    return offset >= first && offset < first + length;
}

// The bytes of a channel record a field takes, and which bits of them.
struct FieldBytes {
    int first;  // inside the record
    int count;
    std::uint8_t mask;
};

FieldBytes BytesOf(ChannelField field)
{
    switch (field) {
    case ChannelField::RxFrequency: return {ChannelRecord::RxFrequency, 4, 0xFF};
    case ChannelField::TxFrequency: return {ChannelRecord::TxFrequency, 4, 0xFF};
    case ChannelField::RxTone: return {ChannelRecord::RxTone, 2, 0xFF};
    case ChannelField::TxTone: return {ChannelRecord::TxTone, 2, 0xFF};
    default: break;
    }
    // A flag: field kinds 4 .. 11 are bits 0 .. 7 of the flag byte.
    const int bit = static_cast<int>(field) - static_cast<int>(ChannelField::BusyLock);
    // So BusyLock itself gets mask 0x01, and a field whose enum value is BusyLock + 3 gets 0x08.
    return {ChannelRecord::Flags, 1, static_cast<std::uint8_t>(1u << bit)};
}

// The bits of its byte that a setting occupies. CompareImages marks only these as explained, so a
// change in the other nibble of a nibble setting's byte is still reported as a byte difference.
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

// The name of what owns an image offset; nothing for a byte no part of the program uses.
std::optional<std::string> OwnerOf(int offset, const PlaceWords& words)
{
    // The checks run in this order and the first match wins, so an offset inside a password box is
    // named as that box even if a later range also covers it.
    if (Within(offset, ImageOffset::Password, PasswordLength))
        return words.passwordBox;
    if (Within(offset, ImageOffset::NewPassword, PasswordLength))
        return words.newPasswordBox;
    if (offset >= ChannelRecord::RegionStart && offset < ChannelRecord::RegionEnd) {
        // Channel numbers count from 1, and inRecord is the byte's position relative to Offset(n),
        // the start of that channel's record.
        const int n = (offset - ChannelRecord::RegionStart) / ChannelRecord::Size + 1;
        const int inRecord = offset - ChannelRecord::Offset(n);
        auto channel = [&](const std::string& what) {
            return FillNote(words.channelField, {std::to_string(n), what});
        };
        // The flag byte is named as a whole first; otherwise the loop below would name it after
        // whichever one-bit flag field comes first in ChannelFieldNames.
        if (inRecord == ChannelRecord::Flags)
            return channel(words.flags);
        for (std::size_t i = 0; i < ChannelFieldNames.size(); ++i) {
            const FieldBytes bytes = BytesOf(ChannelFieldNames[i].field);
            if (Within(inRecord, bytes.first, bytes.count))
                return channel(words.fields[i]);
        }
        // A byte of the record that none of the listed fields covers.
        return channel(words.spareByte);
    }
    std::string settings;
    // Several settings can share one byte (nibbles, single bits), so every label at this offset is
    // joined with " / ".
    for (const FunctionSetting& s : FunctionSettings())
        if (s.offset == offset)
            settings += (settings.empty() ? "" : " / ") +
                (words.languageFile ? SettingLabel(s, words.languageFile) : std::string(s.label));
    if (!settings.empty())
        return FillNote(words.setting, {settings});
    if (Within(offset, ImageOffset::IdentBlock, IdentBlockLength))
        return words.identBlock;
    if (Within(offset, ImageOffset::PasswordSlot, PasswordSlotLength))
        return words.password;
    if (Within(offset, ImageOffset::SerialNumber, SerialNumberLength))
        return words.serialNumber;
    if (Within(offset, ImageOffset::WriteTime, WriteTimeLength))
        return words.writeTime;
    return std::nullopt;
}

bool Ignored(int offset, CompareScope scope)
{
    return scope == CompareScope::DataFiles &&
        (Within(offset, ImageOffset::IdentBlock, IdentBlockLength) ||
         Within(offset, ImageOffset::WriteTime, WriteTimeLength));
}

}  // namespace

std::vector<ImageDifference> CompareImages(const ImageBytes& a, const ImageBytes& b,
                                           const MessageTable& messages, CompareScope scope,
                                           const IniFile* languageFile)
{
    // Channel fields and settings are compared over the whole image whatever the scope; only the
    // byte pass stops at end.
    const int end = scope == CompareScope::Transfer ? ImageOffset::TransferEnd : ImageSize;
    std::vector<ImageDifference> differences;
    // The bits of each byte that a reported field or setting already accounts for.
    std::array<std::uint8_t, ImageSize> explained{};

    const ChannelListTexts lists = ChannelListTextsOf(languageFile);
    for (int n = 1; n <= ChannelRecord::Count; ++n) {
        const std::optional<Channel> channelA = DecodeChannel(a, n), channelB = DecodeChannel(b, n);
        for (const ChannelFieldName& f : ChannelFieldNames) {
            if (SameChannelField(channelA, channelB, f.field))
                continue;
            const FieldBytes bytes = BytesOf(f.field);
            const int first = ChannelRecord::Offset(n) + bytes.first;
            // A four-byte frequency marks all bits of its four bytes, but a flag field marks only
            // its own bit. A change in another flag bit of the same byte therefore still shows in
            // the byte pass.
            for (int i = first; i < first + bytes.count; ++i)
                explained[static_cast<std::size_t>(i)] |= bytes.mask;
            differences.push_back({DifferenceKind::ChannelField, first, n, std::string(f.name),
                                   ChannelFieldText(channelA, f.field, lists),
                                   ChannelFieldText(channelB, f.field, lists)});
        }
    }

    for (const FunctionSetting& s : FunctionSettings()) {
        const std::string shownA = ShownSettingText(s, a, messages, languageFile),
                          shownB = ShownSettingText(s, b, messages, languageFile);
        // Settings are compared by shown text, so two raw values that display alike count as no
        // difference. Their bits stay unexplained and may then surface in the byte pass.
        if (shownA == shownB)
            continue;
        explained[static_cast<std::size_t>(s.offset)] |= MaskOf(s.part);
        differences.push_back(
            {DifferenceKind::FunctionSetting, s.offset, 0, SettingLabel(s, languageFile), shownA, shownB});
    }

    for (int offset = ImageOffset::RadioMemory; offset < end; ++offset) {
        const auto i = static_cast<std::size_t>(offset);
        // The XOR gives the changed bits, and the mask drops those already reported. Example: a =
        // 0x13, b = 0x21 with a low-nibble setting reported gives 0x32 & 0xF0 = 0x30, so the byte
        // is still listed.
        if (Ignored(offset, scope) || ((a[i] ^ b[i]) & ~explained[i]) == 0)
            continue;
        // The owner is named with the default PlaceWords, so the stored name is the script name;
        // DifferenceLine looks the owner up again in its own words.
        differences.push_back({DifferenceKind::Byte, offset, 0, OwnerOf(offset, PlaceWords{}).value_or(""),
                               Hex(a[i], 2), Hex(b[i], 2)});
    }

    // stable_sort keeps the pass order among equal offsets, so a channel field or setting comes
    // before a byte difference at the same offset.
    std::stable_sort(differences.begin(), differences.end(),
                     [](const ImageDifference& x, const ImageDifference& y) { return x.offset < y.offset; });
    return differences;
}

PlaceWords PlaceWordsOf(const MessageTable& messages, const IniFile* languageFile)
{
    PlaceWords words;
    words.channelField = messages.Text(Note::PlaceChannelField);
    words.setting = messages.Text(Note::PlaceSetting);
    words.offset = messages.Text(Note::PlaceOffset);
    words.radioAddress = messages.Text(Note::PlaceRadioAddress);
    words.empty = messages.Text(Note::PlaceEmpty);
    for (std::size_t i = 0; i < ChannelFieldNames.size(); ++i)
        words.fields[i] = ChannelFieldTitle(ChannelFieldNames[i].field, languageFile);
    words.flags = messages.Text(Note::PlaceFlags);
    words.spareByte = messages.Text(Note::PlaceSpareByte);
    words.passwordBox = messages.Text(Note::PlacePasswordBox);
    words.newPasswordBox = messages.Text(Note::PlaceNewPasswordBox);
    words.identBlock = messages.Text(Note::PlaceIdentBlock);
    words.password = messages.Text(Note::PlacePassword);
    words.serialNumber = messages.Text(Note::PlaceSerialNumber);
    words.writeTime = messages.Text(Note::PlaceWriteTime);
    // Kept so OwnerOf can name settings by this language file's labels.
    words.languageFile = languageFile;
    return words;
}

std::string DifferenceLine(const ImageDifference& difference)
{
    return DifferenceLine(difference, PlaceWords{});
}

std::string DifferenceLine(const ImageDifference& difference, const PlaceWords& words)
{
    auto shown = [&](const std::string& text) { return text.empty() ? words.empty : text; };
    std::string what;
    switch (difference.kind) {
    case DifferenceKind::ChannelField: {
        // The field by its name in `words` (the comparison keeps the script name).
        std::string field = difference.name;
        for (std::size_t i = 0; i < ChannelFieldNames.size(); ++i)
            if (ChannelFieldNames[i].name == difference.name)
                field = words.fields[i];
        what = FillNote(words.channelField, {std::to_string(difference.channel), field});
        break;
    }
    case DifferenceKind::FunctionSetting: what = FillNote(words.setting, {difference.name}); break;
    case DifferenceKind::Byte:
        what = FillNote(words.offset, {Hex(difference.offset, 3)});
        if (const auto owner = OwnerOf(difference.offset, words))
            what += " (" + *owner + ")";
        break;
    }
    return what + ": " + shown(difference.a) + " -> " + shown(difference.b);
}

std::string DescribeImageOffset(int offset)
{
    return DescribeImageOffset(offset, PlaceWords{});
}

std::string DescribeImageOffset(int offset, const PlaceWords& words)
{
    return OwnerOf(offset, words).value_or(FillNote(words.offset, {Hex(offset, 3)}));
}

bool HasOwner(int offset)
{
    return OwnerOf(offset, PlaceWords{}).has_value();
}

std::string DescribeRadioAddress(int address)
{
    return DescribeRadioAddress(address, PlaceWords{});
}

std::string DescribeRadioAddress(int address, const PlaceWords& words)
{
    const std::string where = FillNote(words.radioAddress, {RadioAddressText(address)});
    // Only addresses the transfer carries map to an image offset (address + RadioMemory); any
    // other address, negative ones included, gets the bare address text without an owner.
    const bool transferred = address >= 0 && address < ImageOffset::TransferEnd - ImageOffset::RadioMemory;
    const std::optional<std::string> owner =
        transferred ? OwnerOf(address + ImageOffset::RadioMemory, words) : std::nullopt;
    return owner ? where + " (" + *owner + ")" : where;
}

}  // namespace rk
