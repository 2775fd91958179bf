#pragma once
// Whole-row operations on the channel list: delete, insert an empty channel, move a set of
// channels up or down, sort by RX frequency. They work on the 16-byte records as they stand: a
// channel that moves keeps every byte, the radio's own bits and spare bytes included, because
// nothing is stored again through the field rules. An empty channel is a blanked record, the
// same as the grid leaves when its RX cell is cleared.
//
// Channels are numbered 1 .. 16. A set of channels may come in any order and with repeats; a
// number outside 1 .. 16 makes the whole operation refuse (nothing changes). Every operation
// says whether the image changed and sets Modified only then.

#include <vector>

#include "core/state/program_data.h"

namespace rk {

// Blanks every channel of the set, as clearing its RX cell in the grid does. The channels keep
// their places; their rows become empty.
bool DeleteChannels(ProgramData& all, const std::vector<int>& channels);

// Whether inserting an empty channel at n would push a channel in use off the end of the list
// (channel 16 is in use). The window asks the user before it inserts.
bool InsertDropsChannel(const ProgramData& all, int n);

// Channels n .. 15 move down by one, channel 16 falls off, and channel n becomes empty.
bool InsertEmptyChannel(ProgramData& all, int n);

enum class RowDirection { Up, Down };

struct ChannelMove {
    bool changed = false;
    // Where the moved channels are afterwards, ascending, so the window can keep them selected.
    // The set itself when nothing moved; empty when the set was refused.
    std::vector<int> positions;
};

// Moves every channel of the set one place up or down; each channel it passes takes the place
// the moving block leaves. A set that touches the edge it moves toward (channel 1 for Up,
// channel 16 for Down) does not move at all, so the rows never change their order relative to
// one another and no channel falls off.
ChannelMove MoveChannels(ProgramData& all, const std::vector<int>& channels, RowDirection direction);

// Orders the channels by RX frequency, lowest first; channels of equal frequency keep their
// order, and empty channels go last, in their order.
bool SortChannelsByRx(ProgramData& all);

}  // namespace rk
