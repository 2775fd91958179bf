/*
 * Drives VirtualRadio through feed, which takes input bytes and returns the radio's answer, and
 * checks the protocol. The "PROGRAM" handshake is acknowledged, 0x02 gets a 16-byte ident block,
 * 'R' and 'W' commands move 8-byte blocks, and 'E' ends the session. Memory is 368 bytes, covered
 * by 46 blocks, and log() records each parsed command with its kind and validity. Further tests
 * cover input outside a session, out-of-range blocks, torn commands cleared by lineQuiet and
 * random garbage. The remainder drives each RadioFaults option: stray byte, split answers, missing
 * replies, NAKs, missing ident, silence and missed handshakes.
 */
#include "sim/virtual_radio.h"

#include <gtest/gtest.h>

#include <random>

namespace rk::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes kProgram{'P', 'R', 'O', 'G', 'R', 'A', 'M'};

Bytes ReadCommand(int address, std::uint8_t length = 8)
{
    // The address goes high byte first, then low byte, then the length.
    return {'R', static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address), length};
}

Bytes WriteCommand(int address, const std::uint8_t* data, std::uint8_t length = 8)
{
    Bytes command{'W', static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address), length};
    // Eight data bytes are always appended whatever length is declared, so a command claiming
    // length 4 still carries a full block.
    command.insert(command.end(), data, data + 8);
    return command;
}

// Every byte different from its neighbours, so a shifted block shows.
RadioMemory Pattern()
{
    RadioMemory memory;
    for (std::size_t i = 0; i < memory.size(); ++i)
        memory[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return memory;
}

Bytes ExpectedBlockReply(const RadioMemory& memory, int address)
{
    // A read is answered in the shape of a write: the same four-byte header, then the eight bytes
    // at the address.
    Bytes reply{'W', static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address), 8};
    reply.insert(reply.end(), memory.begin() + address, memory.begin() + address + 8);
    return reply;
}

// The computer's whole conversation up to the data phase: handshake, ident, acknowledgement.
void OpenSession(VirtualRadio& radio)
{
    // Each step fails the helper at once, so later steps never run on a radio that missed the
    // handshake.
    ASSERT_EQ(radio.feed(kProgram), Bytes{kAck});
    ASSERT_EQ(radio.feed({0x02}).size(), kIdentBlockSize);
    ASSERT_EQ(radio.feed({kAck}), Bytes{kAck});
}

std::size_t Count(const VirtualRadio& radio, RadioCommand::Kind kind)
{
    std::size_t n = 0;
    for (const RadioCommand& command : radio.log())
        n += command.kind == kind;
    return n;
}

TEST(VirtualRadio, BlankRadioHoldsOnlyTheIdentBlock)
{
    VirtualRadio radio(RadioOptions{.ident = "LMZR", .bandCode = 0xF0});
    for (std::size_t a = 0; a < kMemorySize; ++a) {
        // Outside bytes 320..327 a blank radio holds only 0xFF.
        if (a < 320 || a > 327) {
            ASSERT_EQ(radio.memory()[a], 0xFF) << a;
        }
    }
    const Bytes identArea(radio.memory().begin() + 320, radio.memory().begin() + 328);
    // The ident area holds 'P', the four ident characters, the band code and two zeros.
    EXPECT_EQ(identArea, (Bytes{'P', 'L', 'M', 'Z', 'R', 0xF0, 0x00, 0x00}));
    // A default-built radio carries band code 0xF4.
    EXPECT_EQ(VirtualRadio().memory()[kBandCodeAddress], 0xF4);
}

