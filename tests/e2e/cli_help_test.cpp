// rk5100-cli --help and <command> --help: usage on stdout, exit 0; wrong commands exit 2. Help
// and usage errors speak the run's language like everything else.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>

#include "tests/e2e/cli_runner.h"

namespace rk::test {
namespace {

struct HelpCase {
    std::vector<std::string> args;
    std::string usageStart;
};

class CliHelp : public ::testing::TestWithParam<HelpCase> {};

TEST_P(CliHelp, PrintsUsage)
{
    const CliResult r = RunCli(GetParam().args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind(GetParam().usageStart, 0), 0u) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliHelp,
    ::testing::Values(HelpCase{{"--help"}, "usage: rk5100-cli <command>"},
                      HelpCase{{"-h"}, "usage: rk5100-cli <command>"},
                      HelpCase{{"--version"}, "rk5100-cli 1."},
                      HelpCase{{"show", "--help"}, "usage: rk5100-cli show FILE.dat [--json]\n"},
                      HelpCase{{"diff", "--help"}, "usage: rk5100-cli diff A.dat B.dat [--json]\n"},
                      HelpCase{{"new", "--help"}, "usage: rk5100-cli new [--band BAND] -o FILE.dat\n"},
                      HelpCase{{"edit", "x.dat", "-h"}, "usage: rk5100-cli edit FILE.dat --channel N"},
                      HelpCase{{"help", "edit"}, "usage: rk5100-cli edit FILE.dat --channel N"}));

TEST(CliHelp, OverviewListsEveryCommand)
{
    const CliResult r = RunCli({"--help"});
    for (const char* command : {"\n  new ", "\n  edit ", "\n  show ", "\n  diff "})
        EXPECT_NE(r.out.find(command), std::string::npos) << command;
}

TEST(CliHelp, WrongCommandsAreUsageErrors)
{
    const CliResult none = RunCli({});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_EQ(none.err.rfind("usage: rk5100-cli", 0), 0u) << none.err;

    const CliResult unknown = RunCli({"shwo", "x.dat"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.err, "error: unknown command \"shwo\" (see 'rk5100-cli --help')\n");
}

// The English words a Chinese text still holds, leaving aside what is typed as it stands:
// options, command and field names, file names and paths, what is quoted, names written
// as identifiers (BandError, SysInfo, COMn, FILE) and the values a user types (High, Yes).
std::set<std::string> EnglishWordsIn(const std::string& text)
{
    static const std::regex typed(
        R"RE("[^"]*"|“[^”]*”|\[\w+\]|\.dat\b|(^|[^\w-])--?[A-Za-z][\w-]*(\[?=\w*\]?)?|rk5100-\w+|[\w.$~*-]*/[\w/.$~*-]*|\w+\.(dat|csv|pdf|Ini))RE");
    static const std::set<std::string> allowed = {
        "new",     "edit",      "show",     "diff",      "report",    "ports",     "detect",   "read",
        "write",   "verify",    "export",   "import",    "rx",        "tx",        "rx_tone",  "tx_tone",
        "power",   "bandwidth", "scan_add", "compander", "scrambler", "busy_lock", "Modforce", "error",
        "warning", "line",      "stdout",   "stderr",    "en",        "zh",        "true",     "false",
        "null",    "abc",       "d754i",    "Linux",     "Ctrl",      "High",      "Low",      "Wide",
        "Narrow",  "Yes",       "No",       "None",      "Location",  "Frequency", "Mode",     "Name",
        "Duplex",  "Offset",    "Tone",     "Skip",      "Power",     "Comment"};
    static const std::regex word(R"(\b[A-Za-z][A-Za-z0-9_]+\b)");
    const std::string rest = std::regex_replace(text, typed, " ");
    std::set<std::string> english;
    for (auto it = std::sregex_iterator(rest.begin(), rest.end(), word); it != std::sregex_iterator(); ++it) {
        const std::string w = it->str();
        const bool identifier = std::any_of(
            w.begin() + 1, w.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; });
        if (!identifier && !allowed.contains(w))
            english.insert(w);
    }
    return english;
}

// A command and arguments that are wrong for it ("FILE" stands for an existing data file), and
// the start of the English usage error.
struct UsageCase {
    std::vector<std::string> args;
    std::string english;
};

class CliCommandTexts : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CliCommandTexts, HelpAndUsageErrorInTheLanguageOfTheRun)
{
    const UsageCase& c = GetParam();
    const std::string& command = c.args[0];
    TempDir dir;
    const std::string file = dir / "data.dat";
    ASSERT_EQ(RunCli({"new", "-o", file}).exitCode, 0);
    std::vector<std::string> args;
    for (const std::string& a : c.args)
        args.push_back(a == "FILE" ? file : a);
    const std::string seeHelp = "'rk5100-cli " + command + " --help'";

