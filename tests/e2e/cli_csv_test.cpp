// rk5100-cli export and import: the channel list out and back in, warnings with their lines,
// and a file that is no channel list leaving the data file as it was.

#include <gtest/gtest.h>

#include "core/channels/channel_csv.h"
#include "tests/e2e/cli_runner.h"

namespace rk::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Every test starts from a new 400 - 470MHz file whose channel 1 has RX 446.00625 and TX tone
// 67.0, so export has exactly one channel to write.
class CliCsv : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RunCli({"new", "--band", "400 - 470MHz", "-o", dat}).exitCode, 0);
        const CliResult r =
            RunCli({"edit", dat, "--channel", "1", "--set", "rx=446.00625", "--set", "tx_tone=67.0"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }

    static void WriteText(const std::string& path, const std::string& text)
    {
        WriteBytes(path, Bytes(text.begin(), text.end()));
    }

    TempDir dir;
    // dat is initialised from dir, so dir must stay declared above it.
    const std::string dat = dir / "radio.dat";
};

TEST_F(CliCsv, ExportsTheChannelsAndImportsThemBackUnchanged)
{
    const std::string csv = dir / "channels.csv";
    const CliResult toFile = RunCli({"export", dat, "-o", csv});
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
    const CliResult toStdout = RunCli({"export", dat});
    ASSERT_EQ(toStdout.exitCode, 0) << toStdout.err;
    // Export to a file and export to stdout must give identical text.
    EXPECT_EQ(ReadText(csv), toStdout.out);
    // The substr ends after the second newline, so this compares the header line and the first
    // channel line.
    EXPECT_EQ(toStdout.out.substr(0, toStdout.out.find('\n', toStdout.out.find('\n') + 1) + 1),
              std::string(ChannelCsvHeader) +
                  "\n1,,446.006250,,0.000000,Tone,67.0,88.5,023,NN,023,Tone->Tone,FM,5.00,S,High,,,,,\n");

    const std::string copy = dir / "copy.dat";
    const CliResult back = RunCli({"import", dat, csv, "-o", copy});
    ASSERT_EQ(back.exitCode, 0) << back.err;
    EXPECT_EQ(back.err, "");
    const Bytes before = ReadBytes(dat), after = ReadBytes(copy);
    ASSERT_EQ(after.size(), 448u);
    // The first 16-byte block is left out of the comparison; the edit tests show it holds the
    // saving time, which changes on every save.
    EXPECT_EQ(Bytes(after.begin() + 16, after.end()), Bytes(before.begin() + 16, before.end()));
}

TEST_F(CliCsv, ImportPrintsEachWarningWithItsLineAndSaves)
{
    const std::string csv = dir / "in.csv";
    WriteText(csv, "Location,Frequency,Mode\r\n2,480,FM\r\n3,446.1,AM\r\n");
    const CliResult r = RunCli({"import", dat, csv});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // The expected texts come from the same formatter and message table the CLI uses, so the check
    // does not depend on the message language.
    const std::string band = ChannelCsvNoteText(
        CliMessages(), {2, Msg::OutRange, Note::FrequencyBand, {"480", "400", "470", "480.00000"}});
    const std::string mode = ChannelCsvNoteText(CliMessages(), {3, std::nullopt, Note::CsvBadMode, {"AM"}});
    EXPECT_EQ(r.err, "warning: line 2: " + band + "\nwarning: line 3: " + mode + "\n");

    const Bytes after = ReadBytes(dat);
    // Channel 2's record starts at 16 * 3 = 48. The digits "48000000", stored last pair first,
    // give 00 00 00 48 for both RX and TX.
    EXPECT_EQ(Bytes(after.begin() + 48, after.begin() + 56),
              (Bytes{0x00, 0x00, 0x00, 0x48, 0x00, 0x00, 0x00, 0x48}));  // channel 2: 480 MHz both ways
    // Channel 3 starts at 64. All 0xFF means it stayed empty, because its refused mode kept the
    // line out.
    EXPECT_EQ(Bytes(after.begin() + 64, after.begin() + 80), Bytes(16, 0xFF));  // channel 3 untouched
}

TEST_F(CliCsv, ARefusedFileLeavesTheDataFileAsItWas)
{
    const Bytes before = ReadBytes(dat);
    const std::string csv = dir / "other.csv";
    // The header names Channel and Freq instead of the channel CSV header, so every import below
    // must refuse the file.
    WriteText(csv, "Channel,Freq\n1,446.1\n");
    // The plain, --replace and --renumber forms must all refuse with exit 1, an "error: " first
    // line and no output, leaving the data file byte for byte as it was.
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{}, {"--replace"}, {"--renumber"}}) {
        std::vector<std::string> args = {"import", dat, csv};
        args.insert(args.end(), extra.begin(), extra.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err.rfind("error: ", 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(ReadBytes(dat), before);
    }
}

}  // namespace
}  // namespace rk::test
