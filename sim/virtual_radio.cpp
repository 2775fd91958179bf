/*
 * Emulates the radio's side of the programming protocol, one received byte at a time. take uses
 * two counters to decide whether a byte continues a block command, continues the "PROGRAM"
 * handshake or starts something new. startCommand accepts single-byte and block commands only
 * inside a session that a handshake opened. Every recognised command is appended to the log,
 * answers are collected as lists of reply pieces, and bytes that fit nothing are counted in
 * skipped_.
 */
#include "sim/virtual_radio.h"

#include <algorithm>

namespace rk::sim {

namespace {

constexpr char kProgram[] = "PROGRAM";
// Seven characters, because sizeof also counts the terminating zero.
constexpr std::size_t kProgramLength = sizeof kProgram - 1;
constexpr std::uint8_t kIdentRequest = 0x02;
constexpr std::uint8_t kRead = 'R';
constexpr std::uint8_t kWrite = 'W';
constexpr std::uint8_t kEnd = 'E';
constexpr std::size_t kReadCommandLength = 4;
// A write is the four header bytes followed by one block of data.
constexpr std::size_t kWriteCommandLength = 4 + kBlockSize;

// The ident as the radio reports it: exactly four characters.
std::string FourCharacters(const std::string& ident)
{
    // "AB" becomes "AB  " and "ABCDEF" becomes "ABCD".
    std::string text = ident.substr(0, 4);
    text.resize(4, ' ');
    return text;
}

RadioCommand MakeCommand(RadioCommand::Kind kind)
{
    RadioCommand command;
    command.kind = kind;
    return command;
}

}  // namespace

VirtualRadio::VirtualRadio(RadioOptions options)
    : VirtualRadio(BlankMemory(options.ident, options.bandCode), options)
{}

VirtualRadio::VirtualRadio(const RadioMemory& memory, RadioOptions options)
    : memory_(memory), options_(std::move(options))
{}

RadioMemory VirtualRadio::BlankMemory(const std::string& ident, std::uint8_t bandCode)
{
    RadioMemory memory;
    memory.fill(0xFF);
    const std::string four = FourCharacters(ident);
    memory[kIdentAddress] = 'P';
    std::copy(four.begin(), four.end(), memory.begin() + kIdentAddress + 1);
    memory[kBandCodeAddress] = bandCode;
    memory[kBandCodeAddress + 1] = 0x00;
    memory[kBandCodeAddress + 2] = 0x00;
    return memory;
}

// Reports the ident from the options rather than the one stored in memory, which is how
// wrong-ident differs from memory. The band code does come from memory.
std::array<std::uint8_t, kIdentBlockSize> VirtualRadio::identBlock() const
{
    std::array<std::uint8_t, kIdentBlockSize> block;
    block.fill(0xFF);
    const std::string four = FourCharacters(options_.ident);
    block[0] = 'P';
    std::copy(four.begin(), four.end(), block.begin() + 1);
    block[5] = memory_[kBandCodeAddress];
    block[6] = 0x00;
    block[7] = 0x00;
    return block;
}

std::vector<ReplyPieces> VirtualRadio::feedReplies(const std::uint8_t* data, std::size_t size)
{
    std::vector<ReplyPieces> replies;
    // Bytes are taken one by one and the parse state persists, so a command split over several
    // calls is finished by a later call.
    for (std::size_t i = 0; i < size; ++i)
        take(data[i], replies);
    return replies;
}

std::vector<std::uint8_t> VirtualRadio::feed(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> joined;
    for (const ReplyPieces& reply : feedReplies(data, size))
        for (const auto& piece : reply)
            joined.insert(joined.end(), piece.begin(), piece.end());
    return joined;
}

std::vector<std::uint8_t> VirtualRadio::feed(const std::vector<std::uint8_t>& bytes)
{
    return feed(bytes.data(), bytes.size());
}

std::vector<std::uint8_t> VirtualRadio::feed(std::initializer_list<std::uint8_t> bytes)
{
    return feed(bytes.begin(), bytes.size());
}

void VirtualRadio::lineQuiet()
{
    // Whatever was half-received counts as skipped, whether a partial block command or a partial
    // "PROGRAM".
    skipped_ += partLength_ + programMatched_;
    partLength_ = 0;
    programMatched_ = 0;
}

void VirtualRadio::take(std::uint8_t byte, std::vector<ReplyPieces>& replies)
{
    // Silent drops even the handshake, so no session ever opens.
    if (options_.faults.silent) {
        ++skipped_;
        return;
    }
    // While a block command is being collected, every byte is data, even 'P' or 'E'. The length
    // needed follows from the first byte.
    if (partLength_ > 0) {
        part_[partLength_++] = byte;
        const std::size_t needed = part_[0] == kRead ? kReadCommandLength : kWriteCommandLength;
        if (partLength_ == needed)
            finishBlockCommand(replies);
        return;
    }
    if (programMatched_ > 0) {
        if (byte == static_cast<std::uint8_t>(kProgram[programMatched_])) {
            if (++programMatched_ < kProgramLength)
                return;
            programMatched_ = 0;
            // A missed handshake counts as seven skipped bytes and leaves inSession_ as it was.
            if (handshakesMissed_ < options_.faults.missedHandshakes) {
                ++handshakesMissed_;
                skipped_ += kProgramLength;
                return;
            }
            // A completed handshake opens a new session and restarts block numbering, even if a
            // session was already open.
            RadioCommand command = MakeCommand(RadioCommand::Kind::Handshake);
            inSession_ = true;
            blocksInSession_ = 0;
            if (options_.faults.strayByteBeforeHandshakeAck)
                answer(command, {kStrayByte, kAck}, replies);
            else
                answer(command, {kAck}, replies);
            log_.push_back(std::move(command));
            return;
        }
        // Not "PROGRAM" after all: what came so far was noise, this byte may start something.
        skipped_ += programMatched_;
        programMatched_ = 0;
    }
    startCommand(byte, replies);
}

void VirtualRadio::startCommand(std::uint8_t byte, std::vector<ReplyPieces>& replies)
{
    // 'P' starts a handshake match whether or not a session is open.
    if (byte == static_cast<std::uint8_t>(kProgram[0])) {
        programMatched_ = 1;
        return;
    }
    // Outside a session, only the handshake is recognised.
    if (!inSession_) {
        ++skipped_;
        return;
    }
    switch (byte) {
    case kIdentRequest: {
        RadioCommand command = MakeCommand(RadioCommand::Kind::IdentRequest);
        // With noIdent, the request is still logged, with answered false.
        if (!options_.faults.noIdent) {
            const auto block = identBlock();
            answer(command, {block.begin(), block.end()}, replies);
        }
        log_.push_back(std::move(command));
        break;
    }
    case kAck: {
        RadioCommand command = MakeCommand(RadioCommand::Kind::Ack);
        answer(command, {kAck}, replies);
        log_.push_back(std::move(command));
        break;
    }
    case kRead:
    case kWrite:
        part_[0] = byte;
        partLength_ = 1;
        break;
    // End closes the session without any answer.
    case kEnd:
        log_.push_back(MakeCommand(RadioCommand::Kind::End));
        inSession_ = false;
        break;
    default: ++skipped_; break;
    }
}

bool VirtualRadio::blockInRange(std::uint16_t address, std::uint8_t length) const
{
    // Only a full block that ends within memory is valid; for example, an address whose block
    // would end past kMemorySize is out of range.
    return length == kBlockSize && address + std::size_t{length} <= kMemorySize;
}

void VirtualRadio::finishBlockCommand(std::vector<ReplyPieces>& replies)
{
    const bool isWrite = part_[0] == kWrite;
    RadioCommand command = MakeCommand(isWrite ? RadioCommand::Kind::Write : RadioCommand::Kind::Read);
    // The address is big-endian: bytes 0x01 0x20 give 0x0120.
    command.address = static_cast<std::uint16_t>(part_[1] << 8 | part_[2]);
    command.length = part_[3];
    if (isWrite)
        command.data.assign(part_.begin() + 4, part_.begin() + kWriteCommandLength);
    // Reset before answering, so the next byte starts a fresh command whatever happens below.
    partLength_ = 0;

    // Invalid commands are logged, but they are not answered, stored or counted as blocks.
    command.valid = blockInRange(command.address, command.length);
    if (command.valid) {
        // The fault checks run in order, so a block named by both no-reply and nak gets no reply.
        const int block = blocksInSession_++;
        const RadioFaults& faults = options_.faults;
        if (faults.noReplyAtBlock == block) {
            // The block was lost on the way: nothing stored, nothing answered.
        } else if (faults.nakAtBlock == block) {
            answer(command, {kNak}, replies);
        } else if (isWrite) {
            std::copy(command.data.begin(), command.data.end(), memory_.begin() + command.address);
            if (faults.corruptAtBlock == block)
                memory_[command.address] = static_cast<std::uint8_t>(~command.data[0]);
            answer(command, {kAck}, replies);
        } else {
            // The read answer echoes the address after 'W' and the block size, followed by the
            // memory bytes.
            std::vector<std::uint8_t> reply{kWrite, part_[1], part_[2],
                                            static_cast<std::uint8_t>(kBlockSize)};
            const auto from = memory_.begin() + command.address;
            reply.insert(reply.end(), from, from + kBlockSize);
            answer(command, std::move(reply), replies);
        }
    }
    log_.push_back(std::move(command));
}

void VirtualRadio::answer(RadioCommand& command, std::vector<std::uint8_t> bytes,
                          std::vector<ReplyPieces>& replies)
{
    command.answered = true;
    const std::size_t pieceSize = options_.faults.splitPieceSize;
    // Splitting applies to every answer: 12 bytes with pieces of 5 give pieces of 5, 5 and 2. An
    // answer no longer than one piece stays whole.
    if (pieceSize == 0 || bytes.size() <= pieceSize) {
        replies.push_back({std::move(bytes)});
        return;
    }
    ReplyPieces pieces;
    for (std::size_t at = 0; at < bytes.size(); at += pieceSize) {
        const std::size_t end = std::min(bytes.size(), at + pieceSize);
        pieces.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                            bytes.begin() + static_cast<std::ptrdiff_t>(end));
    }
    replies.push_back(std::move(pieces));
}

}  // namespace rk::sim
