// rk5100-cli new: the new image behind the data file header, for the model owning the band.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/cli_runner.h"

namespace rk::test {
namespace {

struct NewCase {
    std::vector<std::string> bandArgs;
    std::string model, band;
    // Expected at file offset 341 and as band_code in show.
    int bandCode;
    // Each edge gives three digits, packed two to a byte: 450 and 470 become 0x45, 0x04, 0x70, and
    // 216 and 223 become 0x21, 0x62, 0x23.
    std::uint8_t headerBand[3];  // file offsets 5..7: the band edges as packed digits
};

class CliNew : public ::testing::TestWithParam<NewCase> {};

TEST_P(CliNew, WritesTheNewImageAndShowReadsItBack)
{
    const NewCase& c = GetParam();
    TempDir dir;
    const std::string file = dir / "new.dat";
    std::vector<std::string> args = {"new"};
    args.insert(args.end(), c.bandArgs.begin(), c.bandArgs.end());
    // The band arguments go between "new" and -o, in whatever form the case spells them.
    args.insert(args.end(), {"-o", file});
    const CliResult made = RunCli(args);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(made.err, "");

    const std::vector<std::uint8_t> bytes = ReadBytes(file);
    // Every case expects 448 bytes, starting with the five-byte PLMZR tag and the three band
    // bytes.
    ASSERT_EQ(bytes.size(), 448u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 5),
              (std::vector<std::uint8_t>{'P', 'L', 'M', 'Z', 'R'}));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 5, bytes.begin() + 8),
              std::vector<std::uint8_t>(c.headerBand, c.headerBand + 3));
    // Offsets 14 to 303 must all be 0xFF; offsets 8 to 13, 324 to 335 and from 344 on are not
    // checked.
    EXPECT_EQ(bytes[14], 0xFF);
    EXPECT_EQ(bytes[15], 0xFF);
    for (int i = 16; i < 304; ++i)
        ASSERT_EQ(bytes[i], 0xFF) << "offset " << i;
    // The function settings of a new image, as saved (not yet normalised by an open).
    EXPECT_EQ(
        std::vector<std::uint8_t>(bytes.begin() + 304, bytes.begin() + 324),
        (std::vector<std::uint8_t>{1, 1, 0, 0, 5, 1, 1, 1, 0, 1, 0xFF, 0xFF, 0xFF, 1, 3, 0xFF, 1, 5, 1, 6}));
    // Offsets 336 to 340 repeat the PLMZR tag, and 341 holds the same band code that show reports.
    EXPECT_EQ(
        std::vector<std::uint8_t>(bytes.begin() + 336, bytes.begin() + 344),
        (std::vector<std::uint8_t>{0x50, 'L', 'M', 'Z', 'R', static_cast<std::uint8_t>(c.bandCode), 0, 0}));

    const CliResult shown = RunCli({"show", file, "--json"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    const std::string& json = shown.out;
    // Each expected member ends in a comma and a newline, so the layout of one member per line is
    // part of what is tested.
    EXPECT_NE(json.find("\"ident\": \"LMZR\",\n"), std::string::npos) << json;
    EXPECT_NE(json.find("\"model\": \"" + c.model + "\",\n"), std::string::npos) << json;
    EXPECT_NE(json.find("\"band\": \"" + c.band + "\",\n"), std::string::npos) << json;
    EXPECT_NE(json.find("\"band_code\": " + std::to_string(c.bandCode) + ",\n"), std::string::npos) << json;
    // Sixteen spaces: the serial of a new image is blank text, not null.
    EXPECT_NE(json.find("\"serial\": \"                \",\n"), std::string::npos) << json;
    // All 16 channels are empty and print only their number and a null rx.
    for (int n = 1; n <= 16; ++n)
        EXPECT_NE(json.find("{\"channel\": " + std::to_string(n) + ", \"rx\": null}"), std::string::npos)
            << n;
    // After the open the shapes byte (316) is normalised from 255 to 0.
    // The function settings of a new image, by name with their value and text.
    for (const char* setting :
         {"\"squelch_level\": {\"label\": \"Squelch Level\", \"value\": 5, \"text\": \"5\"}",
          "\"side_key\": {\"label\": \"Side Key\", \"value\": 1, \"text\": \"Monitor\"}",
          "\"vox_gain_level\": {\"label\": \"VOX Level\", \"value\": 6, \"text\": \"6\"}",
          "\"vox_function\": {\"label\": \"VOX Function\", \"value\": false, \"text\": \"Off\"}"})
        EXPECT_NE(json.find(setting), std::string::npos) << setting << "\n" << json;
}

// The band decides the model; without --band it is 450 - 470MHz, and the input may drop the spaces
// and the MHz or write mhz, yet show prints the normalised form, as "216-223" shows.
INSTANTIATE_TEST_SUITE_P(
    Bands, CliNew,
    ::testing::Values(
        NewCase{{}, "RK-5100(UHF)", "450 - 470MHz", 244, {0x45, 0x04, 0x70}},
        NewCase{{"--band", "150 - 174MHz"}, "RK-5100(VHF)", "150 - 174MHz", 240, {0x15, 0x01, 0x74}},
        NewCase{{"--band=400 - 470MHz"}, "RK-5100(UHF)", "400 - 470MHz", 247, {0x40, 0x04, 0x70}},
        NewCase{{"--band", "216-223"}, "RK-5100(VHF)", "216 - 223MHz", 243, {0x21, 0x62, 0x23}},
        NewCase{{"--band", "470 - 650mhz"}, "RK-5100(UHF)", "470 - 650MHz", 246, {0x47, 0x06, 0x50}}));

// A 10-byte file at the output path is replaced, not patched: the result has the full 448 bytes.
TEST(CliNew, ReplacesAnExistingFile)
{
    TempDir dir;
    const std::string file = dir / "old.dat";
    WriteBytes(file, std::vector<std::uint8_t>(10, 0x00));
    const CliResult r = RunCli({"new", "--band", "136 - 150MHz", "-o", file});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadBytes(file).size(), 448u);
}

