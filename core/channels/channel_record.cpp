/*
 * Converts between a channel's record bytes in the image and the decoded Channel, and writes
 * single fields back. A frequency is four bytes of packed BCD, lowest digit pair first, in units
 * of 100000 per MHz. A word that is not all decimal digits, such as FF FF FF FF, means no
 * frequency, and no RX means no channel. Tones are two bytes through DecodeTone and EncodeTone,
 * and options are bits of the flag byte. The store routines check the channel number and the field
 * kind before touching any byte, and return false instead of writing.
 */
#include "core/channels/channel_record.h"

#include <cmath>

#include "core/channels/decimal_text.h"

namespace rk {

namespace {

constexpr std::int64_t UnitsPerMHz = 100000;
// Eight BCD digits hold at most 99999999 units, which is 999.99999 MHz.
constexpr std::int64_t MaxFrequencyUnits = 99999999;  // eight decimal digits

bool FlagBit(std::uint8_t flags, int bit)
{
    return ((flags >> bit) & 1) != 0;
}

bool IsFrequency(ChannelField f)
{
    return f == ChannelField::RxFrequency || f == ChannelField::TxFrequency;
}

bool IsTone(ChannelField f)
{
    return f == ChannelField::RxTone || f == ChannelField::TxTone;
}

// Field kinds 4 .. 11 are the bits 0 .. 7 of the flag byte.
bool IsFlag(ChannelField f)
{
    return static_cast<int>(f) >= static_cast<int>(ChannelField::BusyLock) &&
        static_cast<int>(f) <= static_cast<int>(ChannelField::Whisper);
}

std::uint8_t* Record(ProgramData& all, int n)
{
    // There is no range check here; every caller has already checked n.
    return all.Image.data() + ChannelRecord::Offset(n);
}

}  // namespace

std::optional<std::int32_t> DecodeFrequencyWord(const std::uint8_t* word)
{
    std::int32_t units = 0;
    // Reads the highest pair first. For bytes 00 25 45 14, the units go 14, 1445, 144525,
    // 14452500, which is 144.52500 MHz.
    for (int i = 3; i >= 0; --i) {
        const int high = word[i] >> 4, low = word[i] & 0xF;
        // Any nibble above 9, such as those of a blank FF word, means no frequency.
        if (high > 9 || low > 9)
            return std::nullopt;
        units = units * 100 + high * 10 + low;
    }
    return units;
}

std::optional<Channel> DecodeChannel(const std::uint8_t* record)
{
    const std::optional<std::int32_t> rx = DecodeFrequencyWord(record + ChannelRecord::RxFrequency);
    if (!rx)
        return std::nullopt;
    Channel ch;
    ch.rx = *rx;
    // TX may be absent while RX exists; the channel then has no TX.
    ch.tx = DecodeFrequencyWord(record + ChannelRecord::TxFrequency);
    ch.rxTone = DecodeTone(record[ChannelRecord::RxTone], record[ChannelRecord::RxTone + 1]);
    ch.txTone = DecodeTone(record[ChannelRecord::TxTone], record[ChannelRecord::TxTone + 1]);
    const std::uint8_t flags = record[ChannelRecord::Flags];
    // A set bit means High and Narrow. The four options are inverted: a cleared bit means on.
    ch.power = FlagBit(flags, ChannelRecord::BitPower) ? Power::High : Power::Low;
    ch.bandwidth = FlagBit(flags, ChannelRecord::BitBandwidth) ? Bandwidth::Narrow : Bandwidth::Wide;
    ch.scanAdd = !FlagBit(flags, ChannelRecord::BitScanAdd);
    ch.compander = !FlagBit(flags, ChannelRecord::BitCompander);
    ch.scrambler = !FlagBit(flags, ChannelRecord::BitScrambler);
    ch.busyLock = !FlagBit(flags, ChannelRecord::BitBusyLock);
    return ch;
}

std::optional<Channel> DecodeChannel(const ImageBytes& image, int n)
{
    if (!ChannelRecord::ValidNumber(n))
        return std::nullopt;
    return DecodeChannel(image.data() + ChannelRecord::Offset(n));
}

std::optional<Channel> DecodeChannel(const ProgramData& all, int n)
{
    return DecodeChannel(all.Image, n);
}

std::optional<std::array<std::uint8_t, 4>> EncodeFrequencyUnits(std::int64_t units)
{
    if (units < 0 || units > MaxFrequencyUnits)
        return std::nullopt;
    std::array<std::uint8_t, 4> word{};
    // Writes the lowest pair first, the inverse of DecodeFrequencyWord: 14452500 gives 00 25 45
    // 14.
    for (auto& byte : word) {
        const int pair = static_cast<int>(units % 100);
        byte = static_cast<std::uint8_t>((pair / 10) << 4 | (pair % 10));
        units /= 100;
    }
    return word;
}

std::optional<std::array<std::uint8_t, 4>> EncodeFrequency(std::string_view text)
{
    std::string_view t = StripUnit(TrimBlanks(text), "MHz");
    // Blank text, or only the unit, gives the blank word, which means no frequency.
    if (t.empty())
        return std::array<std::uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF};
    std::optional<double> f = ParseDecimal(t);
    // The bound before rounding keeps llround away from values it cannot represent.
    if (!f || !(*f >= 0.0 && *f < 1000.0))
        return std::nullopt;
    // Rounds to the nearest unit: 145.123456 gives 14512345.6, which becomes 14512346.
    return EncodeFrequencyUnits(std::llround(*f * UnitsPerMHz));
}

