// Backup, band check, verify, detect and many radios at once, as a user runs them against
// rk5100-sim on pseudo-terminals.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "tests/e2e/cli_runner.h"
#include "tests/e2e/link_sim_server.h"

namespace rk::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes MemoryPart(const Bytes& file)
{
    return file.size() < 384 ? Bytes{} : Bytes(file.begin() + 16, file.begin() + 384);
}

std::string NewFile(const TempDir& dir)
{
    const std::string path = dir / "data.dat";
    EXPECT_EQ(RunCli({"new", "-o", path}).exitCode, 0);
    return path;
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(CliTransfers, TheBackupHoldsWhatTheRadioHeldAndVerifyAgrees)
{
    TempDir dir;
    const std::string file = NewFile(dir);
    const std::string before = dir / "before.dat", after = dir / "after.dat";
    {
        // A radio with a memory of its own: what it held before is saved when it stops.
        SimProcess radio({"--band", "0xF4", "--save", before});
        radio.stop();
    }
    SimProcess radio({"--image", before, "--save", after});
    const CliResult r = RunCli({"write", "--device", radio.path(), file, "--backup", dir / "bk", "--verify"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Has(r.out, ", verified\n")) << r.out;
    std::vector<std::filesystem::path> backups;
    for (const auto& e : std::filesystem::directory_iterator(dir / "bk"))
        backups.push_back(e.path());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(MemoryPart(ReadBytes(backups[0])), MemoryPart(ReadBytes(before)));

    const CliResult same = RunCli({"verify", "--device", radio.path(), file});
    EXPECT_EQ(same.exitCode, 0) << same.err;
    const std::string other = dir / "other.dat";
    std::filesystem::copy_file(file, other);
    ASSERT_EQ(RunCli({"edit", other, "--channel", "1", "--set", "rx=455.125"}).exitCode, 0);
    const CliResult differs = RunCli({"verify", "--device", radio.path(), other});
    EXPECT_EQ(differs.exitCode, 3) << differs.err;
    EXPECT_TRUE(Has(differs.out, "channel 1 rx")) << differs.out;
}

// A radio of a model the catalogue does not know, written with --force: the read-back takes it
// as the write did, and compares.
TEST(CliTransfers, AForcedWriteIsVerifiedLikeAnyOther)
{
    TempDir dir;
    const std::string file = NewFile(dir);
    SimProcess radio({"--ident", "XXXX"});
    const CliResult r =
        RunCli({"write", "--device", radio.path(), file, "--no-backup", "--force", "--verify"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Has(r.out, ", verified\n")) << r.out;
}

// An empty new password leaves the radio without one, and the result line says so.
TEST(CliTransfers, AnEmptyNewPasswordIsReportedAsCleared)
{
    TempDir dir;
    const std::string file = NewFile(dir);
    SimProcess radio({});
    const CliResult r = RunCli({"write", "--device", radio.path(), file, "--new-password", ""});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Has(r.out, ", password cleared")) << r.out;
    EXPECT_FALSE(Has(r.out, "new password set")) << r.out;
}

// The new password goes out scrambled in place of the file's password slot; the read-back is
// compared with what went out, not with the file's slot.
TEST(CliTransfers, AWriteThatSetsANewPasswordVerifies)
{
    TempDir dir;
    const std::string file = NewFile(dir);
    const std::string after = dir / "after.dat";
    SimProcess radio({"--save", after});
    const CliResult r =
        RunCli({"write", "--device", radio.path(), file, "--new-password", "4321", "--verify"});
    radio.stop();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Has(r.out, ", new password set, ")) << r.out;
    EXPECT_TRUE(Has(r.out, ", verified\n")) << r.out;
    // '4' ^ 0x96, then each further character ^ '4'; blanks fill up the eight.
    const Bytes scrambled = {0xA2,      '3' ^ '4', '2' ^ '4', '1' ^ '4',
                             ' ' ^ '4', ' ' ^ '4', ' ' ^ '4', ' ' ^ '4'};
    const Bytes held = ReadBytes(after);
    ASSERT_EQ(held.size(), 448u);
    EXPECT_EQ(Bytes(held.begin() + 344, held.begin() + 352), scrambled);
}

TEST(CliTransfers, FailuresStopAndSaySo)
{
    TempDir dir;
    const std::string file = NewFile(dir);
    struct Case {
        std::vector<std::string> sim;
        std::vector<std::string> options;
        std::string error;
        bool radioUnchanged;
    } cases[] = {
        // The backup read fails: not a byte is written.
        {{"--fault", "nak=3"}, {"--backup", dir / "bk"}, "nothing was written", true},
        // A radio of another band is refused after its backup.
        {{"--band", "0xF7"}, {"--backup", dir / "bk"}, "error: BandError: ", true},
        // A block stored wrong but acknowledged is caught by the read-back.
        {{"--fault", "corrupt=5"}, {"--verify"}, "error: VerifyError: ", false},
    };
    for (const Case& c : cases) {
        const std::string saved = dir / "radio.dat";
        std::vector<std::string> simArgs = c.sim;
        simArgs.insert(simArgs.end(), {"--save", saved});
        SimProcess radio(simArgs);
        std::vector<std::string> args{"write", "--device", radio.path(), file};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 1) << c.error;
        EXPECT_TRUE(Has(r.err, c.error)) << r.err;
        ASSERT_EQ(radio.stop(), 0);
        const Bytes memory = MemoryPart(ReadBytes(saved));
        // A blank radio has no write time; a write stamps one.
        EXPECT_EQ(memory[352] == 0xFF, c.radioUnchanged) << c.error;
    }
}

