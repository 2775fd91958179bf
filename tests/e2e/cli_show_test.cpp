// rk5100-cli show: a hand-made data file shown byte rule by byte rule, and the files it refuses.

#include <gtest/gtest.h>

#include <sstream>

#include "tests/e2e/cli_runner.h"

namespace rk::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies bytes into file starting at offset without any bounds check, so callers must keep offset
// plus the byte count within the file's size.
void Put(Bytes& file, int offset, const Bytes& bytes)
{
    std::copy(bytes.begin(), bytes.end(), file.begin() + offset);
}

// A file whose header names LMZR in 400 - 470 MHz while the band code inside (offset 341)
// names 150 - 174 MHz: the open takes the model and band from the code.
Bytes HandMadeFile()
{
    // All 448 bytes start as 0xFF, so every record not written below stays 0xFF; the expected JSON
    // reports channels 5 to 15, left that way, as empty ("rx": null).
    Bytes f(448, 0xFF);
    Put(f, 0, {'P', 'L', 'M', 'Z', 'R', 0x40, 0x04, 0x70, 0xD8, 0x07, 0x03, 0x05, 0x0E, 0x07});
    // Channel 1: RX = TX 446.00625, TX tone 67.0, flags EB.
    Put(f, 32, {0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44, 0xFF, 0xFF, 0x70, 0x06, 0xEB});
    // Channel 2: no TX (a non-decimal word), DCS digits copied unchecked, all flags clear.
    Put(f, 48, {0x00, 0x00, 0x55, 0x14, 0x00, 0x00, 0x00, 0xFF, 0x80, 0x82, 0x54, 0xC7, 0x00});
    // Channel 3: an unrecognised tone word, a CTCSS word, Narrow and Scrambler bits.
    Put(f, 64, {0x00, 0x00, 0x55, 0x14, 0x50, 0x12, 0x00, 0x15, 0x12, 0xA0, 0x80, 0x12, 0x44});
    // Channel 4: an RX word with a hex digit makes the channel empty whatever follows.
    Put(f, 80, {0x0A, 0x00, 0x00, 0x00, 0x25, 0x06, 0x60, 0x44, 0x70, 0x06, 0x70, 0x06, 0x00});
    // Channel 16, the last record.
    Put(f, 272, {0x00, 0x25, 0x06, 0x44, 0x00, 0x25, 0x06, 0x44});
    // Function settings, partly out of range.
    Put(f, 304, {3, 1, 0, 0, 9, 1, 1, 1, 0, 1, 0xFF, 0xFF, 0x21, 1, 3, 0xFF, 0x81, 5, 1, 31});
    // Offset 336 + 5 = 341 receives 240, the value the expected JSON reports as band_code and from
    // which the VHF model and band are taken, despite the header.
    Put(f, 336, {0x50, 'L', 'M', 'Z', 'R', 240, 0, 0});
    // These seven bytes, with the 0xFF bytes that follow them, are what the expected JSON shows as
    // the 16-character serial.
    Put(f, 352, {'A', 'B', '1', '2', '-', 0x00, 'k'});
    Put(f, 368, {0xE8, 0x07, 0x0C, 0x1F, 0x17, 0x3B, 0x3B});
    return f;
}

// Compared whole against stdout, so key order, spacing, the one-line channel objects and the final
// newline are all part of the contract. Channel 4 keeps only "rx": null even though its record
// holds further bytes.
const char* const HandMadeJson = R"json({
  "ident": "LMZR",
  "model": "RK-5100(VHF)",
  "band": "150 - 174MHz",
  "band_code": 240,
  "serial": "AB12  K         ",
  "write_time": "2024-12-31 23:59:59",
  "channels": [
    {"channel": 1, "rx": "446.00625", "tx": "446.00625", "rx_tone": null, "tx_tone": "67.0", "power": "High", "bandwidth": "Wide", "scan_add": true, "compander": false, "scrambler": false, "busy_lock": false},
    {"channel": 2, "rx": "145.50000", "tx": null, "rx_tone": "D280N", "tx_tone": "D754I", "power": "Low", "bandwidth": "Wide", "scan_add": true, "compander": true, "scrambler": true, "busy_lock": true},
    {"channel": 3, "rx": "145.50000", "tx": "150.01250", "rx_tone": null, "tx_tone": "128.0", "power": "Low", "bandwidth": "Narrow", "scan_add": true, "compander": true, "scrambler": false, "busy_lock": true},
    {"channel": 4, "rx": null},
    {"channel": 5, "rx": null},
    {"channel": 6, "rx": null},
    {"channel": 7, "rx": null},
    {"channel": 8, "rx": null},
    {"channel": 9, "rx": null},
    {"channel": 10, "rx": null},
    {"channel": 11, "rx": null},
    {"channel": 12, "rx": null},
    {"channel": 13, "rx": null},
    {"channel": 14, "rx": null},
    {"channel": 15, "rx": null},
    {"channel": 16, "rx": "440.62500", "tx": "440.62500", "rx_tone": null, "tx_tone": null, "power": "High", "bandwidth": "Narrow", "scan_add": false, "compander": false, "scrambler": false, "busy_lock": false}
  ],
  "function_settings": {
    "squelch_level": {"label": "Squelch Level", "value": 5, "text": "5"},
    "side_key": {"label": "Side Key", "value": 1, "text": "Monitor"},
    "tx_time_out": {"label": "TX Time-out [s]", "value": 6, "text": "180"},
    "scan": {"label": "Scan", "value": 0, "text": "Off"},
    "voice": {"label": "Voice Prompt", "value": 1, "text": "On"},
    "voice_annunciation": {"label": "Voice Language", "value": 1, "text": "Chinese"},
    "incept_alarm": {"label": "Incept Alarm", "value": 0, "text": "Off"},
    "fm": {"label": "FM Radio", "value": 1, "text": "Enabled"},
    "battery_save": {"label": "Battery Save", "value": 3, "text": "1:3"},
    "epilogue": {"label": "Epilogue", "value": 1, "text": "Type 1"},
    "clew_voice": {"label": "Beep Tone", "value": true, "text": "On"},
    "high_vol_inhibit_tx": {"label": "High Voltage TX Inhibit", "value": true, "text": "On"},
    "low_vol_inhibit_tx": {"label": "Low Voltage TX Inhibit", "value": true, "text": "On"},
    "vox_function": {"label": "VOX Function", "value": false, "text": "Off"},
    "vox_gain_level": {"label": "VOX Level", "value": 5, "text": "5"},
    "vox_inhibit_onreceive": {"label": "VOX Inhibit on Receive", "value": true, "text": "On"}
  }
}
)json";

