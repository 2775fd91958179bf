/*
 * Drives a WriteSession through WriteRig's fake port, virtual clock and scripted radio. It checks
 * what went out, what the radio ends up holding, the stamp in the image, and the listener's event
 * trail. After the same handshake and ident exchange as a read, the write sends 46 twelve-byte
 * blocks, each 0x57, address high, address low, 8 and eight image bytes from 16 + address, and
 * then 0x45. Table-driven suites cover the ident verdicts with the Modforce question, answered at
 * once or from a later timer, the password block, and failures. Unlike a read, the dialog stays
 * open after WriteOk, so Ok can write again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>

#include "link_rig.h"

namespace rk::test {
namespace {

using Kind = TestRadio::Kind;

// The seven stamp bytes a successful write is expected to put at image 368 and at radio address
// 352 in these tests.
const std::vector<std::uint8_t> StampOf20240517 = {0xE8, 0x07, 0x05, 0x11, 0x0D, 0x2D, 0x09};

// Picks out the block writes: twelve-byte sends starting with 0x57, that is four header bytes and
// eight data bytes. The pointers point into port.sent and are valid only while nothing more is
// sent.
std::vector<const FakePort::Sent*> WriteBlocks(const FakePort& port)
{
    std::vector<const FakePort::Sent*> blocks;
    for (const auto& s : port.sent)
        if (s.bytes.size() == 12 && s.bytes[0] == 0x57)
            blocks.push_back(&s);
    return blocks;
}

TEST(WriteSession, FullWriteStampsTheTimeAndSendsTheImageBlockByBlock)
{
    WriteRig r;
    for (int i = 336; i < 344; ++i)
        r.all.Image[i] = 0x99;  // rewritten from the current model and band when Ok is pressed
    // The radio memory is zeroed, so after the write it can match the image only if every block
    // arrived.
    r.radio.memory.assign(368, 0);
    r.create();
    r.session->open();
    r.clock.advance(link::SettleDelayMs);
    // Opening for a write only opens the port; no close or flush is recorded here, unlike a read.
    EXPECT_EQ(r.port.calls, (std::vector<std::string>{"open 3"}));
    const std::int64_t okAt = r.clock.now();
    r.session->ok();
    // Ok rewrites image 336..343 before any byte goes out, so the 0x99 fill is already gone.
    EXPECT_EQ(ImageRange(r.all, 336, 8), Bytes({0x50, 'L', 'M', 'Z', 'R', 244, 0, 0}));
    r.run();

    const auto& s = r.port.sent;
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(s[i].bytes, Bytes({"PROGRAM"[i]}));
        EXPECT_EQ(s[i].time, okAt + 450 + 50 + 2 * static_cast<std::int64_t>(i));
    }
    EXPECT_EQ(s[7].bytes, Bytes({0x02}));
    EXPECT_EQ(s[7].time, r.radio.deliveries[0].time + 5);
    EXPECT_EQ(s[8].bytes, Bytes({0x06}));
    const auto blocks = WriteBlocks(r.port);
    ASSERT_EQ(blocks.size(), 46u);
    for (int k = 0; k < 46; ++k) {
        const int a = 8 * k;
        // Block k at address 8k carries image 16 + 8k onward; for example, k = 1 sends image
        // 24..31.
        std::vector<std::uint8_t> expected = Bytes({0x57, a / 256, a % 256, 8});
        const auto data = ImageRange(r.all, 16 + a, 8);
        expected.insert(expected.end(), data.begin(), data.end());
        EXPECT_EQ(blocks[k]->bytes, expected) << a;
    }
    EXPECT_EQ(s.back().bytes, Bytes({0x45}));
    // The program sends no 0x06 after a write block, so there are 7 + 2 + 46 + 1 = 56 sends,
    // against 102 for a read.
    EXPECT_EQ(s.size(), 7u + 2u + 46u + 1u);

    EXPECT_EQ(ImageRange(r.all, 368, 7), StampOf20240517);
    // Radio address 352 corresponds to image 368, so the stamp reached the radio as well.
    EXPECT_EQ(r.radio.memory, ImageRange(r.all, 16, 368));
    EXPECT_EQ(std::vector<std::uint8_t>(r.radio.memory.begin() + 352, r.radio.memory.begin() + 359),
              StampOf20240517);
    // A freshly written image counts as unmodified.
    EXPECT_FALSE(r.all.Modified);

    EXPECT_EQ(r.listener.messages, std::vector<Msg>{Msg::WriteOk});
    EXPECT_EQ(r.listener.outcome, LinkOutcome::Success);
    EXPECT_FALSE(r.session->radioIncomplete());
    // Progress is back at 0 and Ok is enabled: the dialog is ready for another write.
    EXPECT_EQ(r.listener.progress, 0);
    EXPECT_TRUE(r.listener.okEnabled);
    EXPECT_FALSE(r.listener.has("close"));
    const auto& ev = r.listener.events;
    const auto ok =
        std::find_if(ev.begin(), ev.end(), [](const auto& e) { return e.text == "message WriteOk"; });
    ASSERT_NE(ok, ev.end());
    // Around WriteOk, progress reaches 44 just before the box and drops to 0 just after it.
    EXPECT_EQ((ok - 1)->text, "progress 44");
    EXPECT_EQ((ok + 1)->text, "progress 0");

    // The dialog stays: Ok writes the same image again.
    r.session->ok();
    r.run();
    // The second Ok brings a second handshake and a second WriteOk.
    EXPECT_EQ(r.radio.count(Kind::Handshake), 2);
    EXPECT_EQ(r.listener.messages, (std::vector<Msg>{Msg::WriteOk, Msg::WriteOk}));
}

// A password row: the flag, eight password bytes copied into image 8..15, and the data expected in
// the block at 328.
struct PasswordCase {
    bool newPasswordOn;
    const char* password;
    std::vector<std::uint8_t> block328;  // empty: Image 344..351 as they are
};

void PrintTo(const PasswordCase& c, std::ostream* os)
{
    *os << c.newPasswordOn << " " << c.password;
}

class WritePassword : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(WritePassword, BlockAt328CarriesTheScrambledNewPasswordOnlyWhenOn)
{
    const PasswordCase& c = GetParam();
    WriteRig r;
    r.all.NewPasswordOn = c.newPasswordOn;
    // Copies exactly 8 bytes; each literal holds eight characters, so its terminator is not
    // copied.
    std::memcpy(r.all.Image.data() + 8, c.password, 8);
    r.openAndOk();
    r.run();
    const auto blocks = WriteBlocks(r.port);
    ASSERT_EQ(blocks.size(), 46u);
    // 328 / 8 = 41; the data follow the four header bytes. Without the flag, that block carries
    // image 344..351.
    const std::vector<std::uint8_t> sent(blocks[328 / 8]->bytes.begin() + 4, blocks[328 / 8]->bytes.end());
    EXPECT_EQ(sent, c.block328.empty() ? ImageRange(r.all, 344, 8) : c.block328);
    // The write leaves the password stored in image 8..15 unchanged.
    EXPECT_EQ(ImageRange(r.all, 8, 8), std::vector<std::uint8_t>(c.password, c.password + 8));
}

INSTANTIATE_TEST_SUITE_P(Table, WritePassword,
                         ::testing::Values(PasswordCase{true, "ABCDEFGH", Bytes({0xD7, 3, 2, 5, 4, 7, 6, 9})},
                                           PasswordCase{true, "77777777", Bytes({0xA1, 0, 0, 0, 0, 0, 0, 0})},
                                           PasswordCase{false, "ABCDEFGH", {}}));

// A verdict row: the radio's ident, whether and when the Modforce question is answered, and
// whether the result is ModError, a write, or neither.
struct VerdictCase {
    const char* name;
    const char* ident;
    int answer;         // -1 no question expected, 0 No, 1 Yes
    int answerAfterMs;  // 0: answered inside the question (the CLI), else later (a modal box)
    bool modError;
    bool written;
};

void PrintTo(const VerdictCase& c, std::ostream* os)
{
    *os << c.name;
}

class WriteVerdicts : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(WriteVerdicts, IdentDecidesBetweenWritingAskingAndRefusing)
{
    const VerdictCase& c = GetParam();
    WriteRig r;
    // Two more catalogue models, one per channel-count case in the table below: QRST for same,
    // WXYZ for other.
    auto same = std::make_unique<RadioModel>("QRST", "Other 16", 16);
    auto small = std::make_unique<RadioModel>("WXYZ", "Small 8", 8);
    r.cat.models.Add(std::move(same));
    r.cat.models.Add(std::move(small));
    r.radio.ident = c.ident;
    const auto stampBefore = ImageRange(r.all, 368, 7);
    // answer < 0 leaves the question unanswered; 0 ms answers inside the callback; any other delay
    // answers from a timer.
    r.listener.onQuestion = [&r, &c](Msg) {
        if (c.answer < 0)
            return;
        if (c.answerAfterMs == 0)
            r.session->answerModforce(c.answer == 1);
        else
            r.clock.at(c.answerAfterMs, [&r, &c] { r.session->answerModforce(c.answer == 1); });
    };
    r.openAndOk();
    r.run();

    EXPECT_EQ(r.listener.has("question Modforce"), c.answer >= 0);
    EXPECT_EQ(r.listener.has("message ModError"), c.modError);
    // A write sends either all 46 blocks or none.
    EXPECT_EQ(r.radio.count(Kind::Write), c.written ? 46 : 0);
    // The 0x06 after the ident goes out only when the write goes ahead.
    EXPECT_EQ(r.sentAny(0x06), c.written);  // nothing at all after the ident unless written
    EXPECT_EQ(ImageRange(r.all, 368, 7), c.written ? StampOf20240517 : stampBefore);
    if (!c.written) {
        // When nothing is written there are 8 sends, the handshake plus 0x02, and the session is
        // left idle.
        EXPECT_EQ(r.port.sent.size(), 8u);
        EXPECT_FALSE(r.listener.okEnabled);
        EXPECT_FALSE(r.listener.has("close"));
        EXPECT_FALSE(r.session->awaitingAnswer());
        // A refusal ends in ModelError; a No to the question ends in Declined.
        EXPECT_EQ(r.listener.outcome, c.modError ? LinkOutcome::ModelError : LinkOutcome::Declined);
    } else {
        EXPECT_EQ(r.listener.messages, std::vector<Msg>{Msg::WriteOk});
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WriteVerdicts,
                         ::testing::Values(VerdictCase{"CurrentModel", "LMZR", -1, 0, false, true},
                                           VerdictCase{"UnknownYes", "ABCD", 1, 0, false, true},
                                           VerdictCase{"UnknownYesLater", "ABCD", 1, 2000, false, true},
                                           VerdictCase{"UnknownNo", "ABCD", 0, 0, false, false},
                                           VerdictCase{"SameChannelCountYes", "QRST", 1, 700, false, true},
                                           VerdictCase{"SameChannelCountNo", "QRST", 0, 700, false, false},
                                           VerdictCase{"OtherChannelCount", "WXYZ", -1, 0, true, false}),
                         [](const ::testing::TestParamInfo<VerdictCase>& testCase) {
                             return testCase.param.name;
                         });

TEST(WriteSession, AnswerWithoutAQuestionDoesNothing)
{
    WriteRig r;
    r.openAndOk();
    // The answer comes straight after Ok, before any question could be pending, and must change
    // nothing.
    r.session->answerModforce(true);
    r.run();
    EXPECT_EQ(r.radio.count(Kind::Write), 46);
    EXPECT_EQ(r.listener.messages, std::vector<Msg>{Msg::WriteOk});
}

// A write-failure row: the setup hook, the one message expected, and what the dialog, the image
// stamp and the radio are left with.
struct WriteFailure {
    const char* name;
    std::function<void(WriteRig&)> setup;
    Msg message;
    bool closes;
    bool okAfter;
    int afterLastSend;  // -1: nothing was sent
    bool stamped;       // the ident check passed, so the write time is in the image
    bool incomplete;    // blocks reached the radio: it holds part of the image
};

void PrintTo(const WriteFailure& c, std::ostream* os)
{
    *os << c.name;
}

class WriteFailures : public ::testing::TestWithParam<WriteFailure> {};

// Every row: exactly one message, no 0x45, Modified false; the stamp and radioIncomplete() are as
// the row says.
TEST_P(WriteFailures, ReportOnceAsTheTableSays)
{
    const WriteFailure& c = GetParam();
    WriteRig r;
    c.setup(r);
    // Taken before the run, because a failure after the ident check leaves the new stamp in the
    // image.
    const auto stampBefore = ImageRange(r.all, 368, 7);
    r.openAndOk();
    r.run();

    EXPECT_EQ(r.listener.messages, std::vector<Msg>{c.message});
    EXPECT_EQ(r.listener.has("close"), c.closes);
    if (c.closes) {
        EXPECT_EQ(r.listener.timeOf("close"), r.messageTime() + 300);
    }
    // Ok comes back only in the rows where a block went unacknowledged.
    EXPECT_EQ(r.listener.okEnabled, c.okAfter);
    if (c.afterLastSend < 0) {
        EXPECT_TRUE(r.port.sent.empty());
    } else {
        EXPECT_EQ(r.messageTime() - r.lastSent().time, c.afterLastSend);
    }
    // A failed write never sends the end byte 0x45.
    EXPECT_FALSE(r.sentAny(0x45));
    EXPECT_EQ(ImageRange(r.all, 368, 7), c.stamped ? StampOf20240517 : stampBefore);
    EXPECT_FALSE(r.all.Modified);
    EXPECT_EQ(r.session->radioIncomplete(), c.incomplete);
}

auto SilentTo(Kind kind, int address = 0)
{
    return [kind, address](const TestRadio::Request& q, std::vector<std::uint8_t>& reply) {
        if (q.kind == kind && q.address == address)
            reply.clear();
    };
}

INSTANTIATE_TEST_SUITE_P(
    Table, WriteFailures,
    ::testing::Values(
        WriteFailure{"PortCannotBeOpened", [](WriteRig& r) { r.port.openResult = false; }, Msg::LPortError,
                     true, false, -1, false, false},
        WriteFailure{"ErrorWhileStarting", [](WriteRig& r) { r.port.flushResult = false; }, Msg::LPortError,
                     false, false, -1, false, false},
        WriteFailure{"NoAnswerToTheHandshake",
                     [](WriteRig& r) { r.radio.tamper = SilentTo(Kind::Handshake); }, Msg::ComError, true,
                     false, 500 - 12 + 2500, false, false},
        WriteFailure{"IncompleteIdentBlock",
                     [](WriteRig& r) {
                         // The ident reply is cut to 4 bytes; the ComError comes 500 + 2500 ms
                         // after the 0x02, as with a read.
                         r.radio.tamper = [](const TestRadio::Request& q, std::vector<std::uint8_t>& reply) {
                             if (q.kind == Kind::IdentRequest)
                                 reply.resize(4);
                         };
                     },
                     Msg::ComError, true, false, 500 + 2500, false, false},
        WriteFailure{"NoAcknowledgement", [](WriteRig& r) { r.radio.tamper = SilentTo(Kind::Write, 80); },
                     Msg::ComError, true, true, 450, true, true},
        WriteFailure{"WrongAcknowledgement",
                     [](WriteRig& r) {
                         // The write at address 80 is answered 0x15. It ends like a missing
                         // acknowledgement: 450 ms, image stamped, radio incomplete.
                         r.radio.tamper = [](const TestRadio::Request& q, std::vector<std::uint8_t>& reply) {
                             if (q.kind == Kind::Write && q.address == 80)
                                 reply = {0x15};
                         };
                     },
                     Msg::ComError, true, true, 450, true, true},
        WriteFailure{"LineError", [](WriteRig& r) { r.lineErrorAt(Kind::Write, 80); }, Msg::ComError, false,
                     false, 5, true, true}),
    [](const ::testing::TestParamInfo<WriteFailure>& testCase) { return testCase.param.name; });

// A line error raised inside the WriteOk box is handled only after the box returns. Success is
// finished first, then come ComError and its own finish.
TEST(WriteSession, LineErrorDuringWriteOkIsHandledAfterTheBoxCloses)
{
    WriteRig r;
    r.listener.onMessage = [&r](Msg id) {
        if (id == Msg::WriteOk)
            r.session->onLineError();
    };
    r.openAndOk();
    r.run();
    std::vector<std::string> tail;
    for (const auto& e : r.listener.events)
        if (!tail.empty() || e.text == "message WriteOk")
            tail.push_back(e.text);
    EXPECT_EQ(tail,
              (std::vector<std::string>{"message WriteOk", "progress 0", "ok 1", "finished Success",
                                        "message ComError", "finished ComError"}));
}

}  // namespace
}  // namespace rk::test

namespace rk::test {
namespace {

// The Modforce question is up while eight more bytes arrive 100 ms in; Yes comes at 1000 ms. There
// must be one question and one write.
TEST(WriteSession, BytesArrivingDuringTheQuestionDoNotAskAgain)
{
    WriteRig r;
    r.radio.ident = "ABCD";
    r.listener.onQuestion = [&r](Msg) {
        // More bytes while the box is up, then Yes a second later.
        r.clock.at(100, [&r] {
            r.port.receive(Bytes({0x50, 'A', 'B', 'C', 'D', 0, 0, 0}));
            // The bytes are buffered and announced while the question is still unanswered.
            r.session->onDataAvailable(8);
        });
        r.clock.at(1000, [&r] { r.session->answerModforce(true); });
    };
    r.openAndOk();
    r.run();
    int questions = 0;
    for (const auto& e : r.listener.events)
        questions += e.text == "question Modforce";
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(r.radio.count(TestRadio::Kind::Write), 46);
    EXPECT_EQ(r.listener.messages, std::vector<Msg>{Msg::WriteOk});
}

// A model with another channel count is refused with ModError; bytes arriving afterwards must not
// restart the check.
TEST(WriteSession, RefusedRadioIsNotCheckedAgainByLaterBytes)
{
    WriteRig r;
    r.cat.models.Add(std::make_unique<RadioModel>("WXYZ", "Small 8", 8));
    r.radio.ident = "WXYZ";
    r.openAndOk();
    r.run();
    r.port.receive(Bytes({1, 2, 3, 4, 5, 6, 7, 8}));
    r.session->onDataAvailable(8);
    r.run();
    EXPECT_EQ(r.session->state(), 0);
    EXPECT_EQ(r.listener.messages, std::vector<Msg>{Msg::ModError});
    // Still 8 sends: nothing went out after the refusal.
    EXPECT_EQ(r.port.sent.size(), 8u);
}

}  // namespace
}  // namespace rk::test
