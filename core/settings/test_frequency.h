#pragma once
// The test-frequency dialog's entry rule: a frequency typed into its grid is held within the
// model's limits and checked against the band, but not put on the channel raster.

#include <string>
#include <string_view>
#include <vector>

#include "core/lang/messages.h"
#include "core/lang/notice.h"
#include "core/state/program_data.h"

namespace rk {

struct TestFrequencyEntry {
    std::string text;             // what the cell shows afterwards
    std::vector<Notice> prompts;  // the boxes to show, in order (ErrRange, OutRange; caption Caution)
    bool accepted = false;        // a frequency was accepted (the dialog's Edited flag)
};

// `typed` is the text the user entered, `previous` the cell's text before.
//  1. above ModelHigh -> BandHigh, below ModelLow -> BandLow, each with ErrRange;
//  2. then above BandHigh or below BandLow -> OutRange, the value kept;
//  3. the text is the value with five decimals.
// Both comparisons are strict: a limit or edge itself passes. An empty entry empties the cell
// and counts as no entry; text that is no number keeps the previous text and shows ErrRange.
TestFrequencyEntry ApplyTestFrequencyEntry(const ProgramData& all, std::string_view typed,
                                           std::string_view previous);

}  // namespace rk
