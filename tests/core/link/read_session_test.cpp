/*
 * Drives a ReadSession through ReadRig's fake port, virtual clock and scripted TestRadio, then
 * checks the bytes sent and their times, the image and model fields stored, and the listener's
 * messages, progress and close. A read sends the seven-byte handshake, sends 0x02 once the radio
 * answers it and 0x06 when the ident block arrives, asks 46 blocks of 8 bytes with an 0x06 after
 * each, and ends with 0x45. The 368 bytes read land at image offset 16. Each test creates the rig,
 * opens, lets the port settle, presses Ok and lets run() play out the clock. Tamper hooks on the
 * radio and port inject silence, wrong bytes, line errors and stray data.
 */
#include <gtest/gtest.h>

#include <functional>

#include "link_rig.h"

namespace rk::test {
namespace {

using Kind = TestRadio::Kind;

// Every send time is pinned to okAt or to the radio's deliveries, so changing any pause in the
// session shifts these numbers.
TEST(ReadSession, FullReadSendsTheProtocolInOrderAndStoresTheImage)
{
    ReadRig r;
    r.radio.memory = SampleMemory(240);  // a VHF radio; its ident is still "LMZR"
    r.radio.memory[292] = 9;             // VOX gain out of range: normalised to 4
    // Kept so the test can check that the read changes only image bytes 16..431 and leaves the
    // rest byte for byte.
    const ImageBytes before = r.all.Image;
    r.create();
    r.session->open();
    // Ok is pressed only after the settle delay. By then the open sequence has run and Ok has been
    // enabled; "open 3" is the port number the session passed to open.
    r.clock.advance(link::SettleDelayMs);
    EXPECT_EQ(r.port.calls, (std::vector<std::string>{"close", "open 3", "flushIn", "flushOut"}));
    EXPECT_TRUE(r.listener.okEnabled);
    const std::int64_t okAt = r.clock.now();
    r.session->ok();
    r.run();

    const auto& s = r.port.sent;
    // 7 handshake bytes, 0x02 and 0x06 around the ident, 46 block requests each followed by 0x06,
    // and the closing 0x45: 102 sends.
    ASSERT_EQ(s.size(), 7u + 2u + 46u * 2u + 1u);
    // 450 ms and then 50 ms pass between Ok and the first handshake byte. The seven bytes go 2 ms
    // apart, so 'P' goes at t0 and 'M' at t0 + 12.
    const std::int64_t t0 = okAt + 450 + 50;
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(s[i].bytes, Bytes({"PROGRAM"[i]})) << i;
        EXPECT_EQ(s[i].time, t0 + 2 * static_cast<std::int64_t>(i)) << i;
    }
    EXPECT_EQ(s[7].bytes, Bytes({0x02}));
    // 0x02 goes 5 ms after the radio's first delivery, its answer to the handshake. 0x06 goes at
    // the moment of the second delivery, the ident block.
    EXPECT_EQ(s[7].time, r.radio.deliveries[0].time + 5);
    EXPECT_EQ(s[8].bytes, Bytes({0x06}));
    EXPECT_EQ(s[8].time, r.radio.deliveries[1].time);
    for (int k = 0; k < 46; ++k) {
        const int a = 8 * k;
        // Block k asks for 8 bytes at address 8k, high byte first. For example, k = 45 gives
        // {0x52, 1, 104, 8}, the last request, covering 360..367.
        EXPECT_EQ(s[9 + 2 * k].bytes, Bytes({0x52, a / 256, a % 256, 8})) << a;
        EXPECT_EQ(s[10 + 2 * k].bytes, Bytes({0x06})) << a;
    }
    EXPECT_EQ(s.back().bytes, Bytes({0x45}));

