// rk5100-cli diff: equal files, a changed channel field, and files it cannot open.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/cli_runner.h"

namespace rk::test {
namespace {

TEST(CliDiff, ExitCodeSaysEqualDifferentOrUnreadable)
{
    TempDir dir;
    const std::string a = dir / "a.dat", b = dir / "b.dat";
    ASSERT_EQ(RunCli({"new", "--band", "400 - 470MHz", "-o", a}).exitCode, 0);
    ASSERT_EQ(RunCli({"edit", a, "--channel", "3", "--set", "rx=446.00625"}).exitCode, 0);
    // b is a byte copy of a, so the first diff must find nothing and exit 0.
    std::filesystem::copy_file(a, b);
    const CliResult equal = RunCli({"diff", a, b});
    EXPECT_EQ(equal.exitCode, 0) << equal.err;
    EXPECT_EQ(equal.out, "");

    ASSERT_EQ(RunCli({"edit", b, "--channel", "3", "--set", "rx=446.0125"}).exitCode, 0);
    const CliResult text = RunCli({"diff", a, b});
    // The exit codes seen here: 0 for equal, 3 for different, 1 for a file that can't be read, and
    // 2 for wrong arguments.
    EXPECT_EQ(text.exitCode, 3) << text.err;
    EXPECT_EQ(text.out, "channel 3 rx: 446.00625 -> 446.01250\n");
    EXPECT_EQ(text.err, "");
    const CliResult json = RunCli({"diff", a, b, "--json"});
    EXPECT_EQ(json.exitCode, 3);
    // Offset 64 is the start of channel 3's record (16 bytes per record, after the first block),
    // where rx is stored.
    EXPECT_EQ(json.out,
              "[\n  {\"kind\": \"channel\", \"channel\": 3, \"field\": \"rx\", \"offset\": 64, "
              "\"a\": \"446.00625\", \"b\": \"446.01250\"}\n]\n");

    const std::string missing = dir / "missing.dat";
    const CliResult absent = RunCli({"diff", a, missing});
    EXPECT_EQ(absent.exitCode, 1);
    EXPECT_EQ(absent.out, "");
    EXPECT_NE(absent.err.find(missing), std::string::npos) << absent.err;

    const std::string foreign = dir / "foreign.dat";
    // The file has the right size of 448 bytes, but its zero header names no known model, so diff
    // must fail with ModError.
    WriteBytes(foreign, std::vector<std::uint8_t>(448, 0x00));
    const CliResult unknownModel = RunCli({"diff", foreign, a});
    EXPECT_EQ(unknownModel.exitCode, 1);
    EXPECT_EQ(unknownModel.err.rfind("error: ModError: " + CliMessages().ModError, 0), 0u)
        << unknownModel.err;

    // Only one file is a usage error.
    EXPECT_EQ(RunCli({"diff", a}).exitCode, 2);
}

}  // namespace
}  // namespace rk::test
