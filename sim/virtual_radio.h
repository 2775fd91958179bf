#pragma once
// The radio's side of the programming protocol, byte by byte: a state machine that takes what the
// computer sends and gives back what a radio would answer. No I/O and no clock of its own, so
// tests drive it directly and rk5100-sim puts it behind a pseudo-terminal.
//
// The radio answers only after "PROGRAM" has opened a session:
//   "PROGRAM"                      -> 0x06 (also inside a session: the session starts afresh)
//   0x02                           -> the 16-byte ident block
//   0x06                           -> 0x06
//   "R" hi lo 0x08                 -> "W" hi lo 0x08 and the 8 bytes at the address
//   "W" hi lo 0x08 + 8 bytes       -> stores them, 0x06
//   "E"                            -> ends the session, no answer
// A "W" command is always 12 bytes long. A command for an address beyond the memory or a length
// other than 8 is swallowed without an answer, as is anything outside a session; bytes that start
// no command are skipped, so the radio finds the next command or "PROGRAM" after garbage.

#include "sim/radio_faults.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace rk::sim {

constexpr std::size_t kMemorySize = 368;  // radio addresses 0..367
constexpr std::size_t kBlockSize = 8;
constexpr std::size_t kIdentBlockSize = 16;
constexpr std::size_t kIdentAddress = 320;  // 'P', model ident, band code, 0, 0 in memory
constexpr std::size_t kBandCodeAddress = 325;
constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kNak = 0x15;
constexpr std::uint8_t kStrayByte = 0xFF;

using RadioMemory = std::array<std::uint8_t, kMemorySize>;

struct RadioOptions {
    std::string ident = "LMZR";    // model ident the radio reports (padded or cut to 4 characters)
    std::uint8_t bandCode = 0xF4;  // band of a blank radio (450 - 470 MHz)
    RadioFaults faults{};
};

// A command the radio recognised inside a session, in the order received. (Outside a session the
// radio listens for "PROGRAM" only.)
struct RadioCommand {
    enum class Kind { Handshake, IdentRequest, Ack, Read, Write, End };
    Kind kind = Kind::Handshake;
    std::uint16_t address = 0;       // Read, Write
    std::uint8_t length = 0;         // Read, Write
    std::vector<std::uint8_t> data;  // Write: the bytes received
    bool valid = true;               // false: address or length out of range, ignored
    bool answered = false;           // something was sent back
};

// One answer as it goes on the line: one piece, or several when the split fault is on (a real
// line shows a pause between them).
using ReplyPieces = std::vector<std::vector<std::uint8_t>>;

class VirtualRadio {
public:
    // A blank radio: all 0xFF except the ident block at radio address 320.
    explicit VirtualRadio(RadioOptions options = {});
    VirtualRadio(const RadioMemory& memory, RadioOptions options = {});

    // All 0xFF with 'P', the ident, the band code, 0, 0 at radio address 320.
    static RadioMemory BlankMemory(const std::string& ident, std::uint8_t bandCode);

    // Takes bytes from the line and returns the answers they caused, in order.
    std::vector<ReplyPieces> feedReplies(const std::uint8_t* data, std::size_t size);
    // The same, with all answers joined into one byte string.
    std::vector<std::uint8_t> feed(const std::uint8_t* data, std::size_t size);
    std::vector<std::uint8_t> feed(const std::vector<std::uint8_t>& bytes);
    std::vector<std::uint8_t> feed(std::initializer_list<std::uint8_t> bytes);

    // The line has been quiet longer than a command may pause: forget a partly received command
    // (and a partly received "PROGRAM"). The session itself stays open.
    void lineQuiet();
    bool commandPending() const { return partLength_ > 0 || programMatched_ > 0; }

    bool inSession() const { return inSession_; }
    const RadioMemory& memory() const { return memory_; }
    RadioMemory& memory() { return memory_; }
    const RadioOptions& options() const { return options_; }
    // The 16 bytes answered to 0x02: 'P', the 4-character ident, the band code from memory,
    // 0x00, 0x00, then eight 0xFF.
    std::array<std::uint8_t, kIdentBlockSize> identBlock() const;

    const std::vector<RadioCommand>& log() const { return log_; }
    void clearLog() { log_.clear(); }
    // Bytes that belonged to no command (garbage, noise, or everything when silent).
    std::size_t skippedBytes() const { return skipped_; }

private:
    void take(std::uint8_t byte, std::vector<ReplyPieces>& replies);
    void startCommand(std::uint8_t byte, std::vector<ReplyPieces>& replies);
    void finishBlockCommand(std::vector<ReplyPieces>& replies);
    void answer(RadioCommand& command, std::vector<std::uint8_t> bytes, std::vector<ReplyPieces>& replies);
    bool blockInRange(std::uint16_t address, std::uint8_t length) const;

    RadioMemory memory_;
    RadioOptions options_;
    std::vector<RadioCommand> log_;
    std::size_t skipped_ = 0;
    bool inSession_ = false;
    int handshakesMissed_ = 0;
    int blocksInSession_ = 0;
    std::size_t programMatched_ = 0;       // characters of "PROGRAM" received so far
    std::array<std::uint8_t, 12> part_{};  // the "R" or "W" command being received
    std::size_t partLength_ = 0;
};

}  // namespace rk::sim
