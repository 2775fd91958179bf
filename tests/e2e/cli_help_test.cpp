// rk5100-cli --help and <command> --help: usage on stdout, exit 0; wrong commands exit 2. Help
// and usage errors speak the run's language like everything else, and so do the result lines,
// progress and failures of every command.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>

#include "core/image/image.h"
#include "tests/e2e/cli_runner.h"
#include "tests/e2e/link_sim_server.h"

namespace rk::test {
namespace {

struct HelpCase {
    std::vector<std::string> args;
    std::string usageStart;
};

class CliHelp : public ::testing::TestWithParam<HelpCase> {};

// Each help request must exit 0, write nothing to stderr and start stdout with usageStart;
// rfind(prefix, 0) can only match at position 0, so comparing its result with 0 is a prefix test.
TEST_P(CliHelp, PrintsUsage)
{
    const CliResult r = RunCli(GetParam().args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind(GetParam().usageStart, 0), 0u) << r.out;
}

// The "edit x.dat -h" case shows that help wins over the rest of the command line even though
// x.dat does not exist. "help edit" must print the same usage as "edit --help". --version is
// checked only up to its major number.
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

// Each command is searched with a leading newline, two spaces and a trailing space, so only a line
// of the command list matches and a word inside prose does not.
TEST(CliHelp, OverviewListsEveryCommand)
{
    const CliResult r = RunCli({"--help"});
    for (const char* command : {"\n  new ", "\n  edit ", "\n  show ", "\n  diff "})
        EXPECT_NE(r.out.find(command), std::string::npos) << command;
}

// With no arguments at all, the usage goes to stderr, not stdout, and the exit code is 2. An
// unknown command gets an exact one-line error that points to the overview.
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
    // Each match is replaced by a space rather than removed, so the words on either side never run
    // together. The option branch also consumes the character before the dash, so a hyphen inside
    // a word such as "read-only" is not taken for an option. The option may carry "=value",
    // bracketed or not.
    static const std::regex typed(
        R"RE("[^"]*"|“[^”]*”|\[\w+\]|\.dat\b|(^|[^\w-])--?[A-Za-z][\w-]*(\[?=\w*\]?)?|rk5100-\w+|[\w.$~*-]*/[\w/.$~*-]*|\w+\.(dat|csv|pdf|Ini))RE");
    // Words that stay English on purpose in a Chinese text: command and field names, CSV headers,
    // stream names, language codes and values a user types.
    static const std::set<std::string> allowed = {
        "new",     "edit",      "show",     "diff",      "report",    "ports",     "detect",   "read",
        "write",   "verify",    "export",   "import",    "rx",        "tx",        "rx_tone",  "tx_tone",
        "power",   "bandwidth", "scan_add", "compander", "scrambler", "busy_lock", "Modforce", "error",
        "warning", "line",      "stdout",   "stderr",    "en",        "zh",        "true",     "false",
        "null",    "abc",       "d754i",    "Linux",     "Ctrl",      "High",      "Low",      "Wide",
        "Narrow",  "Yes",       "No",       "None",      "Location",  "Frequency", "Mode",     "Name",
        "Duplex",  "Offset",    "Tone",     "Skip",      "Power",     "Comment"};
    // A word needs at least two characters starting with a letter, so single letters such as N are
    // never reported.
    static const std::regex word(R"(\b[A-Za-z][A-Za-z0-9_]+\b)");
    const std::string rest = std::regex_replace(text, typed, " ");
    std::set<std::string> english;
    for (auto it = std::sregex_iterator(rest.begin(), rest.end(), word); it != std::sregex_iterator(); ++it) {
        const std::string w = it->str();
        // Any capital after the first letter marks an identifier to leave alone. For example,
        // "SysInfo", "COMn" and "FILE" are skipped, while "Side" and "Key" are counted unless
        // allowed.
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

// One data file is made per case and "FILE" in the arguments becomes its path. The same wrong
// command line is then run in English, in Chinese and as a help request.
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
    // The pointer to the command's help keeps its ASCII quotes in both languages; only the
    // parentheses around it turn fullwidth in Chinese.
    const std::string seeHelp = "'rk5100-cli " + command + " --help'";

    const CliResult english = RunCli(args);
    EXPECT_EQ(english.exitCode, 2);
    EXPECT_EQ(english.err.rfind("error: " + c.english, 0), 0u) << english.err;
    EXPECT_NE(english.err.find(" (see " + seeHelp + ")\n"), std::string::npos) << english.err;

    // --language after the wrong option still counts.
    args.insert(args.end(), {"--language", "zh"});
    const CliResult chinese = RunCli(args);
    EXPECT_EQ(chinese.exitCode, 2);
    // A usage error in Chinese must put nothing on stdout, as in English.
    EXPECT_EQ(chinese.out, "");
    EXPECT_NE(chinese.err.find("（参见 " + seeHelp + "）\n"), std::string::npos) << chinese.err;
    EXPECT_EQ(EnglishWordsIn(chinese.err), std::set<std::string>{}) << chinese.err;

    // Here the language comes from the environment instead of --language, so both ways of choosing
    // it are covered.
    const CliResult help = RunCli({command, "--help"}, CliEnv{"RK5100_LANGUAGE=zh"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("用法：rk5100-cli " + command + " ", 0), 0u) << help.out;
    EXPECT_EQ(EnglishWordsIn(help.out), std::set<std::string>{}) << help.out;
    // Without the variable the same help is English again, so the Chinese run above cannot leave
    // its language behind.
    EXPECT_EQ(RunCli({command, "--help"}).out.rfind("usage: rk5100-cli " + command + " ", 0), 0u);
}

// Test names are taken from the command alone, so each command appears in exactly one case here.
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

// Every command that works on one data file refuses none or two alike, in both languages.
TEST(CliCommandTexts, OneDataFileCommandsRefuseNoneOrTwo)
{
    // Zero files and two files are both wrong for these commands. The two-file case names files
    // that need not exist, since the count is refused before any file is opened.
    const struct {
        std::vector<std::string> files;
        const char* english;
        const char* chinese;
    } counts[] = {
        {{}, "missing FILE.dat", "缺少 FILE.dat"},
        {{"a.dat", "b.dat"}, "give exactly one FILE.dat", "只能给一个 FILE.dat"},
    };
    // Six commands, each run with both counts, in English and then in Chinese.
    for (const char* command : {"show", "edit", "export", "verify", "write", "report"}) {
        for (const auto& c : counts) {
            std::vector<std::string> args{command};
            args.insert(args.end(), c.files.begin(), c.files.end());
            // The trace reads as the command followed by the file count, for example "report2".
            SCOPED_TRACE(command + std::to_string(c.files.size()));
            // report names a second file: it may be a report name given without -o.
            const bool namesTheExtra = c.files.size() == 2 && std::string(command) == "report";
            const CliResult english = RunCli(args);
            EXPECT_EQ(english.exitCode, 2);
            EXPECT_EQ(english.err.rfind(std::string("error: ") +
                                            (namesTheExtra ? "unexpected argument \"b.dat\"" : c.english),
                                        0),
                      0u)
                << english.err;
            // --language goes after the file names, so it must still be found when the file count
            // is wrong.
            args.insert(args.end(), {"--language", "zh"});
            const CliResult chinese = RunCli(args);
            EXPECT_EQ(chinese.exitCode, 2);
            // For report with two files the Chinese run is held only to exit code 2.
            if (!namesTheExtra) {
                EXPECT_EQ(chinese.err.rfind(std::string("error: ") + c.chinese, 0), 0u) << chinese.err;
            }
        }
    }
}

// The Chinese overview starts with a fullwidth colon after the word for usage. In the
// unknown-command error, the "error: " prefix stays English, while the message uses Chinese curly
// quotes and fullwidth parentheses.
TEST(CliCommandTexts, OverviewAndUnknownCommandInChinese)
{
    const CliResult overview = RunCli({"--help", "--language", "zh"});
    EXPECT_EQ(overview.out.rfind("用法：rk5100-cli", 0), 0u) << overview.out;
    EXPECT_EQ(EnglishWordsIn(overview.out), std::set<std::string>{}) << overview.out;
    const CliResult unknown = RunCli({"shwo", "--language", "zh"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.err, "error: 未知命令“shwo”（参见 'rk5100-cli --help'）\n");
}

// A command run as a user runs it ("FILE" a new data file, "OTHER" one with another channel 1
// and serial number, "CSV" a channel list with a row the import skips, "RADIO" the device of a
// virtual radio, "DIR" an empty folder, "OUT..." a new file), its exit code, and a line of its English
// output.
struct ResultCase {
    std::vector<std::string> args;
    int exitCode;
    std::string english;
};

class CliResultTexts : public ::testing::TestWithParam<ResultCase> {};

// Every call builds its own folder, so the English and the Chinese run of a case never see each
// other's outputs; an OUT file written by the first run does not exist for the second. The
// language is appended last, after every substituted argument.
CliResult RunInFreshFolder(const ResultCase& c, const std::string& language)
{
    TempDir dir;
    const std::string file = dir / "data.dat", other = dir / "other.dat", csv = dir / "in.csv";
    EXPECT_EQ(RunCli({"new", "-o", file}).exitCode, 0);
    EXPECT_EQ(RunCli({"new", "-o", other}).exitCode, 0);
    // other.dat differs from data.dat in channel 1, which gives diff and verify a channel
    // difference to report.
    EXPECT_EQ(RunCli({"edit", other, "-c", "1", "-s", "rx=446.1"}).exitCode, 0);
    std::vector<std::uint8_t> bytes = ReadBytes(other);
    // Flipping the lowest bit of the serial number byte always makes it differ from data.dat's, so
    // diff also reports "(serial number)".
    bytes[ImageOffset::SerialNumber] ^= 1;
    WriteBytes(other, bytes);
    const std::string rows = "Location,Frequency\n1,446.2\n2,999\n";
    WriteBytes(csv, std::vector<std::uint8_t>(rows.begin(), rows.end()));
    std::filesystem::create_directory(dir / "bk");
    // The simulated radio is a local of this function, so it exists for the whole RunCli call
    // below.
    SimProcess radio(std::vector<std::string>{});
    std::vector<std::string> args;
    for (const std::string& a : c.args) {
        if (a == "FILE" || a == "OTHER" || a == "CSV" || a == "DIR")
            args.push_back(a == "FILE"        ? file
                               : a == "OTHER" ? other
                               : a == "CSV"   ? csv
                                              : std::string(dir / "bk"));
        else if (a == "RADIO")
            args.push_back(radio.path());
        else if (a.rfind("OUT", 0) == 0)
            args.push_back(dir / a);
        else
            args.push_back(a);
    }
    args.insert(args.end(), {"--language", language});
    return RunCli(args);
}

// Both languages must give the same exit code. The Chinese output must neither contain the English
// phrase nor hold any English word outside what is typed as it stands.
TEST_P(CliResultTexts, ResultsAndFailuresInTheLanguageOfTheRun)
{
    const ResultCase& c = GetParam();
    const CliResult english = RunInFreshFolder(c, "en");
    EXPECT_EQ(english.exitCode, c.exitCode) << english.err;
    EXPECT_NE((english.out + english.err).find(c.english), std::string::npos) << english.out << english.err;

    const CliResult chinese = RunInFreshFolder(c, "zh");
    EXPECT_EQ(chinese.exitCode, c.exitCode) << chinese.err;
    EXPECT_EQ((chinese.out + chinese.err).find(c.english), std::string::npos) << chinese.out << chinese.err;
    EXPECT_EQ(EnglishWordsIn(chinese.out + chinese.err), std::set<std::string>{})
        << chinese.out << chinese.err;
}

// Exit codes here are 0 for success, 1 for a failure and 3 when diff or verify find differences.
// "power=低" shows that the Chinese value for a power level is accepted even in the English run.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, CliResultTexts,
    ::testing::Values(
        ResultCase{{"new", "-o", "OUT.dat"}, 0, ": new image, "},
        ResultCase{{"edit", "FILE", "-c", "1", "-s", "rx=446.1", "-s", "power=低"}, 0, ": saved\n"},
        ResultCase{{"edit", "FILE", "-c", "5", "-s", "tx=446.1"}, 1, "channel 5 is empty"},
        ResultCase{{"show", "FILE"}, 0, "Side Key"},
        ResultCase{{"diff", "FILE", "OTHER"}, 3, "(serial number)"},
        ResultCase{{"export", "FILE", "-o", "OUT.csv"}, 0, ": channels of "},
        ResultCase{{"import", "FILE", "CSV", "-o", "OUT.dat"}, 0, "warning: line 3: "},
        ResultCase{{"report", "FILE", "-o", "OUT.pdf"}, 0, " page"},
        ResultCase{{"read", "--device", "RADIO", "-o", "DIR"}, 1, "it is a folder; nothing was read"},
        ResultCase{{"read", "--device", "RADIO", "-o", "OUT.dat"}, 0, ": read from "},
        ResultCase{{"write", "--device", "RADIO", "FILE", "--backup", "DIR", "--verify"}, 0, ", verified"},
        ResultCase{{"verify", "--device", "RADIO", "OTHER"}, 3, "channel 1 rx:"},
        ResultCase{{"show", "DIR"}, 1, "it is a folder"}),
    [](const ::testing::TestParamInfo<ResultCase>& testCase) {
        // Commands repeat (read, show and edit each appear twice), so the index keeps names
        // unique. For example, show DIR becomes "show12".
        return testCase.param.args[0] + std::to_string(testCase.index);
    });

}  // namespace
}  // namespace rk::test