TEST(VirtualRadio, AnswersACompleteRead)
{
    const RadioMemory memory = Pattern();
    VirtualRadio radio(memory);

    EXPECT_EQ(radio.feed(kProgram), Bytes{kAck});
    EXPECT_EQ(
        radio.feed({0x02}),
        (Bytes{'P', 'L', 'M', 'Z', 'R', memory[325], 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(radio.feed({kAck}), Bytes{kAck});
    // 46 blocks of 8 cover addresses 0..367, and each block reply is acknowledged.
    for (int address = 0; address < 368; address += 8) {
        EXPECT_EQ(radio.feed(ReadCommand(address)), ExpectedBlockReply(memory, address)) << address;
        EXPECT_EQ(radio.feed({kAck}), Bytes{kAck});
    }
    EXPECT_TRUE(radio.feed({'E'}).empty());

    EXPECT_FALSE(radio.inSession());
    EXPECT_EQ(radio.memory(), memory);
    EXPECT_EQ(Count(radio, RadioCommand::Kind::Read), 46u);
    // 47 acknowledgements are the 46 after the blocks plus the one after the ident block.
    EXPECT_EQ(Count(radio, RadioCommand::Kind::Ack), 47u);
    EXPECT_EQ(radio.log().back().kind, RadioCommand::Kind::End);
    // Zero skipped bytes means every byte fed belonged to some recognised command.
    EXPECT_EQ(radio.skippedBytes(), 0u);
}

// The same write, whatever way the line cuts it into chunks.
class VirtualRadioWrite : public ::testing::TestWithParam<std::size_t> {};

TEST_P(VirtualRadioWrite, StoresEveryBlockAndAcknowledges)
{
    const RadioMemory wanted = Pattern();
    Bytes conversation = kProgram;
    conversation.insert(conversation.end(), {0x02, kAck});
    Bytes expectedAnswers{kAck};
    const auto ident = VirtualRadio().identBlock();
    expectedAnswers.insert(expectedAnswers.end(), ident.begin(), ident.end());
    expectedAnswers.push_back(kAck);
    for (int address = 0; address < 368; address += 8) {
        const Bytes block = WriteCommand(address, wanted.data() + address);
        conversation.insert(conversation.end(), block.begin(), block.end());
        expectedAnswers.push_back(kAck);
    }
    conversation.push_back('E');

    VirtualRadio radio;
    Bytes answers;
    const std::size_t chunk = GetParam();
    // The whole conversation is built first, then fed in chunks of GetParam bytes: 1 sends byte by
    // byte, 100000 sends it all in one call. The joined answers must not depend on where a chunk
    // ends.
    for (std::size_t at = 0; at < conversation.size(); at += chunk) {
        // The last chunk may be shorter than the rest.
        const Bytes reply = radio.feed(conversation.data() + at, std::min(chunk, conversation.size() - at));
        answers.insert(answers.end(), reply.begin(), reply.end());
    }

    EXPECT_EQ(answers, expectedAnswers);
    EXPECT_EQ(radio.memory(), wanted);
    EXPECT_EQ(Count(radio, RadioCommand::Kind::Write), 46u);
    EXPECT_FALSE(radio.inSession());
}

INSTANTIATE_TEST_SUITE_P(Chunks, VirtualRadioWrite, ::testing::Values(1, 5, 12, 100000));

TEST(VirtualRadio, ReportsTheConfiguredIdent)
{
    VirtualRadio radio(RadioOptions{.ident = "XXXX"});
    radio.feed(kProgram);
    const Bytes block = radio.feed({0x02});
    ASSERT_EQ(block.size(), kIdentBlockSize);
    // The configured ident appears at bytes 1..4 of the ident block.
    EXPECT_EQ(Bytes(block.begin() + 1, block.begin() + 5), (Bytes{'X', 'X', 'X', 'X'}));
}

TEST(VirtualRadio, IgnoresCommandsOutsideASession)
{
    const RadioMemory memory = Pattern();
    VirtualRadio radio(memory);
    const Bytes data(8, 0x00);
    // Before any handshake no command is answered and the write stores nothing.
    for (const Bytes& command : {Bytes{0x02}, Bytes{kAck}, ReadCommand(0), WriteCommand(0, data.data())})
        EXPECT_TRUE(radio.feed(command).empty());
    EXPECT_EQ(radio.memory(), memory);

    OpenSession(radio);
    radio.feed({'E'});
    EXPECT_TRUE(radio.feed(ReadCommand(0)).empty()) << "the session ended with E";
    EXPECT_EQ(radio.feed(kProgram), Bytes{kAck});
    // After a new handshake a read is answered at once, without the ident and acknowledgement
    // steps.
    EXPECT_EQ(radio.feed(ReadCommand(0)), ExpectedBlockReply(memory, 0));
}

TEST(VirtualRadio, SwallowsOutOfRangeBlocksAndKeepsListening)
{
    const RadioMemory memory = Pattern();
    VirtualRadio radio(memory);
    OpenSession(radio);
    const Bytes data(8, 0x00);
    // Rejected: a start at the end (368), a block running one byte past it (361 + 8 = 369), a far
    // address, lengths 16 and 0, a write at 368 and a write of length 4. 360 is the last valid
    // start.
    const Bytes rejected[] = {ReadCommand(368),
                              ReadCommand(361),
                              ReadCommand(0xFFF8),
                              ReadCommand(0, 16),
                              ReadCommand(0, 0),
                              WriteCommand(368, data.data()),
                              WriteCommand(8, data.data(), 4)};
    for (const Bytes& command : rejected) {
        EXPECT_TRUE(radio.feed(command).empty());
        // Each rejected command is logged as invalid and gets no answer, and the session stays
        // open for the read that follows.
        EXPECT_FALSE(radio.log().back().valid);
    }
    EXPECT_EQ(radio.memory(), memory);
    EXPECT_EQ(radio.feed(ReadCommand(360)), ExpectedBlockReply(memory, 360));
}

TEST(VirtualRadio, HandshakeInsideASessionStartsAfresh)
{
    // A computer that gave up half-way starts again with "PROGRAM".
    VirtualRadio radio(Pattern());
    OpenSession(radio);
    radio.feed(ReadCommand(0));
    // "PROGRAM" in mid-session is acknowledged again. In "PROPROGRAM" the radio gives up the torn
    // "PRO" and matches the handshake that starts at the second P.
    EXPECT_EQ(radio.feed(kProgram), Bytes{kAck});
    EXPECT_EQ(radio.feed(Bytes{'P', 'R', 'O', 'P', 'R', 'O', 'G', 'R', 'A', 'M'}), Bytes{kAck})
        << "a torn handshake followed by a whole one";
}

TEST(VirtualRadio, QuietLineDropsAPartCommand)
{
    const RadioMemory memory = Pattern();
    VirtualRadio radio(memory);
    OpenSession(radio);
    radio.feed({'W', 0x00, 0x10});  // the computer gave up mid-command
    EXPECT_TRUE(radio.commandPending());
    // lineQuiet drops the three pending bytes, so the next command is parsed from its own first
    // byte.
    radio.lineQuiet();
    EXPECT_FALSE(radio.commandPending());
    EXPECT_EQ(radio.feed(ReadCommand(16)), ExpectedBlockReply(memory, 16));
    // Unchanged memory shows the torn write stored nothing.
    EXPECT_EQ(radio.memory(), memory);
}

TEST(VirtualRadio, GarbageNeverWedgesTheRadio)
{
    // Fixed seeds keep the garbage the same on every run, and the cast keeps the low byte of each
    // 32-bit draw.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        VirtualRadio radio(Pattern());
        std::mt19937 random(seed);
        Bytes garbage(3000);
        for (auto& b : garbage)
            b = static_cast<std::uint8_t>(random());
        radio.feed(garbage);
        // Garbage may end mid-command; lineQuiet clears it so the handshake is parsed on its own.
        radio.lineQuiet();

        ASSERT_EQ(radio.feed(kProgram), Bytes{kAck}) << "seed " << seed;
        // Garbage may have written into a session; the answer must match the memory as it is.
        ASSERT_EQ(radio.feed(ReadCommand(200)), ExpectedBlockReply(radio.memory(), 200)) << "seed " << seed;
    }
}

// ---- faults ----

// Runs a write of `Pattern` block by block and returns the answer to each block.
std::vector<Bytes> WriteBlocks(VirtualRadio& radio)
{
    const RadioMemory wanted = Pattern();
    std::vector<Bytes> answers;
    // No handshake is sent here, so the caller must open the session first.
    for (int address = 0; address < 368; address += 8)
        answers.push_back(radio.feed(WriteCommand(address, wanted.data() + address)));
    return answers;
}

TEST(VirtualRadioFaults, StrayByteComesBeforeTheHandshakeAck)
{
    VirtualRadio radio(RadioOptions{.faults = {.strayByteBeforeHandshakeAck = true}});
    // The stray byte comes before the acknowledgement and only on the handshake answer.
    EXPECT_EQ(radio.feed(kProgram), (Bytes{kStrayByte, kAck}));
    EXPECT_EQ(radio.feed({kAck}), Bytes{kAck}) << "only the handshake answer is affected";
}

TEST(VirtualRadioFaults, SplitAnswersComeInPieces)
{
    const RadioMemory memory = Pattern();
    VirtualRadio radio(memory, RadioOptions{.faults = {.splitPieceSize = 5}});
    // feedReplies gives one entry per answer, each a list of pieces; the acknowledgement is a
    // single one-byte piece.
    auto replies = radio.feedReplies(kProgram.data(), kProgram.size());
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0], ReplyPieces{{kAck}});

    const Bytes read = ReadCommand(8);
    replies = radio.feedReplies(read.data(), read.size());
    ASSERT_EQ(replies.size(), 1u);
    // The 12-byte block answer cut into 5-byte pieces gives 5, 5 and 2.
    ASSERT_EQ(replies[0].size(), 3u);
    EXPECT_EQ(replies[0][0].size(), 5u);
    EXPECT_EQ(replies[0][2].size(), 2u);
    EXPECT_EQ(radio.feed(read), ExpectedBlockReply(memory, 8)) << "joined, the answer is whole";
}

