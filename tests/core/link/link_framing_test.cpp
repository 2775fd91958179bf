// Reply collection, WaitSent and Cancel, shared by the read and the write.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "link_rig.h"

namespace rk::test {
namespace {

using Kind = TestRadio::Kind;

// One handshake answer, delivered by the test radio in pieces of pieceSize bytes, and whether the
// read must accept it.
struct HandshakeCase {
    std::vector<std::uint8_t> answer;
    int pieceSize;
    bool accepted;
};

void PrintTo(const HandshakeCase& c, std::ostream* os)
{
    *os << c.answer.size() << " bytes in pieces of " << c.pieceSize;
}

class HandshakeAnswers : public ::testing::TestWithParam<HandshakeCase> {};

TEST_P(HandshakeAnswers, AckCountsAsFirstOrSecondByteOnly)
{
    const HandshakeCase& c = GetParam();
    ReadRig r;
    r.radio.pieceSize = c.pieceSize;
    // Every handshake request, retries included, gets the same answer.
    r.radio.tamper = [&c](const TestRadio::Request& q, std::vector<std::uint8_t>& reply) {
        if (q.kind == Kind::Handshake)
            reply = c.answer;
    };
    r.openAndOk();
    r.run();
    // An accepted answer leads to exactly one ident request; a refused one leads to none.
    EXPECT_EQ(r.radio.count(Kind::IdentRequest), c.accepted ? 1 : 0);
    EXPECT_EQ(r.session->succeeded(), c.accepted);
}

// The 0x06 byte is accepted as the first byte or after a single 0x15, with pieceSize 0 or 1; after
// two 0x15 bytes, or with 0x15 alone, the handshake fails.
INSTANTIATE_TEST_SUITE_P(
    Table, HandshakeAnswers,
    ::testing::Values(HandshakeCase{{0x06}, 0, true}, HandshakeCase{{0x15, 0x06}, 0, true},
                      HandshakeCase{{0x15, 0x06}, 1, true}, HandshakeCase{{0x15, 0x15, 0x06}, 0, false},
                      HandshakeCase{{0x15, 0x15, 0x06}, 1, false}, HandshakeCase{{0x15}, 0, false}));

TEST(LinkFraming, RepliesInPiecesAreHandledOnceComplete)
{
    // Piece sizes of 1, 5 and 11 split replies at different points; each read must still succeed
    // with the image range 16 to 368 equal to the radio's memory.
    for (int piece : {1, 5, 11}) {
        ReadRig r;
        r.radio.pieceSize = piece;
        r.openAndOk();
        r.run();
        EXPECT_TRUE(r.session->succeeded()) << piece;
        EXPECT_EQ(ImageRange(r.all, 16, 368), r.radio.memory) << piece;
    }
    // The write is checked only with one-byte pieces, by its success message.
    WriteRig w;
    w.radio.pieceSize = 1;
    w.openAndOk();
    w.run();
    EXPECT_EQ(w.listener.messages, std::vector<Msg>{Msg::WriteOk});
}

TEST(LinkFraming, ANotificationCountAboveTheBytesThereInventsNoBytes)
{
    ReadRig r;
    // Eleven bytes of a block reply arrive, announced as twelve: the reply is not complete.
    r.radio.tamper = [&r](const TestRadio::Request& q, std::vector<std::uint8_t>& reply) {
        // Only the reply for the block at address 16 is cut; eleven of its bytes are delivered by
        // hand 10 ms later, and the normal reply is cleared so it never arrives.
        if (q.kind == Kind::Read && q.address == 16) {
            reply.resize(11);
            // part copies the cut reply now, because reply is cleared right after.
            r.clock.at(10, [&r, part = reply] {
                r.port.receive(part);
                r.session->onDataAvailable(12);
            });
            reply.clear();
        }
    };
    r.openAndOk();
    r.run();
    // The read sends three block requests in all and ends in ComError 450 ms after its last send.
    EXPECT_EQ(r.radio.count(Kind::Read), 3);
    EXPECT_EQ(r.listener.messages, std::vector<Msg>{Msg::ComError});
    EXPECT_EQ(r.messageTime(), r.lastSent().time + 450);
}

TEST(LinkFraming, BytesBeyondTheBufferAreDroppedUntilTheNextSend)
{
    ReadRig r;
    // 49 bytes of noise answer the ident request; a proper ident block that follows finds the
    // buffer full and is not handled.
    r.radio.tamper = [&r](const TestRadio::Request& q, std::vector<std::uint8_t>& reply) {
        // Only the reply to the ident request is replaced.
        if (q.kind != Kind::IdentRequest)
            return;
        std::vector<std::uint8_t> good = reply;
        // 49 zero bytes arrive first, and the real ident block follows 30 ms later.
        reply.assign(49, 0x00);
        r.clock.at(30, [&r, good] {
            r.port.receive(good);
            r.session->onDataAvailable(static_cast<int>(good.size()));
        });
    };
    r.openAndOk();
    r.run();
    // Eight sends are the seven handshake bytes and the ident request, and nothing follows, so the
    // noise is not met with a retry.
    EXPECT_EQ(r.port.sent.size(), 8u);
    EXPECT_EQ(r.listener.messages, std::vector<Msg>{Msg::ComError});
}

struct WaitSentCase {
    bool write;
    int stuckWait;  // ms WaitSent waits for an output buffer that never empties
};

void PrintTo(const WaitSentCase& c, std::ostream* os)
{
    *os << (c.write ? "write" : "read");
}

class WaitSent : public ::testing::TestWithParam<WaitSentCase> {};

TEST_P(WaitSent, GuardStartsWhenTheBufferIsEmptyOrAfterTheLastPoll)
{
    const WaitSentCase& c = GetParam();
    auto check = [&c](auto& r) {
        // The ident request stays in the output buffer: HeadTime starts only after WaitSent.
        r.radio.tamper = [](const TestRadio::Request& q, std::vector<std::uint8_t>& reply) {
            if (q.kind == Kind::IdentRequest)
                reply.clear();
        };
        // The backlog stays at 1 while the eighth send, the ident request, is the last one, so
        // WaitSent polls until it gives up.
        r.port.txBacklog = [&r] { return r.port.sent.size() == 8 ? 1 : 0; };
        r.openAndOk();
        r.run();
        // The message comes after the last send by the stuck wait of WaitSent plus the same fixed
        // 3000 ms that the next test expects.
        EXPECT_EQ(r.messageTime() - r.lastSent().time, c.stuckWait + 500 + 2500);
    };
    if (c.write) {
        WriteRig r;
        check(r);
    } else {
        ReadRig r;
        check(r);
    }
}

// The stuck waits are 51 * 20 = 1020 ms for the read and 101 * 50 = 5050 ms for the write.
INSTANTIATE_TEST_SUITE_P(Table, WaitSent,
                         ::testing::Values(WaitSentCase{false, 51 * 20}, WaitSentCase{true, 101 * 50}));

TEST(LinkFraming, WaitSentPollsUntilTheBufferIsEmpty)
{
    ReadRig r;
    int polls = 0;
    // Polls 0 to 2 see a backlog and the fourth sees an empty buffer, so WaitSent adds 3 * 20 = 60
    // ms before the guard starts.
    r.port.txBacklog = [&] { return r.port.sent.size() == 8 && polls++ < 3 ? 1 : 0; };
    r.radio.tamper = [](const TestRadio::Request& q, std::vector<std::uint8_t>& reply) {
        if (q.kind == Kind::IdentRequest)
            reply.clear();
    };
    r.openAndOk();
    r.run();
    EXPECT_EQ(r.messageTime() - r.lastSent().time, 3 * 20 + 500 + 2500);
}

// ---- Cancel ----

struct CancelCase {
    const char* name;
    bool pressOk;
    std::function<void(ReadRig&)> setup;
    std::function<bool(const ReadRig&)> when;  // close right after the event that makes this true
};

void PrintTo(const CancelCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadCancel : public ::testing::TestWithParam<CancelCase> {};

// True when the most recent send is exactly these bytes.
bool LastSentIs(const ReadRig& r, std::vector<std::uint8_t> bytes)
{
    return !r.port.sent.empty() && r.port.sent.back().bytes == bytes;
}

TEST_P(ReadCancel, NothingMoreHappensAndTheImageIsUnchanged)
{
    const CancelCase& c = GetParam();
    ReadRig r;
    if (c.setup)
        c.setup(r);
    // A snapshot of the image taken before the session exists, compared again after the cancel.
    const std::string before = Describe(r.all);
    r.create();
    std::size_t sentAtClose = 0, eventsAtClose = 0;
    bool closed = false;
    // afterEach runs after every clock event; the first time the case's condition holds, the
    // session is closed and the counts of sends and events are noted.
    r.clock.afterEach = [&] {
        if (!closed && c.when(r)) {
            closed = true;
            r.session->close();
            sentAtClose = r.port.sent.size();
            eventsAtClose = r.listener.events.size();
        }
    };
    for (int t = 10; t < 5000; t += 10)
        r.clock.at(t, [] {});  // ticks, so time-based conditions are seen
    r.session->open();
    // Cases that cancel before Ok never press it; the others wait out the settle delay first.
    if (c.pressOk) {
        r.clock.advance(link::SettleDelayMs);
        r.session->ok();
    }
    r.clock.runUntilIdle();
    ASSERT_TRUE(closed);
    // 20 s of further time lets any leftover timer fire, which must change nothing.
    r.clock.advance(20000);

    // After the close there must be no send and no event, never the end byte 0x45, a closed port,
    // no guard timer running, no success and an untouched image.
    EXPECT_EQ(r.port.sent.size(), sentAtClose);
    EXPECT_EQ(r.listener.events.size(), eventsAtClose);
    EXPECT_FALSE(r.sentAny(0x45));
    EXPECT_FALSE(r.port.isOpen);
    for (LinkTimer id : {LinkTimer::HeadTime, LinkTimer::TryTime, LinkTimer::ReTime, LinkTimer::CloseTime})
        EXPECT_FALSE(r.clock.timerRunning(id));
    EXPECT_FALSE(r.session->succeeded());
    EXPECT_EQ(Describe(r.all), before);
    // Events after the close are ignored too.
    r.session->ok();
    r.session->onLineError();
    // Bytes that arrive later, and their notification, must not be handled.
    r.port.receive(Bytes({0x06}));
    r.session->onDataAvailable(1);
    r.clock.advance(5000);
    EXPECT_EQ(r.port.sent.size(), sentAtClose);
}

// The first two cases close before Ok, at 20 ms and 100 ms. BeforeTheIdentRequest waits until the
// handshake answer has been delivered and the ident request is not yet sent. The data cases match
// a block read request.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadCancel,
    ::testing::Values(
        CancelCase{"WhileThePortOpens", false, nullptr, [](const ReadRig& r) { return r.clock.now() >= 20; }},
        CancelCase{"IdleAfterOpening", false, nullptr, [](const ReadRig& r) { return r.clock.now() >= 100; }},
        CancelCase{"InThePauseAfterOk", true, nullptr, [](const ReadRig& r) { return r.clock.now() >= 200; }},
        CancelCase{"BetweenHandshakeBytes", true, nullptr,
                   [](const ReadRig& r) { return r.port.sent.size() == 3; }},
        CancelCase{"AwaitingTheHandshakeAnswer", true, nullptr,
                   [](const ReadRig& r) { return r.port.sent.size() == 7; }},
        CancelCase{
            "BeforeTheIdentRequest", true, nullptr,
            [](const ReadRig& r) { return r.radio.deliveries.size() == 1 && r.port.sent.size() == 7; }},
        CancelCase{"AwaitingTheIdent", true, nullptr,
                   [](const ReadRig& r) { return r.port.sent.size() == 8; }},
        CancelCase{"InTheDataPhase", true, nullptr,
                   [](const ReadRig& r) {
                       // The request for the block at address 80, in the middle of the data phase.
                       return LastSentIs(r, Bytes({0x52, 0, 80, 8}));
                   }},
        CancelCase{"InTheLastBlock", true, nullptr,
                   [](const ReadRig& r) {
                       // High byte 1 and low byte 0x68 give 1 * 256 + 104 = 360, the address of
                       // the last block.
                       return LastSentIs(r, Bytes({0x52, 1, 0x68, 8}));
                   }},
        CancelCase{"WhileWaitingForTheOutputBuffer", true,
                   [](ReadRig& r) { r.port.txBacklog = [] { return 1; }; },
                   [](const ReadRig& r) { return r.port.sent.size() == 8; }},
        CancelCase{"WhileComErrorIsDelayed", true,
                   [](ReadRig& r) {
                       // The radio never answers a handshake; by 1500 ms the ComError message is
                       // still being held back.
                       r.radio.tamper = [](const TestRadio::Request& q, std::vector<std::uint8_t>& reply) {
                           if (q.kind == Kind::Handshake)
                               reply.clear();
                       };
                   },
                   [](const ReadRig& r) { return r.clock.now() >= 1500; }},
        CancelCase{"WhileTheRestartIsPending", true, [](ReadRig& r) { r.lineErrorAt(Kind::Read, 80); },
                   [](const ReadRig& r) {
                       // The line error at the block at 80 makes the read flush and start again;
                       // requiring more than 20 sends rules out any earlier flushOut.
                       return !r.port.calls.empty() && r.port.calls.back() == "flushOut" &&
                           r.port.sent.size() > 20;
                   }}),
    [](const ::testing::TestParamInfo<CancelCase>& testCase) { return testCase.param.name; });

TEST(WriteCancel, NothingMoreIsSentInAnyPhase)
{
    struct Case {
        const char* name;
        const char* ident;
        std::function<bool(const WriteRig&)> when;
    };
    // ABCD is an ident the write does not know, which raises the Modforce question that the third
    // case closes during.
    const Case cases[] = {
        {"InThePauseAfterOk", "LMZR", [](const WriteRig& w) { return w.clock.now() >= 300; }},
        {"AwaitingTheHandshakeAnswer", "LMZR", [](const WriteRig& w) { return w.port.sent.size() == 7; }},
        {"WhileModforceIsAsked", "ABCD", [](const WriteRig& w) { return w.session->awaitingAnswer(); }},
        {"InTheDataPhase", "LMZR", [](const WriteRig& w) { return w.radio.count(Kind::Write) == 20; }},
    };
    for (const Case& c : cases) {
        WriteRig r;
        r.radio.ident = c.ident;
        r.create();
        bool closed = false;
        std::size_t sentAtClose = 0;
        r.clock.afterEach = [&] {
            if (!closed && c.when(r)) {
                closed = true;
                r.session->close();
                sentAtClose = r.port.sent.size();
            }
        };
        for (int t = 10; t < 2000; t += 10)
            r.clock.at(t, [] {});
        r.openAndOk();
        r.run();
        ASSERT_TRUE(closed) << c.name;
        // A late yes to that question must not restart anything.
        r.session->answerModforce(true);
        r.clock.advance(20000);
        EXPECT_EQ(r.port.sent.size(), sentAtClose) << c.name;
        EXPECT_FALSE(r.sentAny(0x45)) << c.name;
        EXPECT_FALSE(r.port.isOpen) << c.name;
        EXPECT_TRUE(r.listener.messages.empty()) << c.name;
    }
}

TEST(LinkSession, StepsPendingWhenTheSessionIsDestroyedDoNothing)
{
    ReadRig r;
    r.openAndOk();
    r.clock.advance(100);  // inside the start pause
    // Destroys the session while its start pause is still pending.
    r.session.reset();
    // With the clock's timer hook cleared, runUntilIdle still runs the steps the session had
    // queued; they must neither send nor reopen the port.
    r.clock.onTimer = nullptr;
    r.clock.runUntilIdle();
    EXPECT_TRUE(r.port.sent.empty());
    EXPECT_FALSE(r.port.isOpen);
}

}  // namespace
}  // namespace rk::test

