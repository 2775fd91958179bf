// What the user reads when the port or the radio lets a transfer down: the device and a reason
// by kind of failure in the current language (a lack of permission says how to get access), and
// the ident of a radio the program refuses with the models it expected.

#include <gtest/gtest.h>

#include <functional>

#include "core/catalog/catalog.h"
#include "core/lang/notice.h"
#include "core/link/link_failure_note.h"
#include "core/link/radio_notice.h"
#include "link_rig.h"

namespace rk::test {
namespace {

// Starts from the built-in table and loads English.Ini from the data directory over it, the same
// two steps the language-files test uses.
MessageTable English()
{
    MessageTable m = BuiltInMessages();
    LoadMessages(m, RK_DATA_DIR, "English");
    return m;
}

struct KindRow {
    PortFailureKind kind;
    const char* english;  // the note of the kind, with the port filled in
};

TEST(PortFailureNote, EachKindOfFailureHasItsReasonInTheCurrentLanguage)
{
    const MessageTable english = English();
    const MessageTable chinese = BuiltInMessages();
    // There is one row for each failure kind other than None; each expected text is the whole
    // English note for the port label below, with no system text.
    const KindRow rows[] = {
        {PortFailureKind::NoPermission,
         "COM3 (/dev/ttyUSB0): you have no permission to use this serial device. Join the group "
         "dialout (sudo usermod -aG dialout $USER) and log in again, or install the udev rule "
         "60-rk5100-serial.rules that comes with the program."},
        {PortFailureKind::NotFound,
         "COM3 (/dev/ttyUSB0): there is no such serial device. Is the cable plugged in?"},
        {PortFailureKind::InUse, "COM3 (/dev/ttyUSB0): the serial device is in use by another program."},
        {PortFailureKind::Lost,
         "COM3 (/dev/ttyUSB0): the serial device disappeared (was the cable unplugged?)."},
        {PortFailureKind::Other, "COM3 (/dev/ttyUSB0): the serial device cannot be used."},
    };
    const std::string where = "COM3 (/dev/ttyUSB0)";
    for (const KindRow& r : rows) {
        SCOPED_TRACE(r.english);
        // With an empty system text the note is the reason alone; the next check shows that a
        // non-empty one follows after a newline and a fixed prefix.
        EXPECT_EQ(PortFailureNote(english, r.kind, where, ""), r.english);
        // The system's own words follow on a line of their own.
        EXPECT_EQ(PortFailureNote(english, r.kind, where, "Permission denied"),
                  std::string(r.english) + "\nThe system reports: Permission denied");
        const std::string zh = PortFailureNote(chinese, r.kind, where, "");
        // rfind(x, 0) == 0 is a starts-with test: the Chinese note must begin with the port label
        // followed by the full-width colon.
        EXPECT_EQ(zh.rfind(where + "：", 0), 0u) << zh;
        // The Chinese note differs from the English one, so the table passed in chooses the words,
        // not a fixed language.
        EXPECT_NE(zh, PortFailureNote(english, r.kind, where, ""));
    }
    // Kind None means no failure, so the note is empty even when a system text is given.
    EXPECT_EQ(PortFailureNote(english, PortFailureKind::None, where, "x"), "");
    // How to get access, in both languages.
    for (const MessageTable* m : {&english, &chinese}) {
        // The group command and the udev rule name must appear verbatim in both languages.
        const std::string note = PortFailureNote(*m, PortFailureKind::NoPermission, where, "");
        EXPECT_NE(note.find("sudo usermod -aG dialout $USER"), std::string::npos) << note;
        EXPECT_NE(note.find("60-rk5100-serial.rules"), std::string::npos) << note;
    }
}

TEST(LinkFailureNote, TheMessageGetsTheRadiosNoteOrThePortsReasonThenWhereItStopped)
{
    const MessageTable english = English();
    const std::string where = "COM3 (/dev/ttyUSB0)";
    const PortFailure lost{PortFailureKind::Lost, "/dev/ttyUSB0", ""};
    // A band notice for the value 7; only its note text matters here.
    const std::optional<Notice> radio = RadioBandNotice(7);
    const std::string lostNote = PortFailureNote(english, PortFailureKind::Lost, where, "");
    // This is the block at address 80 with 10 blocks acknowledged; the note prints the address in
    // hex (80 = 0x50) against a total of 46 blocks.
    const StopPoint stop{LinkStep::Block, 80, 10};
    const std::string stopped =
        "The transfer stopped at the block at radio address 0x50; 10 of 46 blocks done.";
    // ModError takes the radio's note; ComError and LPortError take the port's reason when a
    // failure kind is set; every failure message then gets the stop point on a line of its own,
    // while success messages get nothing even when a failure is present.
    const struct {
        Msg id;
        std::optional<Notice> radio;
        PortFailure failure;
        std::string note;
    } cases[] = {
        {Msg::ModError, radio, {}, NoteText(english, *radio) + "\n" + stopped},
        {Msg::ComError, radio, {}, stopped},  // the radio's note belongs to its own message only
        {Msg::ComError, std::nullopt, lost, lostNote + "\n" + stopped},
        {Msg::ComError, std::nullopt, {}, stopped},  // no answer: no port to blame
        {Msg::LPortError, std::nullopt, lost, lostNote + "\n" + stopped},
        {Msg::ReadOk, std::nullopt, lost, ""},
        {Msg::WriteOk, std::nullopt, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(MessageKey(c.id));
        EXPECT_EQ(LinkFailureNote(english, c.id, c.radio, c.failure, where, stop), c.note);
    }
    // The built-in table formats the same stop point with the same numbers.
    EXPECT_EQ(StopPointNote(BuiltInMessages(), stop),
              "传输停止于电台地址 0x50 的数据块；已完成 46 个数据块中的 10 个。");
}

TEST(RadioNotice, IdentsAreShownPrintableWithTheRestEscaped)
{
    // Printable characters pass through unchanged.
    EXPECT_EQ(PrintableIdent("XXXX"), "XXXX");
    // The explicit length 4 keeps the NUL byte; other bytes become \x with two upper-case hex
    // digits, so NUL shows as \x00 and 0xFF as \xFF.
    EXPECT_EQ(PrintableIdent(std::string("L\0M\xFF", 4)), "L\\x00M\\xFF");
    // A quote and a backslash are escaped with a backslash, so the ident can stand between quotes
    // in the note.
    EXPECT_EQ(PrintableIdent("a\"b\\"), "a\\\"b\\\\");
    // Carriage return and line feed are hex-escaped as well, so an ident cannot break the note
    // across lines.
    EXPECT_EQ(PrintableIdent("\r\n"), "\\x0D\\x0A");
}

TEST(RadioNotice, AnUnknownRadioIsNamedWithTheModelsExpected)
{
    const Catalog cat;
    const MessageTable english = English();
    // The literal is split after \x01 because a hex escape takes every following hex digit:
    // written as "AB\x01C", the C would join it into the single byte 0x1C. The expected text lists
    // the catalog's models with their idents.
    EXPECT_EQ(NoticeText(english,
                         UnknownRadioNotice(std::string("AB\x01"
                                                        "C",
                                                        4),
                                            cat.models)),
              english.ModError +
                  "\nThe radio reports the model ident \"AB\\x01C\"; this program takes "
                  "RK-5100(UHF) \"LMZR\", RK-5100(VHF) \"LMZR\".");
}

// The sessions hand the note to their window with the message.
TEST(RadioNotice, TheReadAndTheWriteReportTheRadiosIdent)
{
    {
        ReadRig r;
        // An ident containing byte 0x7F is refused as unknown; the first value of the notice holds
        // the ident escaped as \x7F.
        r.radio.ident = std::string("X\x7FY", 3) + "Z";
        r.openAndOk();
        r.run();
        ASSERT_EQ(r.listener.notices.size(), 1u);
        EXPECT_EQ(r.listener.notices[0], UnknownRadioNotice(r.radio.ident, r.cat.models));
        EXPECT_EQ(r.listener.notices[0].values[0], "X\\x7FYZ");
    }
    {
        ReadRig r;
        // Byte 325 of the radio memory is set to 253, a value no model offers, so the read ends
        // with ModError and the RadioBadBand note carrying "253".
        r.radio.memory[325] = 253;  // a band no model offers
        r.openAndOk();
        r.run();
        ASSERT_EQ(r.listener.notices.size(), 1u);
        EXPECT_EQ(r.listener.notices[0], (Notice{Msg::ModError, Note::RadioBadBand, {"253"}}));
    }
    {
        WriteRig r;
        // The catalog gains a known 8-channel model WXYZ, but the write's data is for the
        // 16-channel RK-5100(UHF), so the values hold the radio's ident, name and channel count
        // first and then those of the data's model.
        r.cat.models.Add(std::make_unique<RadioModel>("WXYZ", "Small 8", 8));
        r.radio.ident = "WXYZ";
        r.openAndOk();
        r.run();
        ASSERT_EQ(r.listener.notices.size(), 1u);
        const Notice& n = r.listener.notices[0];
        EXPECT_EQ(n,
                  (Notice{Msg::ModError,
                          Note::RadioOtherModel,
                          {"WXYZ", "Small 8", "8", "RK-5100(UHF)", "LMZR", "16"}}));
        EXPECT_EQ(NoteText(English(), n),
                  "The radio reports the model ident \"WXYZ\" (Small 8, 8 channels); the data is for "
                  "RK-5100(UHF) (\"LMZR\", 16 channels).");
    }
}

// A transfer that fails says where it stopped: the step, and for the data phase the radio address
// of the block the radio left unanswered and the blocks acknowledged before it.
struct StopCase {
    // Used as the test name suffix, so it must be a valid gtest name.
    const char* name;
    bool write;
    // Prepares the simulated radio or port so that the transfer fails at one point.
    std::function<void(TestRadio&, FakePort&)> setup;
    // The stop point the session must report after the failure.
    StopPoint stop;
    const char* english;
};

// Lets gtest print a case by its name in failure output instead of its raw bytes.
void PrintTo(const StopCase& c, std::ostream* os)
{
    *os << c.name;
}

// Builds a setup that empties the radio's reply to every request of the given kind at the given
// address, retries included, so that step never succeeds; the handshake and ident cases rely on
// the default address 0.
auto SilentTo(TestRadio::Kind kind, int address = 0)
{
    return [kind, address](TestRadio& radio, FakePort&) {
        radio.tamper = [kind, address](const TestRadio::Request& q, std::vector<std::uint8_t>& reply) {
            if (q.kind == kind && q.address == address)
                reply.clear();
        };
    };
}

class StopPoints : public ::testing::TestWithParam<StopCase> {};

// Runs one rig to its end and requires exactly one message that is not a success, together with
// the expected stop point and its English note.
template <class Rig> void ExpectStop(const StopCase& c)
{
    Rig r;
    c.setup(r.radio, r.port);
    r.openAndOk();
    r.run();
    ASSERT_EQ(r.listener.messages.size(), 1u);
    EXPECT_NE(r.listener.messages[0], Msg::ReadOk);
    EXPECT_NE(r.listener.messages[0], Msg::WriteOk);
    EXPECT_EQ(r.session->stopPoint(), c.stop);
    EXPECT_EQ(StopPointNote(English(), r.session->stopPoint()), c.english);
}

TEST_P(StopPoints, AFailureSaysWhereTheTransferStopped)
{
    const StopCase& c = GetParam();
    // A write case uses the write rig; otherwise the read rig is used.
    if (c.write)
        ExpectStop<WriteRig>(c);
    else
        ExpectStop<ReadRig>(c);
}

using Kind = TestRadio::Kind;

// For a block stop, the blocks done equal address / 8: 80 gives 10, and the last block at 360
// (0x168) gives 45. BandNoModelOffers reads all 46 blocks and is still refused, so its stop names
// the last block with 46 done. A radio of another model stops at the Ident step, like a silent
// one.
INSTANTIATE_TEST_SUITE_P(
    Table, StopPoints,
    ::testing::Values(
        StopCase{"PortCannotBeOpened",
                 false,
                 [](TestRadio&, FakePort& port) { port.openResult = false; },
                 {LinkStep::Open, 0, 0},
                 "The transfer stopped while opening the port; 0 of 46 blocks done."},
        StopCase{"HandshakeSilence",
                 false,
                 SilentTo(Kind::Handshake),
                 {LinkStep::Handshake, 0, 0},
                 "The transfer stopped at the handshake; 0 of 46 blocks done."},
        StopCase{"IdentSilence",
                 true,
                 SilentTo(Kind::IdentRequest),
                 {LinkStep::Ident, 0, 0},
                 "The transfer stopped at the radio's model ident; 0 of 46 blocks done."},
        StopCase{"ReadBlockSilence",
                 false,
                 SilentTo(Kind::Read, 80),
                 {LinkStep::Block, 80, 10},
                 "The transfer stopped at the block at radio address 0x50; 10 of 46 blocks done."},
        StopCase{"ReadLastBlockSilence",
                 false,
                 SilentTo(Kind::Read, 360),
                 {LinkStep::Block, 360, 45},
                 "The transfer stopped at the block at radio address 0x168; 45 of 46 blocks done."},
        StopCase{"RadioOfAnotherModel",
                 false,
                 [](TestRadio& radio, FakePort&) { radio.ident = "ABCD"; },
                 {LinkStep::Ident, 0, 0},
                 "The transfer stopped at the radio's model ident; 0 of 46 blocks done."},
        StopCase{"BandNoModelOffers",
                 false,
                 [](TestRadio& radio, FakePort&) { radio.memory[325] = 253; },
                 {LinkStep::Block, 360, 46},
                 "The transfer stopped at the block at radio address 0x168; 46 of 46 blocks done."},
        StopCase{"WriteBlockSilence",
                 true,
                 SilentTo(Kind::Write, 80),
                 {LinkStep::Block, 80, 10},
                 "The transfer stopped at the block at radio address 0x50; 10 of 46 blocks done."}),
    [](const ::testing::TestParamInfo<StopCase>& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace rk::test