// One result line per radio on stdout, each starting with its device, in the order the radios
// finished: the one that fails in its backup read comes first, and it never shows "written".
TEST(CliTransfers, FourRadiosAtOnceOneFailing)
{
    TempDir dir;
    const std::string file = NewFile(dir);
    std::vector<std::unique_ptr<SimProcess>> radios;
    for (int i = 0; i < 4; ++i)
        radios.push_back(std::make_unique<SimProcess>(i == 2 ? std::vector<std::string>{"--fault", "nak=10"}
                                                             : std::vector<std::string>{}));
    std::vector<std::string> args{"write"};
    for (const auto& radio : radios)
        args.insert(args.end(), {"--device", radio->path()});
    args.insert(args.end(), {file, "--verify"});
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "error: 1 of 4 radios failed\n");
    const std::string& failed = radios[2]->path();
    EXPECT_EQ(r.out.rfind(failed + ": error: ComError: ", 0), 0u) << r.out;
    std::istringstream lines(r.out);
    int written = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::string device = line.substr(0, line.find(": "));
        EXPECT_TRUE(std::any_of(radios.begin(), radios.end(), [&](const auto& p) {
            return p->path() == device;
        })) << line;
        if (line.find(": written " + file + ",") != std::string::npos) {
            EXPECT_NE(device, failed) << line;
            ++written;
        }
    }
    EXPECT_EQ(written, 3) << r.out;
}

// -q leaves out the lines of radios that succeeded: what remains is the failure, on stderr and
// with its radio, and the exit code.
TEST(CliTransfers, QuietLeavesOnlyTheFailures)
{
    TempDir dir;
    const std::string file = NewFile(dir);
    SimProcess good(std::vector<std::string>{});
    SimProcess bad({"--fault", "nak=10"});
    const CliResult write = RunCli({"write", "-q", "--device", good.path(), "--device", bad.path(), file});
    EXPECT_EQ(write.exitCode, 1);
    EXPECT_EQ(write.out, "");
    EXPECT_EQ(write.err.rfind(bad.path() + ": error: ComError: ", 0), 0u) << write.err;
    EXPECT_FALSE(Has(write.err, good.path())) << write.err;
    EXPECT_TRUE(Has(write.err, "error: 1 of 2 radios failed\n")) << write.err;

    const CliResult same = RunCli({"verify", "--quiet", "--device", good.path(), file});
    EXPECT_EQ(same.exitCode, 0) << same.err;
    EXPECT_EQ(same.out + same.err, "");
}

// The note of a failed check names what the radio address belongs to in the run's language,
// as the grid heads the column.
TEST(CliTransfers, TheVerifyNoteSpeaksTheLanguageOfTheRun)
{
    TempDir dir;
    const std::string file = NewFile(dir);
    for (const auto& [language, note] :
         {std::pair{"en", "First difference at radio address 0x28 (channel 2 RX QT/DQT)"},
          std::pair{"zh", "第一个不同之处：电台地址 0x28（信道 2 接收亚音）"}}) {
        SimProcess radio({"--fault", "corrupt=5"});
        const CliResult r = RunCli(
            {"write", "--no-backup", "--verify", "--device", radio.path(), file, "--language", language});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(Has(r.err, note)) << r.err;
    }
}

TEST(CliTransfers, DetectFindsTheRadioAndNotTheSilentPort)
{
    SimProcess radio(std::vector<std::string>{});
    SimProcess silent({"--fault", "silent"});
    CliResult r = RunCli({"detect", "--device", radio.path(), "--device", silent.path()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Has(r.out, radio.path() + " RK-5100(UHF) LMZR\n")) << r.out;
    EXPECT_TRUE(Has(r.out, silent.path() + " -\n")) << r.out;
    r = RunCli({"detect", "--device", silent.path()});
    EXPECT_EQ(r.exitCode, 1);
    // What to check, as the port dialog says it: the cable, the power, the group, [Ports].
    for (const char* advice : {"no radio answered on any port.\n", "cable", "switched on",
                               "sudo usermod -aG dialout $USER", "[Ports]"})
        EXPECT_TRUE(Has(r.err, advice)) << r.err;
}

}  // namespace
}  // namespace rk::test