    // Radio memory maps one to one onto image 16..383, except the out-of-range byte, which the
    // read normalises.
    std::vector<std::uint8_t> expected = r.radio.memory;
    expected[292] = 4;
    EXPECT_EQ(ImageRange(r.all, 16, 368), expected);
    // The 48 image bytes after the radio memory are zeroed by the read, not left as they were.
    EXPECT_EQ(ImageRange(r.all, 384, 48), std::vector<std::uint8_t>(48, 0));
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 16, r.all.Image.begin()));
    EXPECT_TRUE(std::equal(before.begin() + 432, before.end(), r.all.Image.begin() + 432));
    // Model name, band text and band low are taken from the catalogue for the ident and band that
    // were read.
    EXPECT_EQ(r.all.ModelName, "RK-5100(VHF)");
    EXPECT_EQ(r.all.BandText, "150 - 174MHz");
    EXPECT_EQ(r.all.BandLow, 150);
    EXPECT_TRUE(r.all.Modified);
    EXPECT_TRUE(r.session->succeeded());
    EXPECT_EQ(r.session->radioIdent(), "LMZR");

    EXPECT_EQ(r.listener.messages, std::vector<Msg>{Msg::ReadOk});
    // Progress tops out at 44 even though 46 blocks are read.
    EXPECT_EQ(r.listener.progress, 44);
    EXPECT_EQ(r.listener.maximum, 44);
    EXPECT_EQ(r.listener.outcome, LinkOutcome::Success);
    // The dialog closes itself 300 ms after the ReadOk message.
    EXPECT_EQ(r.listener.timeOf("close"), r.listener.timeOf("message ReadOk") + 300);
    EXPECT_FALSE(r.port.isOpen);  // the dialog closed and took the port with it
}

TEST(ReadSession, ProgressAdvancesOncePerBlockAndIsFullBeforeTheEnd)
{
    ReadRig r;
    r.openAndOk();
    r.run();
    std::vector<int> values;
    // Collects only "progress N" events and parses the number after the nine-character prefix.
    for (const auto& e : r.listener.events)
        if (e.text.rfind("progress ", 0) == 0)
            values.push_back(std::stoi(e.text.substr(9)));
    // open, Ok, then one step per block (the last two already at the maximum), then the end.
    ASSERT_EQ(values.size(), 2u + 46u + 1u);
    // Index 0 is the open and index 1 the Ok, so block k lands at 1 + k. Blocks 45 and 46 both
    // report 44.
    for (int k = 1; k <= 46; ++k)
        EXPECT_EQ(values[1 + k], std::min(k, 44));
}

// One row of the failure table: a setup hook that breaks the rig, the single message and outcome
// expected, and the timing and end byte that go with them.
struct ReadFailure {
    const char* name;
    std::function<void(ReadRig&)> setup;
    Msg message;
    LinkOutcome outcome;
    // Whether the dialog closes after the message; when it does, the close comes 300 ms later.
    bool closes;
    int afterLastSend;  // ms from the last byte sent to the message; -1: nothing was sent
    bool endSent;       // 0x45 went out
};

// gtest prints a parameter through PrintTo, so a failing row is shown by its name.
void PrintTo(const ReadFailure& c, std::ostream* os)
{
    *os << c.name;
}

class ReadFailures : public ::testing::TestWithParam<ReadFailure> {};

// Every failure must leave the image, the model fields and Modified exactly as Describe saw them,
// with Ok disabled and no success.
TEST_P(ReadFailures, ReportOnceAndLeaveImageModelAndModifiedUnchanged)
{
    const ReadFailure& c = GetParam();
    ReadRig r;
    c.setup(r);
    // Taken after setup, because some setups, such as PortNameIsNoNumber, change the data
    // themselves.
    const std::string before = Describe(r.all);
    r.openAndOk();
    r.run();

    EXPECT_EQ(r.listener.messages, std::vector<Msg>{c.message});
    EXPECT_EQ(r.listener.outcome, c.outcome);
    EXPECT_EQ(r.listener.has("close"), c.closes);
    if (c.closes) {
        EXPECT_EQ(r.listener.timeOf("close"), r.messageTime() + 300);
    }
    if (c.afterLastSend < 0) {
        EXPECT_TRUE(r.port.sent.empty());
    } else {
        EXPECT_EQ(r.messageTime() - r.lastSent().time, c.afterLastSend);
    }
    EXPECT_EQ(r.sentAny(0x45), c.endSent);
    if (c.endSent) {
        EXPECT_EQ(r.lastSent().bytes, Bytes({0x45}));
    }
    EXPECT_FALSE(r.listener.okEnabled);
    EXPECT_FALSE(r.session->succeeded());
    EXPECT_EQ(Describe(r.all), before);
}