TEST(CliShow, JsonFollowsTheByteRules)
{
    TempDir dir;
    const std::string file = dir / "hand.dat";
    const Bytes bytes = HandMadeFile();
    // The bytes are kept so the file can be compared after the run, proving the command left it
    // untouched.
    WriteBytes(file, bytes);

    // --json comes after the file here and before it in the next test, so both argument orders are
    // exercised.
    const CliResult r = RunCli({"show", file, "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, HandMadeJson);
    EXPECT_EQ(ReadBytes(file), bytes);  // show never writes
}

TEST(CliShow, JsonEscapesWhateverBytesTheIdentHolds)
{
    TempDir dir;
    const std::string file = dir / "odd.dat";
    Bytes bytes = HandMadeFile();
    // Overwrites the four ident bytes at 337..340 and leaves the band code at 341 alone, so the
    // file still opens; the ident shown is taken from here, not from the header.
    Put(bytes, 337, {'"', '\\', 0x01, 0xE9});
    WriteBytes(file, bytes);

    const CliResult r = RunCli({"show", "--json", file});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("  \"ident\": \"\\\"\\\\\\u0001\\u00e9\",\n"), std::string::npos) << r.out;
}

std::vector<std::string> Words(const std::string& line)
{
    // Splitting on any run of whitespace makes the comparisons independent of column widths; a
    // line holding only blanks yields no words.
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// The words of the first output line that starts with `start`.
std::vector<std::string> LineWords(const std::string& out, const std::string& start)
{
    // rfind(start, 0) == 0 is a starts-with test; only the first matching line counts.
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(start, 0) == 0)
            return Words(line.substr(start.size()));
    // A missing line returns a word that no expectation holds, so it fails with a readable value
    // instead of passing as an empty row.
    return {"<no line " + start + ">"};
}

TEST(CliShow, TablesUseTheTextsOfTheWindows)
{
    TempDir dir;
    const std::string file = dir / "hand.dat";
    WriteBytes(file, HandMadeFile());
    const CliResult r = RunCli({"show", file});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string& out = r.out;

    EXPECT_NE(out.find("Model:          RK-5100(VHF)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Band [MHz]:     150 - 174MHz\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Serial Number:  AB12  K         \n"), std::string::npos) << out;
    EXPECT_NE(out.find("Last Written:   2024-12-31 23:59:59\n"), std::string::npos) << out;

    using W = std::vector<std::string>;
    // Multi-word headings split into several words, so the expectation lists "Scan" and "Add"
    // separately.
    EXPECT_EQ(LineWords(out, "Channel No. "),
              (W{"RX", "Frequency", "TX", "Frequency", "RX", "QT/DQT", "TX", "QT/DQT", "TX", "Power",
                 "Bandwidth", "Scan", "Add", "Compander", "Scrambler", "Busy", "Lock"}));
    // The trailing space in "1 " keeps this from matching the row of channel 16.
    EXPECT_EQ(LineWords(out, "1 "),
              (W{"446.00625", "446.00625", "None", "67.0", "High", "Wide", "Yes", "No", "No", "No"}));
    // Channel 2 has nine words against ten for channel 1: a missing TX frequency leaves its cell
    // blank rather than printing None.
    EXPECT_EQ(LineWords(out, "2 "),
              (W{"145.50000", "D280N", "D754I", "Low", "Wide", "Yes", "Yes", "Yes", "Yes"}));
    EXPECT_EQ(LineWords(out, "3 "),
              (W{"145.50000", "150.01250", "None", "128.0", "Low", "Narrow", "Yes", "Yes", "No", "Yes"}));
    // The empty channel's row carries nothing after its number, although its record has bytes
    // beyond the RX word.
    EXPECT_EQ(LineWords(out, "4"), W{});
    EXPECT_EQ(LineWords(out, "16 "),
              (W{"440.62500", "440.62500", "None", "None", "High", "Narrow", "No", "No", "No", "No"}));

    // Beep Tone and VOX Function use the message table's Open and Close texts, while the other
    // settings use the texts listed with them.
    const MessageTable& m = CliMessages();
    const struct {
        const char* label;
        W value;
    } settings[] = {
        {"Squelch Level:", {"5"}},    {"Side Key:", {"Monitor"}},   {"TX Time-out [s]:", {"180"}},
        {"Voice Prompt:", {"On"}},    {"Epilogue:", {"Type", "1"}}, {"Battery Save:", {"1:3"}},
        {"FM Radio:", {"Enabled"}},   {"VOX Level:", {"5"}},        {"Beep Tone:", {m.Open}},
        {"VOX Function:", {m.Close}},
    };
    for (const auto& s : settings)
        EXPECT_EQ(LineWords(out, std::string("  ") + s.label), s.value) << s.label;
    // Hidden settings are not shown.
    EXPECT_EQ(out.find("Whisper"), std::string::npos);
    EXPECT_EQ(out.find("RX Shape"), std::string::npos);
}

// An errorStart of "ModError" is a token that the test expands into the full message prefix; any
// other value is matched as written.
struct ShowFailure {
    const char* name;
    int exitCode;
    std::string errorStart;
};

// Files refused as File, Open refuses them, and wrong arguments.
class CliShowFailure : public ::testing::TestWithParam<ShowFailure> {
protected:
    // The arguments for a case: each names a file that this makes first.
    std::vector<std::string> Arguments(const TempDir& dir, const std::string& name)
    {
        // Every file case uses this same path, which the test reads back to check that it was left
        // unchanged.
        const std::string file = dir / "case.dat";
        Bytes good = HandMadeFile();
        // Missing returns before anything is written, so the named file never exists.
        if (name == "Missing")
            return {"show", file};
        if (name == "Folder")
            return {"show", dir.path().string()};
        if (name == "Short") {
            // One byte short of the 448 the hand-made file holds.
            good.resize(447);
        } else if (name == "UnknownIdent") {
            // Changes a header byte (the 'R' of LMZR) while the ident at 337 stays as it was.
            good[4] = 'Q';
        } else if (name == "BandNoModelOffers") {
            good[341] = 253;
        } else if (name == "HeaderBandNoDigits") {
            // Replaces the header byte at 5 so that the band text the header gives no longer has
            // the digits it needs.
            good[5] = 0x4A;
        } else if (name == "NoFile") {
            return {"show"};
        } else if (name == "TwoFiles") {
            WriteBytes(file, good);
            return {"show", file, file};
        } else if (name == "UnknownOption") {
            WriteBytes(file, good);
            return {"show", file, "--xml"};
        }
        WriteBytes(file, good);
        return {"show", file};
    }
};

TEST_P(CliShowFailure, OneErrorLineAndNonZeroExit)
{
    const ShowFailure& c = GetParam();
    TempDir dir;
    const std::vector<std::string> args = Arguments(dir, c.name);
    const std::string file = dir / "case.dat";
    // An empty snapshot marks the cases that write no file (Missing, Folder, NoFile), for which
    // the unchanged-file check is skipped.
    const Bytes before = std::filesystem::exists(file) ? ReadBytes(file) : Bytes{};

    const CliResult r = RunCli(args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    std::string start = c.errorStart;
    if (start == "ModError")
        start = "error: ModError: " + CliMessages().ModError + " (";
    EXPECT_EQ(r.err.rfind(start, 0), 0u) << r.err;
    // Exactly one newline means exactly one error line, with no usage text or second message.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "");
    if (!before.empty()) {
        EXPECT_EQ(ReadBytes(file), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CliShowFailure,
                         ::testing::Values(ShowFailure{"Missing", 1, "error: cannot open"},
                                           ShowFailure{"Folder", 1, "error: cannot open"},
                                           ShowFailure{"Short", 1, "ModError"},
                                           ShowFailure{"UnknownIdent", 1, "ModError"},
                                           ShowFailure{"BandNoModelOffers", 1, "ModError"},
                                           ShowFailure{"HeaderBandNoDigits", 1, "ModError"},
                                           ShowFailure{"NoFile", 2, "error: missing FILE.dat"},
                                           ShowFailure{"TwoFiles", 2, "error: give exactly one FILE.dat"},
                                           ShowFailure{"UnknownOption", 2, "error: unknown option --xml"}),
                         [](const ::testing::TestParamInfo<ShowFailure>& testCase) {
                             // The case names become test name suffixes, so they must stay unique
                             // identifiers.
                             return std::string(testCase.param.name);
                         });

}  // namespace
}  // namespace rk::test