namespace {

// Writes a frequency word; FF FF FF FF blanks RX with the rest of the record, TX with its tone.
void WriteFrequencyWord(ProgramData& all, int n, ChannelField field, const std::array<std::uint8_t, 4>& word)
{
    std::uint8_t* r = Record(all, n);
    const bool rx = field == ChannelField::RxFrequency;
    std::uint8_t* dest = r + (rx ? ChannelRecord::RxFrequency : ChannelRecord::TxFrequency);
    for (std::size_t i = 0; i < word.size(); ++i)
        dest[i] = word[i];
    // Encoded digit pairs never exceed 0x99, so a first byte of FF comes only from the blank word.
    if (word[0] != 0xFF)
        return;
    // No RX means no channel; no TX means nothing to send a tone with.
    if (rx) {
        // Blanks every byte from the TX word to the end of the record, leaving an empty channel.
        for (int i = ChannelRecord::TxFrequency; i < ChannelRecord::Size; ++i)
            r[i] = 0xFF;
    } else {
        r[ChannelRecord::TxTone] = 0xFF;
        r[ChannelRecord::TxTone + 1] = 0xFF;
    }
}

}  // namespace

bool StoreChannelFrequency(ProgramData& all, int n, ChannelField field, std::optional<std::int64_t> units)
{
    if (!ChannelRecord::ValidNumber(n) || !IsFrequency(field))
        return false;
    const std::optional<std::array<std::uint8_t, 4>> word =
        units ? EncodeFrequencyUnits(*units) : std::array<std::uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF};
    if (!word)
        return false;
    WriteFrequencyWord(all, n, field, *word);
    return true;
}

bool StoreChannelTone(ProgramData& all, int n, ChannelField field, const Tone& tone)
{
    if (!ChannelRecord::ValidNumber(n) || !IsTone(field))
        return false;
    const std::array<std::uint8_t, 2> word = EncodeTone(tone);
    std::uint8_t* r =
        Record(all, n) + (field == ChannelField::RxTone ? ChannelRecord::RxTone : ChannelRecord::TxTone);
    r[0] = word[0];
    r[1] = word[1];
    return true;
}

bool StoreChannelFlag(ProgramData& all, int n, ChannelField field, bool bit)
{
    // UnusedBit lies inside the flag range but is never written.
    if (!ChannelRecord::ValidNumber(n) || !IsFlag(field) || field == ChannelField::UnusedBit)
        return false;
    const auto mask =
        static_cast<std::uint8_t>(1u << (static_cast<int>(field) - static_cast<int>(ChannelField::BusyLock)));
    std::uint8_t& flags = Record(all, n)[ChannelRecord::Flags];
    flags = bit ? static_cast<std::uint8_t>(flags | mask) : static_cast<std::uint8_t>(flags & ~mask);
    return true;
}

bool StoreChannelField(ProgramData& all, int n, ChannelField kind, std::string_view text)
{
    if (IsFrequency(kind)) {
        const std::optional<std::array<std::uint8_t, 4>> word = EncodeFrequency(text);
        // The text is encoded before n is checked, but nothing is written unless both checks pass.
        if (!ChannelRecord::ValidNumber(n) || !word)
            return false;
        WriteFrequencyWord(all, n, kind, *word);
        return true;
    }
    if (IsTone(kind)) {
        const std::optional<Tone> tone = ToneOfText(text);
        return tone && StoreChannelTone(all, n, kind, *tone);
    }
    // Every other kind goes to StoreChannelFlag, which refuses kinds that are not flags. Only the
    // text "1" sets the bit, and anything else clears it.
    return StoreChannelFlag(all, n, kind, text == "1");
}

}  // namespace rk
