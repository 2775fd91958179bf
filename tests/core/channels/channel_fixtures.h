#pragma once
// Small states for the channel tests: a blank image and one UHF or VHF model with its band.

#include <cstdint>
#include <string>
#include <vector>

#include "core/state/program_data.h"

namespace rk::test {

inline ProgramData BlankState(double modelLow, double modelHigh, double bandLow, double bandHigh)
{
    ProgramData all;
    all.Image.fill(0xFF);
    all.ModelLow = modelLow;
    all.ModelHigh = modelHigh;
    all.BandLow = bandLow;
    all.BandHigh = bandHigh;
    all.BaseStep = 500;
    all.AltStep = 625;
    all.ChannelCount = 16;
    return all;
}

// The UHF model (300 .. 650 MHz) in its 400 .. 470 MHz band.
inline ProgramData UhfState()
{
    return BlankState(300, 650, 400, 470);
}

// The VHF model (67 .. 300 MHz) in a 136 .. 174 MHz band.
inline ProgramData VhfState()
{
    return BlankState(67, 300, 136, 174);
}

inline std::vector<std::uint8_t> Bytes(const ProgramData& all, int offset, int count)
{
    return {all.Image.begin() + offset, all.Image.begin() + offset + count};
}

inline std::vector<std::uint8_t> RecordBytes(const ProgramData& all, int n)
{
    return Bytes(all, 16 * (n + 1), 16);
}

}  // namespace rk::test
