#pragma once
// Where a transfer stopped: the step it had reached and how many of the 46 blocks were done.
// A failure message says it, so the user knows how far the radio got (a write that stopped at
// block 30 has changed the radio's first 30 blocks).

#include <string>

#include "core/lang/messages.h"

namespace rk {

enum class LinkStep {
    Open,       // opening the port
    Handshake,  // from the start of an attempt until the radio answered "PROGRAM"
    Ident,      // the ident block and its acknowledgement
    Block,      // the data phase: the block at `address`
};

struct StopPoint {
    LinkStep step = LinkStep::Open;
    int address = 0;     // radio address of the block (step Block)
    int blocksDone = 0;  // blocks the radio acknowledged, 0..46

    bool operator==(const StopPoint&) const = default;
};

// "The transfer stopped at the block at radio address 80; 10 of 46 blocks done." in the
// language of `messages`.
std::string StopPointNote(const MessageTable& messages, const StopPoint& stop);

}  // namespace rk
