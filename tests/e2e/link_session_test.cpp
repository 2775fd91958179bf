// The read and the write through the real serial binding (QSerialPort, QTimer) and a
// pseudo-terminal, against the virtual radio in this process.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "core/image/image.h"
#include "core/link/port_names.h"
#include "core/settings/password_text.h"
#include "link_qt/qt_link_port.h"
#include "sim/radio_faults.h"
#include "tests/e2e/cli_runner.h"
#include "tests/e2e/link_sim_server.h"

namespace rk::test {
namespace {

using Direction = LinkRunner::Direction;
using sim::RadioMemory;

// The part of the image the link carries: offsets 16..383, radio addresses 0..367.
RadioMemory TransferredPart(const ProgramData& all)
{
    // Zero-initialised, then fully overwritten by the copy below, so every byte of the result
    // comes from the image.
    RadioMemory memory{};
    // Copies memory.size() bytes starting at ImageOffset::RadioMemory. For example, image offset
    // 16 lands at radio address 0.
    std::copy_n(all.Image.begin() + ImageOffset::RadioMemory, memory.size(), memory.begin());
    return memory;
}

// A program state whose image has something different in every block, normalised as a read
// would leave it, so what arrives can be compared byte for byte.
void PatternState(AppState& app, int seed)
{
    StartState(app);
    ProgramData& all = app.AllData;
    // Each byte is offset * 7 + seed, cut to 8 bits. With seed 3, offset 16 gives 115, and offset
    // 40 gives 283, stored as 27. Neighbouring bytes differ, and a different seed shifts every
    // byte, so two patterns never match.
    for (int offset = ImageOffset::RadioMemory; offset < ImageOffset::FunctionSettings; ++offset)
        all.Image[offset] = static_cast<std::uint8_t>(offset * 7 + seed);
    NormalizeImage(all, app.Bands);
}

// Builds a whole program state only to take its transferred part. Tests give the radio and the
// program different seeds, so a transfer shows up as a change.
RadioMemory PatternMemory(int seed)
{
    AppState app;
    PatternState(app, seed);
    return TransferredPart(app.AllData);
}

// An empty fault leaves the default options. Any other text is parsed as the simulator's --fault
// option. If parsing fails, the test records a failure but the radio is still built with whatever
// options were filled in.
sim::VirtualRadio Radio(const RadioMemory& memory, const std::string& fault = {})
{
    sim::RadioOptions options;
    if (!fault.empty()) {
        std::string error;
        EXPECT_TRUE(sim::ApplyFaultOption(fault, options.faults, options.ident, &error)) << error;
    }
    return sim::VirtualRadio(memory, options);
}

TEST(LinkSession, ReadStoresTheRadioMemoryAndKeepsThePasswordsAndTheTail)
{
    const RadioMemory memory = PatternMemory(3);
    SimThread radio{Radio(memory)};
    AppState app;
    StartState(app);
    ProgramData& all = app.AllData;
    // Marker bytes before and after the transferred part. The loop at the end checks that the read
    // leaves them, except for offsets 384..431.
    for (int i = 0; i < 16; ++i)
        all.Image[i] = static_cast<std::uint8_t>('A' + i);
    for (int i = 432; i < 448; ++i)
        all.Image[i] = 0x5A;
    const ImageBytes before = all.Image;

    const LinkRun run = RunLink(Direction::Read, app, radio.path());
    ASSERT_EQ(run.outcome, LinkOutcome::Success);
    EXPECT_TRUE(run.succeeded);
    EXPECT_EQ(run.messages, std::vector<Msg>{Msg::ReadOk});
    EXPECT_EQ(run.lastProgress, 44);
    EXPECT_TRUE(all.Modified);
    EXPECT_EQ(TransferredPart(all), memory);
    for (int i = 0; i < ImageSize; ++i) {
        if (i >= 16 && i < 384)
            continue;
        // After a read, offsets 384..431 must be zero. Every other offset outside 16..383 must
        // still hold what it held before the read.
        ASSERT_EQ(all.Image[i], i >= 384 && i < 432 ? 0 : before[i]) << "offset " << i;
    }
}

TEST(LinkSession, WriteSendsTheImageWithTheWriteTimeAndNewPasswordAndReadsBackTheSame)
{
    // Starts from blank memory, so every byte the write carries can be seen as a change.
    SimThread radio{Radio(sim::VirtualRadio::BlankMemory("LMZR", 0xF4))};
    AppState app;
    PatternState(app, 5);
    ProgramData& all = app.AllData;
    // The new password goes into the image as text. The radio must receive it scrambled, at radio
    // address 328.
    StorePasswordText(all.Image.data() + ImageOffset::NewPassword, "AB12");
    all.NewPasswordOn = true;

    const LinkRun run = RunLink(Direction::Write, app, radio.path());
    ASSERT_EQ(run.outcome, LinkOutcome::Success);
    EXPECT_EQ(run.messages, std::vector<Msg>{Msg::WriteOk});
    // A successful write clears Modified, because the image now matches the radio.
    EXPECT_FALSE(all.Modified);
    // Stopped before memory() is read, as SimThread requires.
    radio.stop();

    RadioMemory expected = TransferredPart(all);
    const auto scrambled = ScramblePassword(all.Image.data() + ImageOffset::NewPassword);
    // The expected memory is the image's transferred part with the scrambled password laid over
    // address 328.
    std::copy(scrambled.begin(), scrambled.end(), expected.begin() + 328);
    const RadioMemory written = radio.radio().memory();
    EXPECT_EQ(written, expected);
    // Radio addresses 352..358 hold the write time. RunLink gives the runner a fixed clock, so
    // these seven bytes are the same on every run.
    EXPECT_EQ(std::vector<std::uint8_t>(written.begin() + 352, written.begin() + 359),
              (std::vector<std::uint8_t>{0xE8, 0x07, 0x05, 0x11, 0x0D, 0x2D, 0x09}));

    // Read back by a program that starts afresh.
    SimThread again{Radio(written)};
    // A fresh state, so nothing left from the write can make the read-back pass.
    AppState fresh;
    StartState(fresh);
    ASSERT_EQ(RunLink(Direction::Read, fresh, again.path()).outcome, LinkOutcome::Success);
    EXPECT_EQ(TransferredPart(fresh.AllData), written);
}

TEST(LinkSession, ComNamesReachTheirDeviceThroughThePortsSection)
{
    SimThread radio{Radio(PatternMemory(1))};
    TempDir dir;
    // The [Ports] section maps the name COM7 to the pseudo-terminal's path.
    std::ofstream(dir / "SysInfo.Ini") << "[SysInfo]\nCom=COM7\n[Ports]\nCOM7=" << radio.path() << "\n";

    AppState app;
    StartState(app);
    // Holds the folder of SysInfo.Ini, with its trailing slash.
    app.AllData.ConfigDir = dir.path().string() + "/";  // the folder of SysInfo.Ini
    app.AllData.PortName = "COM7";
    // An empty device makes RunLink skip setDevice, so the runner must resolve PortName through
    // the map.
    EXPECT_EQ(RunLink(Direction::Read, app, "").outcome, LinkOutcome::Success);

    // A name the map does not know cannot be opened.
    app.AllData.PortName = "COM8";
    // COM8 has no entry in the map, so opening fails before any byte is sent.
    const LinkRun unknown = RunLink(Direction::Read, app, "");
    EXPECT_EQ(unknown.outcome, LinkOutcome::PortError);
    EXPECT_EQ(unknown.messages, std::vector<Msg>{Msg::LPortError});
}

// A cable another program holds (a terminal program, a second copy of this one) is neither
// offered nor opened: two programs talking to one radio would garble both transfers.
TEST(LinkSession, APortHeldByAnotherProgramIsNotListedAndEndsWithPortError)
{
    SimThread radio{Radio(PatternMemory(3))};
    TempDir dir;
    std::ofstream(dir / "SysInfo.Ini") << "[Ports]\nCOM7=" << radio.path() << "\n";
    const std::string appDir = dir.path().string() + "/";
    // Lists the ports of appDir's map and reports whether COM7 is among them.
    auto listed = [&] {
        std::vector<std::string> ports;
        EnumeratePorts(ports, appDir);
        return std::find(ports.begin(), ports.end(), "COM7") != ports.end();
    };
    ASSERT_TRUE(listed());

    // A program that locks the device.
    const int fd = ::open(radio.path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    // An exclusive, non-blocking flock on a separate descriptor stands in for another program.
    // From then on the port must be hidden and refused.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(listed());
    AppState app;
    PatternState(app, 5);
    // Cleared, so a read that wrongly touched the state would show up in the flag.
    app.AllData.Modified = false;
    const ImageBytes before = app.AllData.Image;
    const LinkRun run = RunLink(Direction::Read, app, radio.path());
    EXPECT_EQ(run.outcome, LinkOutcome::PortError);
    EXPECT_EQ(run.messages, std::vector<Msg>{Msg::LPortError});
    EXPECT_EQ(app.AllData.Image, before);
    EXPECT_FALSE(app.AllData.Modified);
    ::close(fd);
    // Closing the descriptor drops the lock, and the port is offered again.
    EXPECT_TRUE(listed());

    // Our own open port holds it too, against a second copy of the program.
    EnsureQtApp();
    // Two ports with the same map and device. While the first is open, the second fails with
    // InUse. After first.close(), the same second port opens.
    QtLinkPort first(appDir), second(appDir);
    first.setDevice(radio.path());
    second.setDevice(radio.path());
    ASSERT_TRUE(first.open(7)) << first.failure().systemText;
    EXPECT_FALSE(listed());
    EXPECT_FALSE(second.open(7));
    EXPECT_EQ(second.failure().kind, PortFailureKind::InUse);
    EXPECT_EQ(second.failure().device, radio.path());
    first.close();
    EXPECT_TRUE(second.open(7)) << second.failure().systemText;
}

// ---- every fault of the virtual radio, in both directions ----

struct FaultRow {
    const char* name;
    Direction direction;
    const char* fault;  // as rk5100-sim --fault takes it
    // Passed to runUnattended as the answer to the model question. Only the WriteWrongIdentForced
    // row sets it.
    bool modforceYes;
    LinkOutcome outcome;
    std::vector<Msg> messages;
};

// Lets gtest print a row by its name in failure messages.
std::ostream& operator<<(std::ostream& out, const FaultRow& row)
{
    return out << row.name;
}

class LinkFault : public ::testing::TestWithParam<FaultRow> {};

TEST_P(LinkFault, EndsWithTheMessageOfItsRow)
{
    const FaultRow& row = GetParam();
    const RadioMemory memory = PatternMemory(9);
    sim::PtyServerOptions options;
    options.pieceGap = std::chrono::milliseconds(5);  // pieces still arrive apart, sooner
    SimThread radio{Radio(memory, row.fault), options};
    AppState app;
    PatternState(app, 2);
    ProgramData& all = app.AllData;
    // Cleared, so a failed read that set it would be caught.
    all.Modified = false;
    const ImageBytes before = all.Image;
    // Saved, to show that a failed read does not switch the current model.
    const RadioModel* model = all.CurrentModel;

    const LinkRun run = RunLink(row.direction, app, radio.path(), row.modforceYes);
    ASSERT_EQ(run.outcome, row.outcome);
    EXPECT_EQ(run.messages, row.messages);
    radio.stop();

    if (row.direction == Direction::Read) {
        if (row.outcome == LinkOutcome::Success) {
            EXPECT_EQ(TransferredPart(all), memory);
        } else {
            // A failed read changes nothing.
            EXPECT_EQ(all.Image, before);
            EXPECT_FALSE(all.Modified);
            EXPECT_EQ(all.CurrentModel, model);
        }
        return;
    }
    // On success, the radio's memory must match the image's transferred part exactly.
    if (row.outcome == LinkOutcome::Success) {
        EXPECT_EQ(radio.radio().memory(), TransferredPart(all));
    } else if (row.outcome == LinkOutcome::Declined) {
        // Nothing goes out after the ident request, and the write time is not stamped.
        const auto& log = radio.radio().log();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().kind, sim::RadioCommand::Kind::IdentRequest);
        EXPECT_EQ(radio.radio().memory(), memory);
        EXPECT_TRUE(std::equal(before.begin() + 368, before.begin() + 375, all.Image.begin() + 368));
    }
}

// One row per fault and direction. Rows that end in Success show that the link recovers from stray
// bytes, split replies and missed handshakes.
const FaultRow FaultRows[] = {
    {"ReadStrayByte", Direction::Read, "stray-byte", false, LinkOutcome::Success, {Msg::ReadOk}},
    {"ReadSplitReplies", Direction::Read, "split=5", false, LinkOutcome::Success, {Msg::ReadOk}},
    {"ReadNoReply", Direction::Read, "no-reply=3", false, LinkOutcome::ComError, {Msg::ComError}},
    {"ReadNak", Direction::Read, "nak=45", false, LinkOutcome::ComError, {Msg::ComError}},
    {"ReadNoIdent", Direction::Read, "no-ident", false, LinkOutcome::ComError, {Msg::ComError}},
    {"ReadSilent", Direction::Read, "silent", false, LinkOutcome::ComError, {Msg::ComError}},
    {"ReadMissedHandshake", Direction::Read, "miss-handshakes=1", false, LinkOutcome::Success, {Msg::ReadOk}},
    {"ReadWrongIdent", Direction::Read, "wrong-ident", false, LinkOutcome::ModelError, {Msg::ModError}},
    {"WriteStrayByte", Direction::Write, "stray-byte", false, LinkOutcome::Success, {Msg::WriteOk}},
    {"WriteSplitReplies", Direction::Write, "split=5", false, LinkOutcome::Success, {Msg::WriteOk}},
    {"WriteNoReply", Direction::Write, "no-reply=0", false, LinkOutcome::ComError, {Msg::ComError}},
    {"WriteNak", Direction::Write, "nak=20", false, LinkOutcome::ComError, {Msg::ComError}},
    {"WriteNoIdent", Direction::Write, "no-ident", false, LinkOutcome::ComError, {Msg::ComError}},
    {"WriteSilent", Direction::Write, "silent", false, LinkOutcome::ComError, {Msg::ComError}},
    {"WriteMissedHandshakes",
     Direction::Write,
     "miss-handshakes=2",
     false,
     LinkOutcome::Success,
     {Msg::WriteOk}},
    {"WriteWrongIdentDeclined",
     Direction::Write,
     "wrong-ident",
     false,
     LinkOutcome::Declined,
     {Msg::Modforce}},
    {"WriteWrongIdentForced",
     Direction::Write,
     "wrong-ident",
     true,
     LinkOutcome::Success,
     {Msg::Modforce, Msg::WriteOk}},
};

// Each instance is named after its row, for example
// VirtualRadio/LinkFault.EndsWithTheMessageOfItsRow/ReadNak.
INSTANTIATE_TEST_SUITE_P(VirtualRadio, LinkFault, ::testing::ValuesIn(FaultRows),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// ---- the device vanishes mid-transfer ----

class LinkVanish : public ::testing::TestWithParam<Direction> {};

TEST_P(LinkVanish, EndsWithComErrorAndChangesNothingARadioWouldNotHave)
{
    SimThread radio{Radio(PatternMemory(4))};
    AppState app;
    PatternState(app, 6);
    app.AllData.Modified = false;
    const ImageBytes before = app.AllData.Image;

    // The extra callback connects a progress slot before the run starts. When progress reports 10,
    // the slot stops the radio from the link's own thread, which SimThread::stop allows.
    const LinkRun run = RunLink(GetParam(), app, radio.path(), false, [&](LinkRunner& runner) {
        QObject::connect(&runner, &LinkRunner::progress, [&](int value, int) {
            if (value == 10)
                radio.stop();  // the pseudo-terminal closes: a cable pulled mid-transfer
        });
    });
    // An empty outcome means the watchdog in RunLink had to cancel a hung link.
    ASSERT_TRUE(run.outcome.has_value()) << "the link did not end";
    EXPECT_EQ(*run.outcome, LinkOutcome::ComError);
    // The runner must report the port as lost, not just a failed exchange.
    EXPECT_TRUE(run.lost);
    EXPECT_EQ(run.messages, std::vector<Msg>{Msg::ComError});
    // Only a read is checked for an untouched image. A cut-off write is checked only for its
    // outcome and message.
    if (GetParam() == Direction::Read) {
        EXPECT_EQ(app.AllData.Image, before);
        EXPECT_FALSE(app.AllData.Modified);
    }
}

// Names the two instances Read and Write.
INSTANTIATE_TEST_SUITE_P(Both, LinkVanish, ::testing::Values(Direction::Read, Direction::Write),
                         [](const auto& testCase) {
                             return std::string(testCase.param == Direction::Read ? "Read" : "Write");
                         });

}  // namespace
}  // namespace rk::test