// Builds a tamper hook that empties the radio's reply to one kind of request at one address, so
// that request meets silence. The address defaults to 0, which is what the handshake rows use.
auto SilentTo(Kind kind, int address = 0)
{
    return [kind, address](const TestRadio::Request& q, std::vector<std::uint8_t>& reply) {
        if (q.kind == kind && q.address == address)
            reply.clear();
    };
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadFailures,
    ::testing::Values(
        ReadFailure{"PortCannotBeOpened", [](ReadRig& r) { r.port.openResult = false; }, Msg::LPortError,
                    LinkOutcome::PortError, true, -1, false},
        ReadFailure{"PortNameIsNoNumber", [](ReadRig& r) { r.all.PortName = "COMX"; }, Msg::LPortError,
                    LinkOutcome::PortError, true, -1, false},
        ReadFailure{"HandshakeCannotBeSent",
                    [](ReadRig& r) {
                        // Writing the third handshake byte 'O' fails. The message falls 2 ms after
                        // 'R', when 'O' was due, and the dialog stays open.
                        r.port.writeFails = [](std::span<const std::uint8_t> b) { return b[0] == 'O'; };
                    },
                    Msg::LPortError, LinkOutcome::PortError, false, 2, false},
        // HeadTime starts just before "P"; the last byte "M" goes 12 ms later.
        ReadFailure{"NoAnswerToTheHandshake", [](ReadRig& r) { r.radio.tamper = SilentTo(Kind::Handshake); },
                    Msg::ComError, LinkOutcome::ComError, true, 500 - 12 + 2500, false},
        ReadFailure{"IncompleteIdentBlock",
                    [](ReadRig& r) {
                        // The ident reply is cut to 15 bytes. Counted from the 0x02, the ComError
                        // comes after HeadTime (500 ms) plus the dialog's 2500 ms.
                        r.radio.tamper = [](const TestRadio::Request& q, std::vector<std::uint8_t>& reply) {
                            if (q.kind == Kind::IdentRequest)
                                reply.resize(15);
                        };
                    },
                    Msg::ComError, LinkOutcome::ComError, true, 500 + 2500, false},
        ReadFailure{"IdentNotInTheCatalogue", [](ReadRig& r) { r.radio.ident = "ABCD"; }, Msg::ModError,
                    LinkOutcome::ModelError, false, 0, true},
        ReadFailure{"NoBlockReply", [](ReadRig& r) { r.radio.tamper = SilentTo(Kind::Read, 80); },
                    Msg::ComError, LinkOutcome::ComError, true, 450, false},
        ReadFailure{"WrongAcknowledgement",
                    [](ReadRig& r) {
                        // The Ack request with index 20 is answered 0x15 instead of 0x06. The
                        // ComError follows 450 ms after the last send, as with a silent block.
                        r.radio.tamper = [](const TestRadio::Request& q, std::vector<std::uint8_t>& reply) {
                            if (q.kind == Kind::Ack && q.index == 20)
                                reply = {0x15};
                        };
                    },
                    Msg::ComError, LinkOutcome::ComError, true, 450, false},
        ReadFailure{"MoreThan48BytesAreDroppedAndNeverHandled",
                    [](ReadRig& r) {
                        // The reply to the block at address 40 is padded to 49 bytes. The session
                        // takes none of it, so it times out 450 ms after the last send.
                        r.radio.tamper = [](const TestRadio::Request& q, std::vector<std::uint8_t>& reply) {
                            if (q.kind == Kind::Read && q.address == 40)
                                reply.resize(49, 0x11);
                        };
                    },
                    Msg::ComError, LinkOutcome::ComError, true, 450, false},
        // The band of the radio's memory is one no model offers: the image is not taken.
        ReadFailure{"BandNoModelOffers", [](ReadRig& r) { r.radio.memory[325] = 253; }, Msg::ModError,
                    LinkOutcome::ModelError, false, 0, true}),
    [](const ::testing::TestParamInfo<ReadFailure>& testCase) { return testCase.param.name; });

// A refused ident leaves state() at 0. Later bytes must neither rerun the ident check nor send
// anything.
TEST(ReadSession, UnknownIdentLeavesTheDialogIdleWhateverArrivesLater)
{
    ReadRig r;
    r.radio.ident = "ABCD";
    r.openAndOk();
    r.run();
    const std::size_t sent = r.port.sent.size();
    EXPECT_EQ(r.session->state(), 0);
    // Stray bytes after the refusal must not run the check (and send 0x45) again.
    r.port.receive(Bytes({1, 2, 3, 4, 5, 6, 7, 8}));
    // The bytes are first put in the port's buffer and then announced, in the same order the
    // radio's notify hook uses.
    r.session->onDataAvailable(8);
    r.run();
    EXPECT_EQ(r.port.sent.size(), sent);
    EXPECT_EQ(r.listener.messages, std::vector<Msg>{Msg::ModError});
}

