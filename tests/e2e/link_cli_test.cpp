// rk5100-cli read and write as a user runs them, against rk5100-sim on a pseudo-terminal.

#include <gtest/gtest.h>

#include "core/image/image.h"
#include "core/settings/password_text.h"
#include "tests/e2e/cli_runner.h"
#include "tests/e2e/link_sim_server.h"

namespace rk::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// What a write without its backup read says first.
const std::string NoBackupWarning =
    "warning: no backup was read (--no-backup), so the radio's band was not checked\n";

// "error: <Key>: <text>" as the program starts its failure line.
std::string ErrorStart(Msg id)
{
    return "error: " + std::string(MessageKey(id)) + ": " + CliMessages().Text(id);
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.rfind(start, 0) == 0;
}

// Radio memory as rk5100-sim saves it (file offsets 16..383).
Bytes MemoryPart(const Bytes& file)
{
    return file.size() < 384 ? Bytes{} : Bytes(file.begin() + 16, file.begin() + 384);
}

TEST(LinkCli, ReadEditWriteAndReadAgainAsANewUserWould)
{
    TempDir dir;
    const std::string saved = dir / "radio-memory.dat";
    SimProcess radio({"--save", saved});

    const std::string first = dir / "first.dat";
    CliResult r = RunCli({"read", "--device", radio.path(), "-o", first});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, first + ": read from " + radio.path() + ", RK-5100(UHF), 450 - 470MHz\n");
    ASSERT_EQ(ReadBytes(first).size(), 448u);

    r = RunCli({"edit", first, "--channel", "1", "--set", "rx=455.125", "--set", "tx_tone=67.0"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = RunCli({"write", "--device", radio.path(), first});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");

    const std::string second = dir / "second.dat";
    r = RunCli({"read", "--device", radio.path(), "-o", second});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // The second read finds what was written (the new channel 1 included), with the write time
    // the write stamped.
    const Bytes edited = ReadBytes(first), back = ReadBytes(second);
    EXPECT_NE(Bytes(edited.begin() + 32, edited.begin() + 48), Bytes(16, 0xFF));
    for (int i = 16; i < 448; ++i) {
        const bool writeTime = i >= ImageOffset::WriteTime && i < ImageOffset::WriteTime + 7;
        ASSERT_EQ(back[i], writeTime ? back[i] : edited[i]) << "offset " << i;
    }
    EXPECT_GE(back[ImageOffset::WriteTime] | back[ImageOffset::WriteTime + 1] << 8, 2024);

    ASSERT_EQ(radio.stop(), 0);
    EXPECT_EQ(MemoryPart(ReadBytes(saved)), MemoryPart(back));
}

TEST(LinkCli, AFailedReadWritesNoFile)
{
    TempDir dir;
    SimProcess radio({"--fault", "nak=7"});
    const std::string existing = dir / "existing.dat";
    const Bytes old(448, 0x42);
    WriteBytes(existing, old);

    for (const std::string& out : {existing, dir / "new.dat"}) {
        const CliResult r = RunCli({"read", "--device", radio.path(), "-o", out});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(StartsWith(r.err, ErrorStart(Msg::ComError))) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(ReadBytes(existing), old);
    EXPECT_FALSE(std::filesystem::exists(dir / "new.dat"));
    // No temporary file is left behind either.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()),
        1);
}

TEST(LinkCli, AnotherModelIsWrittenOnlyWithForce)
{
    TempDir dir;
    const std::string file = dir / "radio.dat";
    ASSERT_EQ(RunCli({"new", "--band", "450 - 470MHz", "-o", file}).exitCode, 0);
    ASSERT_EQ(RunCli({"edit", file, "--channel", "2", "--set", "rx=460"}).exitCode, 0);

    const std::string untouched = dir / "untouched.dat";
    {
        // Without --no-backup the backup read refuses the unknown ident first.
        SimProcess radio({"--fault", "wrong-ident", "--save", untouched});
        const CliResult r = RunCli({"write", "--device", radio.path(), file, "--no-backup"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(StartsWith(r.err, NoBackupWarning + ErrorStart(Msg::Modforce))) << r.err;
        ASSERT_EQ(radio.stop(), 0);
    }
    const Bytes blank = MemoryPart(ReadBytes(untouched));
    ASSERT_EQ(blank.size(), 368u);
    EXPECT_TRUE(std::all_of(blank.begin(), blank.begin() + 320, [](auto b) { return b == 0xFF; }));

    const std::string written = dir / "written.dat";
    SimProcess radio({"--fault", "wrong-ident", "--save", written});
    const CliResult r =
        RunCli({"write", "--device", radio.path(), file, "--force", "--new-password", "AB12", "--no-backup"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(StartsWith(r.err, NoBackupWarning + "warning: Modforce: ")) << r.err;
    ASSERT_EQ(radio.stop(), 0);

    const Bytes memory = MemoryPart(ReadBytes(written)), sent = ReadBytes(file);
    ASSERT_EQ(memory.size(), 368u);
    EXPECT_TRUE(std::equal(memory.begin() + 16, memory.begin() + 32, sent.begin() + 32));
    std::uint8_t password[8];
    StorePasswordText(password, "AB12");
    const auto scrambled = ScramblePassword(password);
    EXPECT_TRUE(std::equal(scrambled.begin(), scrambled.end(), memory.begin() + 328));
}

// A write that stops after blocks reached the radio says where it stopped and, under its error,
// that the radio is left half-written and must be written again; a write refused before any
// block does not.
TEST(LinkCli, AWriteThatStopsPartWaySaysWhereAndThatTheRadioIsHalfWritten)
{
    TempDir dir;
    const std::string file = dir / "radio.dat";
    ASSERT_EQ(RunCli({"new", "--band", "450 - 470MHz", "-o", file}).exitCode, 0);
    const std::string note = CliMessages().Text(Note::WriteIncomplete);
    {
        SimProcess radio({"--fault", "no-reply=10"});
        const CliResult r = RunCli({"write", "--device", radio.path(), file, "--no-backup"});
        EXPECT_EQ(r.exitCode, 1);
        // Block 10 (radio address 0x50) went unanswered after ten acknowledged blocks.
        EXPECT_EQ(r.err,
                  NoBackupWarning + ErrorStart(Msg::ComError) + " (no valid answer on " + radio.path() +
                      "; " + FillNote(CliMessages().Text(Note::StoppedBlock), {"10", "46", "0x50"}) + ")\n" +
                      note + "\n");
        EXPECT_EQ(r.out, "");
    }
    SimProcess radio({"--fault", "no-ident"});
    const CliResult r = RunCli({"write", "--device", radio.path(), file, "--no-backup"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.find(note), std::string::npos) << r.err;
}

TEST(LinkCli, APortThatCannotBeOpenedIsReportedByItsKey)
{
    TempDir dir;
    const CliResult r = RunCli({"read", "--device", dir / "no-such-tty", "-o", dir / "x.dat"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(StartsWith(r.err, ErrorStart(Msg::LPortError))) << r.err;
    // The device and why, in the current language, then the system's own words.
    const std::string device = dir / "no-such-tty";
    EXPECT_TRUE(StartsWith(r.err,
                           ErrorStart(Msg::LPortError) + " (" +
                               FillNote(CliMessages().Text(Note::PortNotFound), {device}) + " " +
                               FillNote(CliMessages().Text(Note::PortSystemText), {""})))
        << r.err;
    EXPECT_NE(r.err.find("Serial ports on Linux"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.dat"));
}

// A radio of a model the program does not know: the error names the ident it reported and the
// models the program takes, escaped where the ident is not printable.
TEST(LinkCli, ARadioOfAnotherModelIsNamedByItsIdent)
{
    TempDir dir;
    const std::string models = "RK-5100(UHF) \"LMZR\", RK-5100(VHF) \"LMZR\"";
    const struct {
        std::vector<std::string> simArgs;
        std::string shown;
    } cases[] = {
        {{"--fault", "wrong-ident"}, "XXXX"},
        {{"--ident", "Q\"7Z"}, "Q\\\"7Z"},
    };
    for (const auto& c : cases) {
        SimProcess radio(c.simArgs);
        const CliResult r = RunCli({"read", "--device", radio.path(), "-o", dir / "x.dat"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err,
                  ErrorStart(Msg::ModError) + " (" +
                      FillNote(CliMessages().Text(Note::RadioUnknownIdent), {c.shown, models}) + " " +
                      FillNote(CliMessages().Text(Note::StoppedIdent), {"0", "46"}) + ")\n");
        EXPECT_FALSE(std::filesystem::exists(dir / "x.dat"));
    }
}

TEST(LinkCli, WrongArgumentsAreUsageErrors)
{
    const std::vector<std::vector<std::string>> cases = {
        {"read", "--device", "/dev/null"},
        {"read", "-o", "x.dat"},
        {"read", "--port", "COM1", "--device", "/dev/null", "-o", "x.dat"},
        {"read", "--port", "LPT1", "-o", "x.dat"},
        {"write", "--device", "/dev/null"},
        {"write", "--device", "/dev/null", "x.dat", "--new-password", "123456789"},
        {"write", "--device", "/dev/null", "x.dat", "--new-password", "ab-c"},
        {"ports", "extra"},
    };
    for (const auto& args : cases) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args[1] << " " << r.err;
        EXPECT_TRUE(StartsWith(r.err, "error: ")) << r.err;
    }
}

}  // namespace
}  // namespace rk::test
