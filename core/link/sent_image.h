#pragma once
// What a write sends to the radio, block by block: the one place that says which bytes go to
// each radio address, so the write and the check that reads the radio back agree.

#include <array>
#include <cstdint>

#include "core/link/link_protocol.h"
#include "core/state/program_data.h"

namespace rk {

// The radio's memory as it travels: radio addresses 0..367.
using RadioBytes = std::array<std::uint8_t, link::TransferSize>;

// The 8 bytes a write sends for the block at `address` (0, 8, ..., 360): image offsets
// address + 16 onward, except the password slot, which carries the scrambled new password
// while NewPasswordOn is set.
std::array<std::uint8_t, link::BlockSize> BlockToSend(const ProgramData& all, int address);
// All 46 blocks in a row.
RadioBytes BytesToSend(const ProgramData& all);

}  // namespace rk
