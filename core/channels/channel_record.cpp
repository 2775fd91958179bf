#include "core/channels/channel_record.h"

#include <cmath>

#include "core/channels/decimal_text.h"

namespace rk {

namespace {

constexpr std::int64_t UnitsPerMHz = 100000;
constexpr std::int64_t MaxFrequencyUnits = 99999999;  // eight decimal digits

int FlagBit(std::uint8_t flags, int bit)
{
    return (flags >> bit) & 1;
}

}  // namespace

std::optional<std::int32_t> DecodeFrequencyWord(const std::uint8_t* word)
{
    std::int32_t units = 0;
    for (int i = 3; i >= 0; --i) {
        const int high = word[i] >> 4, low = word[i] & 0xF;
        if (high > 9 || low > 9)
            return std::nullopt;
        units = units * 100 + high * 10 + low;
    }
    return units;
}

DecodedChannel DecodeChannel(const std::uint8_t* record)
{
    DecodedChannel ch;
    const std::optional<std::int32_t> rx = DecodeFrequencyWord(record + ChannelRecord::RxFrequency);
    if (!rx)
        return ch;
    ch.ok = true;
    ch.rxUnits = *rx;
    ch.rx = static_cast<double>(*rx) / UnitsPerMHz;
    if (std::optional<std::int32_t> tx = DecodeFrequencyWord(record + ChannelRecord::TxFrequency)) {
        ch.txUnits = *tx;
        ch.tx = static_cast<double>(*tx) / UnitsPerMHz;
    }
    ch.rxTone = DecodeTone(record[ChannelRecord::RxTone], record[ChannelRecord::RxTone + 1]);
    ch.txTone = DecodeTone(record[ChannelRecord::TxTone], record[ChannelRecord::TxTone + 1]);
    const std::uint8_t flags = record[ChannelRecord::Flags];
    ch.busyLock = FlagBit(flags, ChannelRecord::BitBusyLock);
    ch.bandwidth = FlagBit(flags, ChannelRecord::BitBandwidth);
    ch.power = FlagBit(flags, ChannelRecord::BitPower);
    ch.scanAdd = FlagBit(flags, ChannelRecord::BitScanAdd);
    ch.compander = FlagBit(flags, ChannelRecord::BitCompander);
    ch.scrambler = FlagBit(flags, ChannelRecord::BitScrambler);
    return ch;
}

DecodedChannel DecodeChannel(const ProgramData& all, int n)
{
    if (!ChannelRecord::ValidNumber(n))
        return {};
    return DecodeChannel(all.Image.data() + ChannelRecord::Offset(n));
}

std::optional<std::array<std::uint8_t, 4>> EncodeFrequency(std::string_view text)
{
    std::string_view t = StripUnit(TrimBlanks(text), "MHz");
    if (t.empty())
        return std::array<std::uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF};
    std::optional<double> f = ParseDecimal(t);
    // The bound before rounding keeps llround away from values it cannot represent.
    if (!f || !(*f >= 0.0 && *f < 1000.0))
        return std::nullopt;
    std::int64_t units = std::llround(*f * UnitsPerMHz);
    if (units > MaxFrequencyUnits)
        return std::nullopt;
    std::array<std::uint8_t, 4> word{};
    for (auto& byte : word) {
        const int pair = static_cast<int>(units % 100);
        byte = static_cast<std::uint8_t>((pair / 10) << 4 | (pair % 10));
        units /= 100;
    }
    return word;
}

bool StoreChannelField(ProgramData& all, int n, ChannelField kind, std::string_view text)
{
    return StoreChannelField(all, n, static_cast<int>(kind), text);
}

bool StoreChannelField(ProgramData& all, int n, int kind, std::string_view text)
{
    if (!ChannelRecord::ValidNumber(n))
        return false;
    std::uint8_t* r = all.Image.data() + ChannelRecord::Offset(n);

    switch (static_cast<ChannelField>(kind)) {
    case ChannelField::RxFrequency:
    case ChannelField::TxFrequency: {
        const std::optional<std::array<std::uint8_t, 4>> word = EncodeFrequency(text);
        if (!word)
            return false;
        const bool rx = kind == static_cast<int>(ChannelField::RxFrequency);
        std::uint8_t* dest = r + (rx ? ChannelRecord::RxFrequency : ChannelRecord::TxFrequency);
        for (int i = 0; i < 4; ++i)
            dest[i] = (*word)[i];
        if ((*word)[0] == 0xFF) {
            // No RX means no channel; no TX means nothing to send a tone with.
            if (rx) {
                for (int i = ChannelRecord::TxFrequency; i < ChannelRecord::Size; ++i)
                    r[i] = 0xFF;
            } else {
                r[ChannelRecord::TxTone] = 0xFF;
                r[ChannelRecord::TxTone + 1] = 0xFF;
            }
        }
        return true;
    }
    case ChannelField::RxTone:
    case ChannelField::TxTone: {
        const std::optional<std::array<std::uint8_t, 2>> word = EncodeTone(text);
        if (!word)
            return false;
        const int at =
            kind == static_cast<int>(ChannelField::RxTone) ? ChannelRecord::RxTone : ChannelRecord::TxTone;
        r[at] = (*word)[0];
        r[at + 1] = (*word)[1];
        return true;
    }
    case ChannelField::UnusedBit: return false;
    case ChannelField::BusyLock:
    case ChannelField::Bandwidth:
    case ChannelField::Power:
    case ChannelField::ScanAdd:
    case ChannelField::Compander:
    case ChannelField::Scrambler:
    case ChannelField::Whisper: {
        const std::uint8_t mask = static_cast<std::uint8_t>(1u << (kind - 4));
        if (text == "1")
            r[ChannelRecord::Flags] |= mask;
        else
            r[ChannelRecord::Flags] &= static_cast<std::uint8_t>(~mask);
        return true;
    }
    }
    return false;  // kinds outside 0 .. 11
}

}  // namespace rk