TEST(VirtualRadioFaults, NoReplyAndNakHitBlockKOfEverySession)
{
    struct Case {
        const char* name;
        RadioFaults faults;
        Bytes answerAtK;
    };
    // k = 3 is the block at address 24.
    const int k = 3;
    const Case cases[] = {{"no-reply", {.noReplyAtBlock = k}, {}}, {"nak", {.nakAtBlock = k}, {kNak}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualRadio radio(RadioOptions{.faults = c.faults});
        // Two sessions show the fault hits block k of each session, counting from that session's
        // start.
        for (int session = 0; session < 2; ++session) {
            OpenSession(radio);
            const auto answers = WriteBlocks(radio);
            for (int block = 0; block < 46; ++block)
                EXPECT_EQ(answers[block], block == k ? c.answerAtK : Bytes{kAck}) << block;
        }
        RadioMemory expected = Pattern();
        // Block K, bytes 24..31, is never stored in either session and keeps the blank radio's
        // 0xFF.
        std::fill_n(expected.begin() + 8 * k, 8, 0xFF);  // block K never stored
        EXPECT_EQ(radio.memory(), expected);

        // A read hits the same block.
        const Bytes read = ReadCommand(8 * k);
        OpenSession(radio);
        // Reads count toward k too, so three reads come before the fourth command meets the fault.
        for (int block = 0; block < k; ++block)
            radio.feed(ReadCommand(8 * block));
        EXPECT_EQ(radio.feed(read), c.answerAtK);
        // The same read sent again is block k+1 of the session and is answered normally, with the
        // 0xFF still there.
        EXPECT_EQ(radio.feed(read), ExpectedBlockReply(radio.memory(), 8 * k)) << "K+1 is fine";
    }
}

TEST(VirtualRadioFaults, NoIdentLeavesTheIdentRequestUnanswered)
{
    VirtualRadio radio(RadioOptions{.faults = {.noIdent = true}});
    EXPECT_EQ(radio.feed(kProgram), Bytes{kAck});
    EXPECT_TRUE(radio.feed({0x02}).empty());
    // Without an ident the session still runs: the acknowledgement after it is answered.
    EXPECT_EQ(radio.feed({kAck}), Bytes{kAck});
}

TEST(VirtualRadioFaults, SilentRadioAnswersNothingAndStoresNothing)
{
    VirtualRadio radio(RadioOptions{.faults = {.silent = true}});
    const RadioMemory before = radio.memory();
    Bytes everything = kProgram;
    everything.insert(everything.end(), {0x02, kAck});
    const Bytes data(8, 0x00);
    const Bytes write = WriteCommand(0, data.data());
    everything.insert(everything.end(), write.begin(), write.end());
    EXPECT_TRUE(radio.feed(everything).empty());
    EXPECT_EQ(radio.memory(), before);
    // An empty log shows a silent radio does not even record commands.
    EXPECT_TRUE(radio.log().empty());
}

TEST(VirtualRadioFaults, MissedHandshakesGoUnansweredAndTheNextOneOpensTheSession)
{
    VirtualRadio radio(RadioOptions{.faults = {.missedHandshakes = 2}});
    // With missedHandshakes 2 the first two handshakes go unanswered, and 0x02 between them is
    // ignored because no session is open.
    EXPECT_TRUE(radio.feed(kProgram).empty());
    EXPECT_TRUE(radio.feed({0x02}).empty());  // no session yet
    EXPECT_TRUE(radio.feed(kProgram).empty());
    EXPECT_EQ(radio.feed(kProgram), Bytes{kAck});
    EXPECT_TRUE(radio.inSession());
}

TEST(VirtualRadioFaults, FaultOptions)
{
    struct Case {
        const char* option;
        bool ok;
    };
    // Flags take a bare name, and numbered options take name=N. split alone is accepted, and the
    // later check shows it means 5; split=0 is refused. no-reply and miss-handshakes need a
    // number, trailing characters after a number fail, flags refuse a value, and unknown or empty
    // names fail.
    const Case cases[] = {{"stray-byte", true},
                          {"split", true},
                          {"split=2", true},
                          {"no-reply=0", true},
                          {"nak=45", true},
                          {"no-ident", true},
                          {"silent", true},
                          {"wrong-ident", true},
                          {"split=0", false},
                          {"no-reply", false},
                          {"nak=-1", false},
                          {"nak=x", false},
                          {"nak=3x", false},
                          {"silent=1", false},
                          {"noise", false},
                          {"", false},
                          {"miss-handshakes=1", true},
                          {"miss-handshakes", false}};
    for (const Case& c : cases) {
        RadioFaults faults;
        std::string ident = "LMZR", error;
        EXPECT_EQ(ApplyFaultOption(c.option, faults, ident, &error), c.ok) << c.option;
        // The error text is set exactly when the option is refused.
        EXPECT_EQ(error.empty(), c.ok) << c.option;
    }

    RadioFaults faults;
    std::string ident = "LMZR";
    ASSERT_TRUE(ApplyFaultOption("nak=7", faults, ident, nullptr));
    ASSERT_TRUE(ApplyFaultOption("split", faults, ident, nullptr));
    ASSERT_TRUE(ApplyFaultOption("wrong-ident", faults, ident, nullptr));
    EXPECT_EQ(faults.nakAtBlock, 7);
    EXPECT_EQ(faults.splitPieceSize, 5u);
    // Options add up in one RadioFaults; noReplyAtBlock tests false, as nothing set it.
    EXPECT_FALSE(faults.noReplyAtBlock);
    // wrong-ident changes the ident string rather than a fault field.
    EXPECT_EQ(ident, "XXXX");
}

}  // namespace
}  // namespace rk::sim
