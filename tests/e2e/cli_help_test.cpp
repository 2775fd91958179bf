// rk5100-cli --help and <command> --help: usage on stdout, exit 0; wrong commands exit 2.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace rk::test
