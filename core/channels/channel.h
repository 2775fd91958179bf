#pragma once
// A channel as values: what the 16 bytes of its record mean. Decoded once from the image
// (DecodeChannel, channel_record.h); the channel list file, the comparison of two images, the
// printed summary and `rk5100-cli show` read channels as these values, and only the windows
// turn them into the texts of their cells.

#include <cstdint>
#include <optional>

#include "core/channels/tone.h"

namespace rk {

enum class Power : std::uint8_t { Low = 0, High = 1 };         // the record's bit 3
enum class Bandwidth : std::uint8_t { Wide = 0, Narrow = 1 };  // the record's bit 2

struct Channel {
    std::int32_t rx = 0;             // 10 Hz units (MHz x 100000)
    std::optional<std::int32_t> tx;  // 10 Hz units; empty: the channel does not transmit
    Tone rxTone;                     // decode (QT/DQT Dec)
    Tone txTone;                     // encode (QT/DQT Enc)
    Power power = Power::High;
    Bandwidth bandwidth = Bandwidth::Wide;
    // The four options, true = on ("Yes"). The record stores them inverted.
    bool scanAdd = false;
    bool compander = false;
    bool scrambler = false;
    bool busyLock = false;

    bool operator==(const Channel&) const = default;
};

}  // namespace rk