// The read-back after a write to a radio the user accepted (the Modforce question) takes that
// radio's ident, and only that one.
TEST(ReadSession, AnAcceptedIdentIsReadLikeAKnownOne)
{
    // Only the accepted ident that equals the radio's "ABCD" lets the read through; the other two
    // accepted values end in ModError.
    for (const std::string accepted : {"ABCD", "ABCE", ""}) {
        SCOPED_TRACE("accepted \"" + accepted + "\"");
        ReadRig r;
        r.radio.ident = "ABCD";
        r.create();
        // acceptIdent is called before open and Ok, so it is already in place when the ident
        // arrives.
        r.session->acceptIdent(accepted);
        r.openAndOk();
        r.run();
        const bool read = accepted == "ABCD";
        EXPECT_EQ(r.session->succeeded(), read);
        EXPECT_EQ(r.listener.messages, std::vector<Msg>{read ? Msg::ReadOk : Msg::ModError});
    }
}

TEST(ReadSession, FirstLineErrorRestartsTheReadWithoutAMessage)
{
    ReadRig r;
    r.lineErrorAt(Kind::Read, 80);
    r.openAndOk();
    r.run();

    // Two handshakes show the restart. The image still matches the radio in full, so the restarted
    // read filled every block.
    EXPECT_EQ(r.radio.count(Kind::Handshake), 2);
    EXPECT_EQ(r.listener.messages, std::vector<Msg>{Msg::ReadOk});
    EXPECT_TRUE(r.session->succeeded());
    EXPECT_EQ(ImageRange(r.all, 16, 368), r.radio.memory);
    // The line error flushes both buffers; ReTime (500 ms) then the start pauses (450 + 50).
    std::int64_t readAt = 0;
    // Only the first request for the block at 80 counts, because the restarted read sends the same
    // request again later.
    for (const auto& s : r.port.sent)
        if (s.bytes == Bytes({0x52, 0, 80, 8}) && readAt == 0)
            readAt = s.time;
    const std::int64_t lineErrorAt = readAt + 5;
    std::int64_t secondHandshake = -1;
    int handshakes = 0;
    for (const auto& s : r.port.sent)
        if (s.bytes == Bytes({'P'}) && ++handshakes == 2)
            secondHandshake = s.time;
    // Worked through: request at readAt, line error at readAt + 5, ReTime ends at readAt + 505,
    // then 450 + 50 ms to the second 'P' at readAt + 1005.
    EXPECT_EQ(secondHandshake, lineErrorAt + 500 + 450 + 50);
}

// Closing the dialog leaves no timer behind in the binding, also one whose expiry reached the
// session before the binding had stopped it.
TEST(ReadSession, CloseStopsEveryTimerOfTheBinding)
{
    ReadRig r;
    r.create();
    r.session->open();
    r.clock.advance(link::SettleDelayMs);
    r.session->onLineError();  // the restart timer starts
    ASSERT_TRUE(r.clock.timerRunning(LinkTimer::ReTime));
    r.session->onTimer(LinkTimer::ReTime);  // an early expiry: the restart runs now
    // Closing after the restart has begun must stop ReTime and every timer the restart started.
    r.session->close();
    // Checks every LinkTimer by its index, from 0 up to LinkTimerCount.
    for (int t = 0; t < LinkTimerCount; ++t)
        EXPECT_FALSE(r.clock.timerRunning(static_cast<LinkTimer>(t))) << "timer " << t;
}

TEST(ReadSession, SecondLineErrorEndsWithComError)
{
    ReadRig r;
    // A line error in both attempts.
    r.radio.tamper = [&r](const TestRadio::Request& q, std::vector<std::uint8_t>& reply) {
        if (q.kind == Kind::Read && q.address == 80) {
            reply.clear();
            r.clock.at(5, [&r] { r.session->onLineError(); });
        }
    };
    const std::string before = Describe(r.all);
    r.openAndOk();
    r.run();

    EXPECT_EQ(r.radio.count(Kind::Handshake), 2);
    EXPECT_EQ(r.listener.messages, std::vector<Msg>{Msg::ComError});
    // The second line error comes at last send + 5, the ComError 450 ms after that, and the close
    // 300 ms after the message.
    EXPECT_EQ(r.messageTime(), r.lastSent().time + 5 + 450);
    EXPECT_EQ(r.listener.timeOf("close"), r.messageTime() + 300);
    EXPECT_EQ(Describe(r.all), before);
}