    const CliResult english = RunCli(args);
    EXPECT_EQ(english.exitCode, 2);
    EXPECT_EQ(english.err.rfind("error: " + c.english, 0), 0u) << english.err;
    EXPECT_NE(english.err.find(" (see " + seeHelp + ")\n"), std::string::npos) << english.err;

    // --language after the wrong option still counts.
    args.insert(args.end(), {"--language", "zh"});
    const CliResult chinese = RunCli(args);
    EXPECT_EQ(chinese.exitCode, 2);
    EXPECT_EQ(chinese.out, "");
    EXPECT_NE(chinese.err.find("（参见 " + seeHelp + "）\n"), std::string::npos) << chinese.err;
    EXPECT_EQ(EnglishWordsIn(chinese.err), std::set<std::string>{}) << chinese.err;

    const CliResult help = RunCli({command, "--help"}, CliEnv{"RK5100_LANGUAGE=zh"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("用法：rk5100-cli " + command + " ", 0), 0u) << help.out;
    EXPECT_EQ(EnglishWordsIn(help.out), std::set<std::string>{}) << help.out;
    EXPECT_EQ(RunCli({command, "--help"}).out.rfind("usage: rk5100-cli " + command + " ", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCommand, CliCommandTexts,
    ::testing::Values(
        UsageCase{{"new", "--bogus"}, "unknown option --bogus"},
        UsageCase{{"edit", "FILE"}, "nothing to do: give --channel N"},
        UsageCase{{"show"}, "missing FILE.dat"}, UsageCase{{"diff", "FILE"}, "give two data files"},
        UsageCase{{"report", "FILE"}, "missing -o REPORT.pdf"},
        UsageCase{{"ports", "extra"}, "unexpected argument \"extra\""},
        UsageCase{{"detect", "--device"}, "--device needs a value"},
        UsageCase{{"read", "--port", "COM1", "--port", "COM2", "-o", "x.dat"}, "--port is given twice"},
        UsageCase{{"write", "--port", "ttyUSB0", "FILE"}, "--port takes a COM name"},
        UsageCase{{"verify", "FILE"}, "missing --port COMn or --device PATH"},
        UsageCase{{"export", "FILE", "-o", "FILE"}, "the output \""},
        UsageCase{{"import", "FILE", "in.csv", "--renumber=0"}, "--renumber=N takes a channel"}),
    [](const ::testing::TestParamInfo<UsageCase>& testCase) { return testCase.param.args[0]; });

TEST(CliCommandTexts, OverviewAndUnknownCommandInChinese)
{
    const CliResult overview = RunCli({"--help", "--language", "zh"});
    EXPECT_EQ(overview.out.rfind("用法：rk5100-cli", 0), 0u) << overview.out;
    EXPECT_EQ(EnglishWordsIn(overview.out), std::set<std::string>{}) << overview.out;
    const CliResult unknown = RunCli({"shwo", "--language", "zh"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.err, "error: 未知命令“shwo”（参见 'rk5100-cli --help'）\n");
}

}  // namespace
}  // namespace rk::test
