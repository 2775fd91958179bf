#pragma once
// The misbehaviours the virtual radio can put on, so the computer side can be tested against a
// radio that is slow, noisy, deaf or the wrong model.

#include <cstddef>
#include <optional>
#include <string>

namespace rk::sim {

struct RadioFaults {
    // One stray byte (0xFF) goes out just before the 0x06 that answers "PROGRAM".
    bool strayByteBeforeHandshakeAck = false;
    // Every reply longer than this many bytes goes out in pieces of this size, with a short pause
    // between them on a real line. 0: replies go out whole.
    std::size_t splitPieceSize = 0;
    // Blocks are the valid "R" and "W" commands of a session, counted from 0 after each
    // handshake: block 0 is the first block of a read or a write (address 0), block 45 the last.
    // No answer at all to block K; a write block K is lost (not stored).
    std::optional<int> noReplyAtBlock{};
    // 0x15 instead of the answer to block K; a write block K is not stored.
    std::optional<int> nakAtBlock{};
    // A write block K is stored with its first byte inverted, yet acknowledged as if all was
    // well: only reading the radio back shows it.
    std::optional<int> corruptAtBlock{};
    // 0x02 gets no ident block.
    bool noIdent = false;
    // The first N handshakes go unanswered, as by a radio that missed them; the next one opens
    // the session.
    int missedHandshakes = 0;
    // A dead radio or a broken cable: every byte is dropped, nothing is ever answered.
    bool silent = false;
};

// Applies one fault named on the command line: "stray-byte", "split[=N]" (N bytes a piece,
// default 5), "no-reply=K", "nak=K", "corrupt=K", "no-ident", "miss-handshakes=N", "silent",
// "wrong-ident" (the radio reports
// "XXXX"; sets *ident). Returns false with a message for an unknown name or a bad number.
bool ApplyFaultOption(const std::string& option, RadioFaults& faults, std::string& ident, std::string* error);

// The names accepted by ApplyFaultOption, for the usage text.
const char* FaultOptionHelp();

}  // namespace rk::sim
