// Ctrl+C and SIGTERM while rk5100-cli talks to rk5100-sim: the transfer ends with the end byte,
// the program says where it stopped (for a write, that the radio is half written), exits with
// 128 + the signal, and a read leaves no file.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "tests/e2e/cli_runner.h"
#include "tests/e2e/link_sim_server.h"

namespace rk::test {
namespace {

int CountLines(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Waits until the radio's log holds `count` lines with `part` (the radio runs at line speed,
// so each block takes tens of milliseconds).
bool WaitForLog(const std::string& logPath, const std::string& part, int count)
{
    for (int i = 0; i < 1000; ++i) {
        if (CountLines(ReadText(logPath), part) >= count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

struct SignalCase {
    const char* name;
    std::vector<std::string> command;  // after the device; "FILE" and "OUT" stand for the paths
    int signal;
    const char* logLine;  // what the radio logs once per block of the transfer
    int atBlock;          // the signal comes once the radio has had this many blocks
    int exitCode;
    std::vector<std::string> errLines;  // lines stderr must hold
    bool halfWritten;                   // the radio holds part of the image afterwards
};

class CliSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(CliSignal, EndsTheSessionAndSaysWhereItStopped)
{
    const SignalCase& c = GetParam();
    TempDir dir;
    const std::string file = dir / "data.dat", out = dir / "read.dat", log = dir / "radio.log";
    const std::string saved = dir / "radio.dat";
    ASSERT_EQ(RunCli({"new", "-o", file}).exitCode, 0);
    ASSERT_EQ(RunCli({"edit", file, "--channel", "1", "--set", "rx=455.125"}).exitCode, 0);
    const auto before = ReadBytes(file);

    SimProcess radio({"--line-time", "--verbose", "--save", saved}, log);
    std::vector<std::string> args;
    for (const std::string& a : c.command)
        args.push_back(a == "FILE" ? file : a == "OUT" ? out : a == "DEVICE" ? radio.path() : a);
    RunningCli cli(args);
    ASSERT_TRUE(WaitForLog(log, c.logLine, c.atBlock)) << ReadText(log);
    cli.Signal(c.signal);
    const CliResult r = cli.Wait();
    ASSERT_EQ(radio.stop(), 0);

    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    for (const std::string& line : c.errLines)
        EXPECT_NE(r.err.find(line), std::string::npos) << line << "\n" << r.err;
    EXPECT_EQ(r.err.find(CliMessages().Text(Note::WriteIncomplete)) != std::string::npos, c.halfWritten)
        << r.err;
    // The blocks the message counts are those the radio had: at least the ones awaited here.
    const std::size_t done = r.err.find(" of 46 blocks done");
    ASSERT_NE(done, std::string::npos) << r.err;
    EXPECT_GE(std::stoi(r.err.substr(r.err.rfind(' ', done - 1) + 1)), c.atBlock - 1) << r.err;
    // The radio was told the session is over: its last command is the end byte.
    const std::string radioLog = ReadText(log);
    const std::size_t saving = radioLog.rfind("rk5100-sim: memory saved");
    ASSERT_NE(saving, std::string::npos) << radioLog;
    EXPECT_EQ(radioLog.substr(radioLog.rfind("rk5100-sim: ", saving - 1),
                              saving - radioLog.rfind("rk5100-sim: ", saving - 1)),
              "rk5100-sim: end\n")
        << radioLog;
    EXPECT_FALSE(std::filesystem::exists(out));  // a read saves nothing
    EXPECT_EQ(ReadBytes(file), before);          // the data file is never changed
    const auto memory = ReadBytes(saved);
    ASSERT_EQ(memory.size(), 448u);
    // A blank radio holds 0xFF; the first block written brings channel 1 of the file.
    EXPECT_EQ(memory[32] != 0xFF, c.halfWritten);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliSignal,
    ::testing::Values(
        SignalCase{"CtrlCAtBlock12OfAWrite",
                   {"write", "--device", "DEVICE", "FILE", "--no-backup"},
                   SIGINT,
                   "write 0x",
                   12,
                   130,
                   {"error: interrupted by SIGINT (", "The transfer stopped at the block at radio address"},
                   true},
        SignalCase{"TermDuringTheBackupReadWritesNothing",
                   {"write", "--device", "DEVICE", "FILE"},
                   SIGTERM,
                   "read 0x",
                   5,
                   143,
                   {"error: interrupted by SIGTERM (", "error: the backup read failed: nothing was written"},
                   false},
        SignalCase{"CtrlCDuringAReadSavesNoFile",
                   {"read", "--device", "DEVICE", "-o", "OUT"},
                   SIGINT,
                   "read 0x",
                   20,
                   130,
                   {"error: interrupted by SIGINT (", "Nothing was saved."},
                   false}),
    [](const ::testing::TestParamInfo<SignalCase>& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace rk::test
