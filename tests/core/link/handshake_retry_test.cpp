// A handshake the radio dropped goes again: after a stall of the program between two of its
// bytes (the radio's receive timeout throws the broken handshake away) and after a handshake the
// radio did not answer at all. A radio that never answers still ends in ComError.

#include <gtest/gtest.h>

#include <ostream>

#include "link_rig.h"

namespace rk::test {
namespace {

using Kind = TestRadio::Kind;

constexpr std::uint8_t FirstHandshakeByte = link::Handshake[0];

// The handshake bytes sent before the ident request (all of them when none went out).
std::size_t HandshakeBytesSent(const FakePort& port)
{
    std::size_t n = 0;
    while (n < port.sent.size() && port.sent[n].bytes != Bytes({link::IdentRequest}))
        ++n;
    return n;
}

// When each handshake began ("P" went out).
std::vector<std::int64_t> HandshakeStarts(const FakePort& port)
{
    std::vector<std::int64_t> starts;
    for (std::size_t i = 0; i < HandshakeBytesSent(port); ++i)
        if (port.sent[i].bytes == Bytes({FirstHandshakeByte}))
            starts.push_back(port.sent[i].time);
    return starts;
}

struct LateByte {
    const char* name;
    std::size_t after;  // the program stops just after this many handshake bytes
    int lateMs;         // the next byte goes out this much later than planned
    std::size_t bytesSent;
};

void PrintTo(const LateByte& c, std::ostream* os)
{
    *os << c.name;
}

class LateHandshakeByte : public ::testing::TestWithParam<LateByte> {};

TEST_P(LateHandshakeByte, TheReadSucceeds)
{
    const LateByte& c = GetParam();
    ReadRig r;
    r.stallAfterWrite(c.after, c.lateMs + link::HandshakePauseMs);
    r.openAndOk();
    r.run();

    EXPECT_EQ(r.listener.messages, std::vector<Msg>{Msg::ReadOk});
    EXPECT_TRUE(r.session->succeeded());
    EXPECT_EQ(ImageRange(r.all, 16, 368), r.radio.memory);
    // The radio took one whole handshake: a broken one was never finished.
    EXPECT_EQ(r.radio.count(Kind::Handshake), 1);
    EXPECT_EQ(HandshakeBytesSent(r.port), c.bytesSent);
    const auto starts = HandshakeStarts(r.port);
    if (starts.size() == 2) {
        // Given up at once, without waiting for HeadTime, and sent again only once the line had
        // been quiet longer than the radio's receive timeout.
        EXPECT_LT(starts[1] - starts[0], link::HeadTimeMs);
        EXPECT_GE(starts[1] - r.port.sent[c.after - 1].time, link::QuietGapMs);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LateHandshakeByte,
                         ::testing::Values(LateByte{"By2ms", 1, 2, 7}, LateByte{"By99ms", 1, 99, 1 + 7},
                                           LateByte{"By101ms", 1, 101, 1 + 7},
                                           LateByte{"By300ms", 1, 300, 1 + 7},
                                           LateByte{"By101msAfterTheFifthByte", 5, 101, 5 + 7}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The radio misses the first handshake (or the first two) and answers the next one, in every
// session that begins with a handshake.
template <class Rig> void ExpectSuccessAfterMissedHandshakes(int missed)
{
    Rig r;
    r.radio.tamper = [missed](const TestRadio::Request& q, std::vector<std::uint8_t>& reply) {
        if (q.kind == Kind::Handshake && q.index < missed)
            reply.clear();
    };
    r.openAndOk();
    r.run();
    EXPECT_EQ(r.listener.outcome, LinkOutcome::Success);
    EXPECT_EQ(r.radio.count(Kind::Handshake), missed + 1);
    EXPECT_EQ(HandshakeBytesSent(r.port), (missed + 1) * link::Handshake.size());
}

TEST(HandshakeRetry, ARadioThatMissedTheFirstHandshakesAnswersALaterOne)
{
    for (int missed : {1, link::HandshakeTries - 1}) {
        SCOPED_TRACE(missed);
        ExpectSuccessAfterMissedHandshakes<ReadRig>(missed);
        ExpectSuccessAfterMissedHandshakes<WriteRig>(missed);
        ExpectSuccessAfterMissedHandshakes<DetectRig>(missed);
    }
}

// The radio never saw a handshake the program broke off: that is no try of the radio's. It may
// still miss the next two.
TEST(HandshakeRetry, AHandshakeBrokenByAStallIsNoTry)
{
    ReadRig r;
    r.radio.tamper = [](const TestRadio::Request& q, std::vector<std::uint8_t>& reply) {
        if (q.kind == Kind::Handshake && q.index < link::HandshakeTries - 1)
            reply.clear();
    };
    r.stallAfterWrite(1, 100 + link::HandshakePauseMs);
    r.openAndOk();
    r.run();
    EXPECT_TRUE(r.session->succeeded());
    EXPECT_EQ(r.radio.count(Kind::Handshake), link::HandshakeTries);
    EXPECT_EQ(HandshakeBytesSent(r.port), 1 + link::HandshakeTries * link::Handshake.size());
}

template <class Rig> void ExpectComErrorFromASilentRadio()
{
    Rig r;
    const auto memory = r.radio.memory;
    r.radio.tamper = [](const TestRadio::Request&, std::vector<std::uint8_t>& reply) { reply.clear(); };
    r.create();
    r.session->open();
    r.clock.advance(link::SettleDelayMs);
    const std::int64_t okAt = r.clock.now();
    r.session->ok();
    r.run();

    EXPECT_EQ(r.listener.outcome, LinkOutcome::ComError);
    EXPECT_EQ(r.listener.messages, std::vector<Msg>{Msg::ComError});
    EXPECT_LE(r.listener.timeOf("finished ComError") - okAt, 8000);
    // Nothing but the handshakes went out.
    EXPECT_EQ(r.radio.count(Kind::Handshake), link::HandshakeTries);
    EXPECT_EQ(r.port.sent.size(), link::HandshakeTries * link::Handshake.size());
    EXPECT_EQ(r.radio.memory, memory);
}

TEST(HandshakeRetry, ARadioThatNeverAnswersEndsInComError)
{
    ExpectComErrorFromASilentRadio<ReadRig>();
    ExpectComErrorFromASilentRadio<WriteRig>();
    ExpectComErrorFromASilentRadio<DetectRig>();
}

// Any answer at all to the handshake is the radio's: a wrong one is not met with another
// handshake.
TEST(HandshakeRetry, AWrongAnswerIsNotRetried)
{
    ReadRig r;
    r.radio.tamper = [](const TestRadio::Request& q, std::vector<std::uint8_t>& reply) {
        if (q.kind == Kind::Handshake)
            reply = {0x15};
    };
    r.openAndOk();
    r.run();
    EXPECT_EQ(r.radio.count(Kind::Handshake), 1);
    EXPECT_EQ(r.listener.messages, std::vector<Msg>{Msg::ComError});
}

// The program was stopped while the radio's answer came in: when it runs again, the guard's
// expiry and the data notification are both due. The answer counts.
TEST(HandshakeRetry, AnAnswerWaitingWhenHeadTimeIsHandledCounts)
{
    ReadRig r;
    r.create();
    // The notification of the answer is lost; only the bytes wait in the port.
    r.radio.notify = nullptr;
    r.session->open();
    r.clock.advance(link::SettleDelayMs);
    r.session->ok();
    r.clock.advance(link::StartDelayMs + link::SettleDelayMs + link::HeadTimeMs + 1);
    r.radio.notify = [&r](int n) { r.session->onDataAvailable(n); };
    r.run();
    EXPECT_EQ(r.radio.count(Kind::Handshake), 1);
    EXPECT_TRUE(r.session->succeeded());
}

}  // namespace
}  // namespace rk::test