struct NewFailure {
    std::vector<std::string> args;  // "FILE" stands for the output file
    int exitCode;
    std::string errorPart;
};

class CliNewFailure : public ::testing::TestWithParam<NewFailure> {};

TEST_P(CliNewFailure, WritesNothing)
{
    const NewFailure& c = GetParam();
    TempDir dir;
    const std::string file = dir / "none.dat";
    std::vector<std::string> args = {"new"};
    for (const std::string& a : c.args)
        args.push_back(a == "FILE" ? file : a);
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    // rfind from position 0 only matches at the start, so stderr must begin with "error: ".
    EXPECT_EQ(r.err.rfind("error: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.errorPart), std::string::npos) << r.err;
    // One newline: each failure is reported on a single line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // no temporary file left behind
}

// In these cases a rejected command line exits 2 and a folder that does not exist exits 1; " 27 -
// 72MHz" is read as a band yet refused because no model offers it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliNewFailure,
    ::testing::Values(
        NewFailure{{"--band", "100 - 200MHz", "-o", "FILE"}, 2, "unknown band \"100 - 200MHz\""},
        NewFailure{{"--band", " 27 -  72MHz", "-o", "FILE"}, 2, "no model offers the band"},
        NewFailure{{"--band", "150 - 174MHz"}, 2, "missing -o"}, NewFailure{{"-o"}, 2, "-o"},
        NewFailure{{"FILE"}, 2, "unexpected argument"},
        NewFailure{{"--bogus", "-o", "FILE"}, 2, "unknown option --bogus"},
        NewFailure{{"-o", "FILE/../missing-folder/x.dat"}, 1, "missing-folder"}));

}  // namespace
}  // namespace rk::test