namespace rk::test {
namespace {

// A send that fails mid-transfer (the cable pulled, the adapter gone) is a line error: the read
// restarts once, the write reports ComError. Nothing is left waiting without a guard.
TEST(LinkFraming, SendFailureMidTransferIsALineError)
{
    ReadRig r;
    bool failed = false;
    // Fails only the first four-byte send that starts with 0x52 and has 80 as its third byte, so
    // the retried request gets through.
    r.port.writeFails = [&failed](std::span<const std::uint8_t> b) {
        if (failed || b.size() != 4 || b[0] != 0x52 || b[2] != 80)
            return false;
        // The assignment records the failure and returns true in one step.
        return failed = true;
    };
    r.openAndOk();
    r.run();
    // Two handshakes show that the line error made the read start over once before it succeeded.
    EXPECT_EQ(r.radio.count(TestRadio::Kind::Handshake), 2);
    EXPECT_TRUE(r.session->succeeded());

    WriteRig w;
    // Every 12-byte send with 80 as its third byte fails, retries included.
    w.port.writeFails = [](std::span<const std::uint8_t> b) { return b.size() == 12 && b[2] == 80; };
    w.openAndOk();
    w.run();
    EXPECT_EQ(w.listener.messages, std::vector<Msg>{Msg::ComError});
    EXPECT_EQ(w.listener.outcome, LinkOutcome::ComError);
    // No TryTime guard is left running after the error.
    EXPECT_FALSE(w.clock.timerRunning(LinkTimer::TryTime));
}

}  // namespace
}  // namespace rk::test
