#pragma once
// The 16-byte channel record inside the image: its layout, decoding it into values and
// texts, and storing one field back from its text form.
//
// Frequencies travel as whole 10 Hz units (MHz x 100000) wherever exactness matters; the
// record holds them as eight BCD digits, least significant pair first.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/channels/channel.h"
#include "core/channels/tone.h"
#include "core/state/program_data.h"

namespace rk {

struct ChannelRecord {
    static constexpr int Size = 16;
    static constexpr int Count = 16;        // channels 1 .. 16
    static constexpr int RegionStart = 32;  // image offsets 32 .. 287
    static constexpr int RegionEnd = RegionStart + Size * Count;

    // Byte offsets inside a record.
    static constexpr int RxFrequency = 0;  // 4 bytes; FF FF FF FF = channel empty
    static constexpr int TxFrequency = 4;  // 4 bytes; not decimal = no TX
    static constexpr int RxTone = 8;       // lo, hi
    static constexpr int TxTone = 10;      // lo, hi
    static constexpr int Flags = 12;
    static constexpr int Spare = 13;  // 13 .. 15: left alone, FF when blanked

    // Bits of the flag byte. BusyLock, ScanAdd, Compander and Scrambler are inverted
    // (0 = on); Bandwidth 0 Wide / 1 Narrow; Power 0 Low / 1 High. Bit 1 belongs to the radio
    // and is never written; Whisper is written only by the channel editor.
    static constexpr int BitBusyLock = 0;
    static constexpr int BitUnused = 1;
    static constexpr int BitBandwidth = 2;
    static constexpr int BitPower = 3;
    static constexpr int BitScanAdd = 4;
    static constexpr int BitCompander = 5;
    static constexpr int BitScrambler = 6;
    static constexpr int BitWhisper = 7;

    // First image offset of channel n (1 .. 16).
    static constexpr int Offset(int n) { return Size * (n + 1); }
    static constexpr bool ValidNumber(int n) { return n >= 1 && n <= Count; }
};

// The storable parts of a record; the value is the field kind of StoreChannelField.
// Kinds 4 .. 11 are the flag bits 0 .. 7.
enum class ChannelField : int {
    RxFrequency = 0,
    TxFrequency = 1,
    RxTone = 2,
    TxTone = 3,
    BusyLock = 4,
    UnusedBit = 5,  // bit 1: never written
    Bandwidth = 6,
    Power = 7,
    ScanAdd = 8,
    Compander = 9,
    Scrambler = 10,
    Whisper = 11,
};

// The four bytes of a frequency word as 10 Hz units; empty when any BCD digit is A-F.
std::optional<std::int32_t> DecodeFrequencyWord(const std::uint8_t* word);

// One record (16 bytes), or channel n (1 .. 16) of the image, as values; empty for an empty
// channel (RX not decimal) and for a channel number outside 1 .. 16.
std::optional<Channel> DecodeChannel(const std::uint8_t* record);
std::optional<Channel> DecodeChannel(const ImageBytes& image, int n);
std::optional<Channel> DecodeChannel(const ProgramData& all, int n);

// The four bytes of a frequency word for 10 Hz units; empty outside 0 .. 999.99999 MHz.
std::optional<std::array<std::uint8_t, 4>> EncodeFrequencyUnits(std::int64_t units);

// A frequency text in MHz (optionally followed by "MHz") as the four bytes of a frequency
// word; "" gives FF FF FF FF. Empty when the text is no number or the frequency lies outside
// 0 .. 999.99999 MHz, which the word cannot hold.
std::optional<std::array<std::uint8_t, 4>> EncodeFrequency(std::string_view text);

// Writes one field of channel n (1 .. 16) into the image from its text form:
// - RxFrequency: a frequency text; "" blanks the whole record (bytes 4 .. 15 become FF too).
// - TxFrequency: a frequency text; "" also clears the TX tone.
// - RxTone, TxTone: a tone text (as EncodeTone), "" for no tone.
// - flag kinds: "1" sets the bit, any other text clears it. UnusedBit writes nothing.
// Returns false and leaves the image as it was when the channel number, the kind or the text
// cannot be used. Neither sets Modified nor tells any view: callers do both.
bool StoreChannelField(ProgramData& all, int n, ChannelField kind, std::string_view text);

// The same for values: a frequency in 10 Hz units (empty: blank it, as "" above), a tone, a flag
// bit (true = 1). False, with the image as it was, for a channel number outside 1 .. 16, a
// frequency the word cannot hold, UnusedBit and a field of the other kind.
bool StoreChannelFrequency(ProgramData& all, int n, ChannelField field, std::optional<std::int64_t> units);
bool StoreChannelTone(ProgramData& all, int n, ChannelField field, const Tone& tone);
bool StoreChannelFlag(ProgramData& all, int n, ChannelField field, bool bit);

}  // namespace rk
