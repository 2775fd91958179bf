// One language per run: each case a command line and its environment, the exit code, the line
// that must appear (on stdout or stderr), and the data file, which no case may change.

#include <gtest/gtest.h>

#include "tests/e2e/cli_runner.h"

namespace rk::test {
namespace {

// name becomes the test's suffix through the instantiation's name lambda, so each one must be
// unique and a valid test name.
struct LanguageCase {
    const char* name;
    std::vector<std::string> args;  // "FILE" stands for the data file
    // Added over the runner's neutral environment, which unsets LC_ALL, LC_MESSAGES, LANG and
    // RK5100_LANGUAGE, so an empty env means no locale at all.
    CliEnv env;
    int exitCode;
    std::string line;  // the start of a line of the output
};

class CliLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(CliLanguage, OneLanguageForTheWholeRun)
{
    const LanguageCase& c = GetParam();
    TempDir dir;
    const std::string file = dir / "data.dat";
    ASSERT_EQ(RunCli({"new", "-o", file}).exitCode, 0);
    // Taken before the run and compared at the end, so even the failing and rejected command lines
    // must leave the file byte for byte as it was.
    const auto before = ReadBytes(file);
    std::vector<std::string> args;
    for (const std::string& a : c.args)
        args.push_back(a == "FILE" ? file : a);
    const CliResult r = RunCli(args, c.env);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    // The leading newline lets the search for "\n" + line match only where a line begins, in
    // stdout or in stderr.
    const std::string all = "\n" + r.out + r.err;
    EXPECT_NE(all.find("\n" + c.line), std::string::npos) << c.line << "\n" << r.out << r.err;
    EXPECT_EQ(ReadBytes(file), before);
}

// The side key row that show prints for a new image, whose side key is Monitor; each text runs
// from the line start, with the padding of its language.
const std::string ChineseSideKey = "  侧键:            监听";
const std::string EnglishSideKey = "  Side Key:                 Monitor";

// The cases expect --language to win over RK5100_LANGUAGE, RK5100_LANGUAGE or LANG to pick
// Chinese, and LC_ALL=C to win over LANG; an unknown, repeated or contradictory choice exits 2, a
// port that cannot be opened exits 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliLanguage,
    ::testing::Values(
        LanguageCase{"EnglishWithoutALocale", {"show", "FILE"}, {}, 0, EnglishSideKey},
        LanguageCase{"OptionBeforeTheCommand", {"--language", "zh", "show", "FILE"}, {}, 0, ChineseSideKey},
        LanguageCase{"OptionAfterTheCommand", {"show", "FILE", "--language=zh"}, {}, 0, ChineseSideKey},
        LanguageCase{"Variable", {"show", "FILE"}, {"RK5100_LANGUAGE=zh"}, 0, ChineseSideKey},
        LanguageCase{"OptionOverVariable",
                     {"show", "FILE", "--language", "en"},
                     {"RK5100_LANGUAGE=zh"},
                     0,
                     EnglishSideKey},
        LanguageCase{"ChineseLocale", {"show", "FILE"}, {"LANG=zh_CN.UTF-8"}, 0, ChineseSideKey},
        LanguageCase{"LcAllOverLang", {"show", "FILE"}, {"LANG=zh_CN.UTF-8", "LC_ALL=C"}, 0, EnglishSideKey},
        LanguageCase{"MessagesAndNotesInChinese",
                     {"--language", "zh", "verify", "--device", "/nonexistent/tty", "FILE"},
                     {},
                     1,
                     "error: LPortError: 无法打开端口！ (/nonexistent/tty：没有该串口设备。"},
        LanguageCase{"UnknownLanguage",
                     {"show", "FILE", "--language", "fr"},
                     {},
                     2,
                     "error: --language takes en or zh, got \"fr\" (see 'rk5100-cli --help')"},
        LanguageCase{"LanguageTwice",
                     {"--language", "en", "show", "FILE", "--language", "zh"},
                     {},
                     2,
                     "error: --language is given twice (see 'rk5100-cli --help')"},
        LanguageCase{"UnknownVariable",
                     {"show", "FILE"},
                     {"RK5100_LANGUAGE=de"},
                     2,
                     "error: RK5100_LANGUAGE must be en or zh, got \"de\" (see 'rk5100-cli --help')"},
        LanguageCase{"BackupAndNoBackup",
                     {"write", "--device", "/dev/null", "FILE", "--backup", "x", "--no-backup"},
                     {},
                     2,
                     "error: give --backup DIR or --no-backup, not both (see 'rk5100-cli write --help')"}),
    [](const ::testing::TestParamInfo<LanguageCase>& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace rk::test