TEST(ReadSession, RestartedHandshakeIsNotAcceptedFromAnOlderReply)
{
    ReadRig r;
    // The first block reply carries 0x06 at its second byte; a line error follows. After the
    // restart the radio answers the handshake with one wrong byte: that is no acceptance.
    r.radio.tamper = [&r](const TestRadio::Request& q, std::vector<std::uint8_t>& reply) {
        // Plants a stale 0x06 as the second byte of the first block's data.
        if (q.kind == Kind::Read && q.address == 0)
            reply[1] = 0x06;
        if (q.kind == Kind::Read && q.address == 8) {
            reply.clear();
            r.clock.at(5, [&r] { r.session->onLineError(); });
        }
        // Every handshake after the first (index > 0) is answered 0x15.
        if (q.kind == Kind::Handshake && q.index > 0)
            reply = {0x15};
    };
    r.openAndOk();
    r.run();
    EXPECT_EQ(r.radio.count(Kind::Handshake), 2);
    // A single ident request proves the session asked nothing after the restart, so the old 0x06
    // was not taken as acceptance of the new handshake.
    EXPECT_EQ(r.radio.count(Kind::IdentRequest), 1);
    EXPECT_EQ(r.listener.messages, std::vector<Msg>{Msg::ComError});
}

// Closing from inside the ReadOk box drops the read: the data stay as Describe saw them and
// succeeded() is false.
TEST(ReadSession, CancelWhileReadOkIsShownStoresNothing)
{
    ReadRig r;
    const std::string before = Describe(r.all);
    r.listener.onMessage = [&r](Msg id) {
        if (id == Msg::ReadOk)
            r.session->close();
    };
    r.openAndOk();
    r.run();
    EXPECT_EQ(r.listener.messages, std::vector<Msg>{Msg::ReadOk});
    EXPECT_FALSE(r.session->succeeded());
    EXPECT_EQ(Describe(r.all), before);
    // No "close" event is recorded, because the test closed the session itself inside the message
    // callback.
    EXPECT_FALSE(r.listener.has("close"));
}

TEST(ReadSession, LineErrorWhileReadOkIsShownDoesNotUndoTheRead)
{
    ReadRig r;
    r.listener.onMessage = [&r](Msg id) {
        if (id == Msg::ReadOk)
            r.session->onLineError();  // arrives during the modal box
    };
    // Without onClose the session outlives the dialog's close, so succeeded() can still be asked
    // afterwards.
    r.listener.onClose = nullptr;
    r.openAndOk();
    r.run();
    EXPECT_TRUE(r.session->succeeded());
    // One handshake only: a line error during the box starts no restart.
    EXPECT_EQ(r.radio.count(Kind::Handshake), 1);
    EXPECT_EQ(r.listener.messages, std::vector<Msg>{Msg::ReadOk});
}

TEST(ReadSession, OkPressedWhileThePortOpensStartsOnceItIsOpen)
{
    // What a script does: open and press Ok at once.
    ReadRig r;
    r.create();
    r.session->open();
    r.session->ok();
    r.run();
    // Ok at time 0 waits for the port, which is open 50 ms in. Then 450 + 50 ms pass before 'P',
    // which goes at 550.
    EXPECT_EQ(r.port.sent.front().time, 50 + 450 + 50);
    EXPECT_TRUE(r.session->succeeded());
}

TEST(ReadSession, OkIsIgnoredUntilThePortIsOpen)
{
    ReadRig r;
    r.port.openResult = false;
    r.create();
    r.session->open();
    r.session->ok();
    r.run();
    // Ok does nothing while the port has failed to open; LPortError is the only message.
    EXPECT_TRUE(r.port.sent.empty());
    EXPECT_EQ(r.listener.messages, std::vector<Msg>{Msg::LPortError});
}

}  // namespace
}  // namespace rk::test
