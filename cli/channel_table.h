#pragma once
// Channels as the channel grid shows them: one row per channel under the grid's column
// titles, with the grid's texts ("None", "High", "Wide", "No" ...).

#include <cstdio>
#include <vector>

#include "core/state/program_data.h"

namespace rk::cli {

// The rows of the channels `channels` (numbers 1 .. 16), empty channels as blank rows.
void PrintChannelTable(std::FILE* out, const ProgramData& all, const std::vector<int>& channels);

}  // namespace rk::cli
