// The program itself stopped during a transfer (Ctrl+C on the command line): once the radio has
// answered the handshake it gets the end byte and leaves programming mode; then the port closes
// and nothing more happens. Before that answer nothing is sent.

#include <gtest/gtest.h>

#include "tests/core/link/link_rig.h"

namespace rk::test {
namespace {

struct InterruptCase {
    const char* name;
    bool write;
    // Interrupt right after the event that makes this true (the bytes sent so far).
    std::function<bool(const std::vector<FakePort::Sent>&)> when;
    bool endByte;
};

void PrintTo(const InterruptCase& c, std::ostream* os)
{
    *os << c.name;
}

bool LastIs(const std::vector<FakePort::Sent>& sent, std::vector<std::uint8_t> bytes)
{
    return !sent.empty() && sent.back().bytes == bytes;
}

template <class Rig> void Check(const InterruptCase& c)
{
    Rig r;
    r.create();
    bool interrupted = false, closed = false;
    std::size_t sentBefore = 0, eventsBefore = 0;
    r.clock.afterEach = [&] {
        if (!interrupted && c.when(r.port.sent)) {
            interrupted = true;
            sentBefore = r.port.sent.size();
            eventsBefore = r.listener.events.size();
            r.session->interrupt([&] { closed = true; });
        }
    };
    r.openAndOk();
    r.clock.runUntilIdle();
    r.clock.advance(20000);
    ASSERT_TRUE(interrupted);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(r.port.isOpen);
    // The end byte alone follows, and no message: the user stopped it, nothing failed.
    const std::vector<FakePort::Sent> after(r.port.sent.begin() + static_cast<std::ptrdiff_t>(sentBefore),
                                            r.port.sent.end());
    if (c.endByte) {
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(after[0].bytes, Bytes({0x45}));
    } else {
        EXPECT_TRUE(after.empty());
    }
    for (std::size_t i = eventsBefore; i < r.listener.events.size(); ++i)
        EXPECT_EQ(r.listener.events[i].text.rfind("message ", 0), std::string::npos)
            << r.listener.events[i].text;
    for (LinkTimer id : {LinkTimer::HeadTime, LinkTimer::TryTime, LinkTimer::ReTime, LinkTimer::CloseTime})
        EXPECT_FALSE(r.clock.timerRunning(id));
}

class Interrupt : public ::testing::TestWithParam<InterruptCase> {};

TEST_P(Interrupt, EndsTheSessionAsTheProtocolAllows)
{
    const InterruptCase& c = GetParam();
    if (c.write)
        Check<WriteRig>(c);
    else
        Check<ReadRig>(c);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Interrupt,
    ::testing::Values(
        InterruptCase{"ReadAwaitingTheHandshakeAnswer", false, [](const auto& s) { return s.size() == 7; },
                      false},
        InterruptCase{"ReadAwaitingTheIdent", false, [](const auto& s) { return s.size() == 8; }, true},
        InterruptCase{"ReadInTheDataPhase", false,
                      [](const auto& s) {
                          return LastIs(s, Bytes({0x52, 0, 80, 8}));
                      },
                      true},
        InterruptCase{"WriteBetweenHandshakeBytes", true, [](const auto& s) { return s.size() == 3; }, false},
        InterruptCase{"WriteInTheDataPhase", true,
                      [](const auto& s) {
                          return !s.empty() && s.back().bytes.size() == 12 && s.back().bytes[2] == 88;
                      },
                      true}),
    [](const ::testing::TestParamInfo<InterruptCase>& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace rk::test
