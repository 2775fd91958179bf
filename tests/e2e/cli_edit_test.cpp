// rk5100-cli edit: entries stored as typing them into the channel grid stores them, the grid's
// boxes printed as warnings, and a refused edit leaving the file as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

#include "core/channels/decimal_text.h"
#include "core/channels/frequency_entry.h"
#include "core/channels/tone.h"
#include "core/channels/value_reading.h"
#include "tests/e2e/cli_runner.h"
#include "tests/support/frequency_entry_cases.h"
#include "tests/support/near_miss_texts.h"
#include "tests/support/value_reading_cases.h"

namespace rk::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs `new` for the band and returns the file's path.
std::string NewFile(const TempDir& dir, const std::string& band)
{
    const std::string file = dir / "radio.dat";
    const CliResult r = RunCli({"new", "--band", band, "-o", file});
    // ADD_FAILURE rather than ASSERT, because ASSERT can't return a value. The path is returned
    // either way.
    if (r.exitCode != 0)
        ADD_FAILURE() << r.err;
    return file;
}

CliResult Edit(const std::string& file, const std::vector<std::string>& args)
{
    std::vector<std::string> all = {"edit", file};
    all.insert(all.end(), args.begin(), args.end());
    return RunCli(all);
}

Bytes Record(const Bytes& file, int n)
{
    // Record 0 is the first 16-byte block, so channel n is bytes 16(n+1) to 16(n+2); channel 1 is
    // 32 to 47.
    return {file.begin() + 16 * (n + 1), file.begin() + 16 * (n + 2)};
}

constexpr std::uint8_t FF = 0xFF;

// The channel raster of every model: 5 and 6.25 kHz.
ProgramData UhfRaster()
{
    // Only the two steps are set; the test then uses this just for SnapToStep.
    ProgramData all;
    all.BaseStep = 500;
    all.AltStep = 625;
    return all;
}

std::string WarningLines(const std::vector<Msg>& ids)
{
    std::string lines;
    for (Msg id : ids)
        lines += WarningLine(id);
    return lines;
}

// Each line of `err` without the note in brackets that says what happened.
std::string WarningsWithoutNotes(const std::string& err)
{
    std::string seen;
    std::size_t start = 0;
    // A last line without a newline is not included.
    for (std::size_t end; (end = err.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = err.substr(start, end - start);
        // A line with no " (" is kept whole.
        seen += line.substr(0, line.find(" (")) + "\n";
    }
    return seen;
}

TEST(CliEdit, TypingRxIntoAnEmptyChannelCreatesItWithTheGridDefaults)
{
    TempDir dir;
    const std::string file = NewFile(dir, "400 - 470MHz");
    // A first edit elsewhere: an open normalises the function settings (the shapes byte 316
    // of a new image becomes 0), which is no part of this edit.
    ASSERT_EQ(Edit(file, {"--channel", "5", "--set", "rx=430"}).exitCode, 0);
    const Bytes before = ReadBytes(file);

    const CliResult r = Edit(file, {"--channel", "1", "--set", "rx=446.00625"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");

    const Bytes after = ReadBytes(file);
    ASSERT_EQ(after.size(), 448u);
    // RX and TX in BCD, no tones (FF FF FF FF), flags 0xFB, and the last three bytes 0xFF.
    EXPECT_EQ(Record(after, 1),
              (Bytes{0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0xFB, 0xFF, 0xFF,
                     0xFF}));
    // Nothing else moves but the saving time in the header.
    for (int i = 0; i < 448; ++i) {
        // Bytes 8 to 13 hold the saving time, and 32 to 47 are channel 1's record.
        if ((i >= 8 && i <= 13) || (i >= 32 && i < 48))
            continue;
        ASSERT_EQ(after[i], before[i]) << "offset " << i;
    }
}

struct EditCase {
    const char* name;
    std::string band;
    std::vector<std::string> args;
    Bytes record;               // channel 1 afterwards
    std::vector<Msg> warnings;  // in order
};

class CliEditCases : public ::testing::TestWithParam<EditCase> {};

TEST_P(CliEditCases, StoresWhatTheGridStores)
{
    const EditCase& c = GetParam();
    TempDir dir;
    const std::string file = NewFile(dir, c.band);
    const CliResult r = Edit(file, c.args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The notes carry typed and stored values, so only the message part of each line is compared.
    EXPECT_EQ(WarningsWithoutNotes(r.err), WarningLines(c.warnings)) << r.err;
    EXPECT_EQ(Record(ReadBytes(file), 1), c.record);
}

// The four bytes a channel record holds for a frequency of five decimals: its eight digits
// two to a byte, the last two first ("446.00625" -> 25 06 60 44).
Bytes FrequencyBytes(const std::string& shown)
{
    // Drops the dot, pads on the left to eight digits, then packs digit pairs from the last pair
    // to the first. For example, "145.50000" becomes "14550000" and then 00 00 55 14.
    std::string digits;
    for (char ch : shown)
        if (ch != '.')
            digits += ch;
    // Seven digits such as "45.00000" gain one leading zero: "04500000".
    digits.insert(0, 8 - std::min<std::size_t>(8, digits.size()), '0');
    Bytes bytes;
    for (int i = 6; i >= 0; i -= 2)
        bytes.push_back(static_cast<std::uint8_t>((digits[i] - '0') << 4 | (digits[i + 1] - '0')));
    return bytes;
}

TEST(CliEdit, TypedFrequenciesFollowTheEntryRule)
{
    TempDir dir;
    const std::string blank = NewFile(dir, "400 - 470MHz");
    const Bytes blankBytes = ReadBytes(blank);
    for (const FrequencyEntryCase& c : UhfFrequencyEntryCases()) {
        SCOPED_TRACE(c.typed);
        const std::string file = dir / "edited.dat";
        WriteBytes(file, blankBytes);
        const CliResult r = Edit(file, {"--channel", "1", "--set", std::string("rx=") + c.typed});
        // Beyond the model's limits the grid would take a band edge; a script gets nothing.
        if (c.prompts == std::vector<Msg>{Msg::ErrRange}) {
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.err.rfind("error: channel 1 rx: ", 0), 0u) << r.err;
            EXPECT_EQ(ReadBytes(file), blankBytes);
            continue;
        }
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(WarningsWithoutNotes(r.err), WarningLines(c.prompts)) << r.err;
        // A new channel: RX and TX the frequency, the grid's defaults for the rest.
        Bytes expected = FrequencyBytes(c.shown);
        const Bytes tx = expected;
        expected.insert(expected.end(), tx.begin(), tx.end());
        // The bytes after TX: no tones, flags 0xFB, then 0xFF.
        expected.insert(expected.end(), {FF, FF, FF, FF, 0xFB, FF, FF, FF});
        EXPECT_EQ(Record(ReadBytes(file), 1), expected);
    }
}

// Read against the no-tone record. tx_tone 67.0 puts 70 06 at bytes 10 and 11, and Scan Add Yes
// turns flags 0xFB into 0xEB. 145.503 is stored as 145.50000. The last TX entry, 410.0125, gives
// 50 12 00 41. Clearing TX also clears the TX tone but keeps RX tone D023N as 23 80. An empty RX
// makes the whole record 0xFF.
INSTANTIATE_TEST_SUITE_P(
    Grid, CliEditCases,
    ::testing::Values(
        // RX and TX 446.00625, TX tone 67.0, Scan Add Yes: the record of the channel codec.
        EditCase{"FullRecord",
                 "400 - 470MHz",
                 {"-c", "1", "-s", "rx=446.00625", "-s", "tx_tone=67.0", "-s", "scan_add=Yes"},
                 {0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44, FF, FF, 0x70, 0x06, 0xEB, FF, FF, FF},
                 {}},
        EditCase{"OutsideTheBandIsKeptWithAWarning",
                 "400 - 470MHz",
                 {"--channel", "1", "--set", "rx=480"},
                 {0x00, 0x00, 0x00, 0x48, 0x00, 0x00, 0x00, 0x48, FF, FF, FF, FF, 0xFB, FF, FF, FF},
                 {Msg::OutRange}},
        EditCase{"OffRasterIsCutSilently",
                 "136 - 174MHz",
                 {"--channel", "1", "--set", "rx=145.503"},
                 {0x00, 0x00, 0x55, 0x14, 0x00, 0x00, 0x55, 0x14, FF, FF, FF, FF, 0xFB, FF, FF, FF},
                 {}},
        EditCase{"WarningsOfEveryEntryInOrder",
                 "400 - 470MHz",
                 {"--channel", "1", "--set", "rx=480", "--set", "tx=475", "--set", "tx=410.0125"},
                 {0x00, 0x00, 0x00, 0x48, 0x50, 0x12, 0x00, 0x41, FF, FF, FF, FF, 0xFB, FF, FF, FF},
                 {Msg::OutRange, Msg::OutRange}},
        EditCase{"ClearingTxClearsItsTone",
                 "400 - 470MHz",
                 {"--channel", "1", "--set", "rx=446.00625", "--set", "rx_tone=D023N", "--set",
                  "tx_tone=D754I", "--set", "tx="},
                 {0x25, 0x06, 0x60, 0x44, FF, FF, FF, FF, 0x23, 0x80, FF, FF, 0xFB, FF, FF, FF},
                 {}},
        EditCase{
            "TonesAreReadInAnyCase",
            "400 - 470MHz",
            {"--channel", "1", "--set", "rx=446.00625", "--set", "rx_tone=88.5", "--set", "tx_tone=d023n"},
            {0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44, 0x85, 0x08, 0x23, 0x80, 0xFB, FF, FF, FF},
            {}},
        EditCase{"NoneClearsATone",
                 "400 - 470MHz",
                 {"--channel", "1", "--set", "rx=446.00625", "--set", "rx_tone=67", "--set", "rx_tone=none"},
                 {0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44, FF, FF, FF, FF, 0xFB, FF, FF, FF},
                 {}},
        EditCase{"EveryFlag",
                 "400 - 470MHz",
                 {"--channel", "1", "--set", "rx=446.00625", "--set", "power=Low", "--set",
                  "bandwidth=narrow", "--set", "scan_add=Yes", "--set", "compander=YES", "--set",
                  "scrambler=yes", "--set", "busy_lock=Yes"},
                 {0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44, FF, FF, FF, FF, 0x86, FF, FF, FF},
                 {}},
        EditCase{"EmptyRxDeletesTheChannel",
                 "400 - 470MHz",
                 {"--channel", "1", "--set", "rx=446.00625", "--set", "rx_tone=67", "--set", "rx="},
                 Bytes(16, FF),
                 {}}),
    [](const ::testing::TestParamInfo<EditCase>& testCase) { return std::string(testCase.param.name); });

TEST(CliEdit, ChannelsFollowTheirOwnChannelOption)
{
    TempDir dir;
    const std::string file = NewFile(dir, "400 - 470MHz");
    // Each --set applies to the latest --channel, so power=Low goes to channel 2 only.
    const CliResult r = Edit(file,
                             {"--channel", "16", "--set", "rx=446.00625", "--channel", "2", "--set", "rx=430",
                              "--set", "power=Low"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Bytes bytes = ReadBytes(file);
    // Channel 16's record starts at 16 * 17 = 272.
    EXPECT_EQ(Bytes(bytes.begin() + 272, bytes.begin() + 276), (Bytes{0x25, 0x06, 0x60, 0x44}));
    // 430 is "43000000", and its first pair, 43, is stored last.
    EXPECT_EQ(Record(bytes, 2)[3], 0x43);
    EXPECT_EQ(Record(bytes, 2)[12], 0xF3);  // Low: bit 3 cleared
    EXPECT_EQ(Record(bytes, 16)[12], 0xFB);
    EXPECT_EQ(Record(bytes, 1), Bytes(16, FF));
    // Bytes 288 to 303 follow channel 16 and must stay 0xFF.
    EXPECT_EQ(Bytes(bytes.begin() + 288, bytes.begin() + 304), Bytes(16, FF));
}

TEST(CliEdit, PrintsTheDocumentedOutRangeLineWithTheBuiltInTexts)
{
    // The exact text only holds for the built-in messages, so the test is skipped when they are
    // replaced.
    if (CliMessages().ErrRange != "频率出错！")
        GTEST_SKIP() << "a language file beside rk5100-cli replaces the built-in texts";
    TempDir dir;
    const std::string file = NewFile(dir, "400 - 470MHz");
    const CliResult r = Edit(file, {"--channel", "1", "--set", "rx=480"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err,
              "warning: OutRange: 频率超出范围！ (输入值：480 MHz；当前频段：400 - 470 MHz；"
              "已存入：480.00000 MHz。)\n");
}

struct EditFailure {
    const char* name;
    std::vector<std::string> args;  // after "edit FILE"
    int exitCode;
    std::string errorPart;
};

class CliEditFailure : public ::testing::TestWithParam<EditFailure> {};

TEST_P(CliEditFailure, LeavesTheFileAsItWas)
{
    const EditFailure& c = GetParam();
    TempDir dir;
    const std::string file = NewFile(dir, "400 - 470MHz");
    // Channel 3 is made non-empty for the cases that edit it; channels 1 and 2 stay empty.
    ASSERT_EQ(Edit(file, {"--channel", "3", "--set", "rx=446.00625"}).exitCode, 0);
    const Bytes before = ReadBytes(file);

    const CliResult r = Edit(file, c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    // Exactly one error line, after any warnings of the entries before the refused one.
    const std::size_t at = r.err.rfind("error: ");
    ASSERT_NE(at, std::string::npos) << r.err;
    EXPECT_TRUE(at == 0 || r.err[at - 1] == '\n') << r.err;
    EXPECT_EQ(r.err.find('\n', at), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(c.errorPart, at), std::string::npos) << r.err;
    EXPECT_EQ(ReadBytes(file), before);
    // The directory holds just the data file, so a refused edit leaves no other file behind.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()),
        1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliEditFailure,
    ::testing::Values(
        EditFailure{"TxOnAnEmptyChannel", {"--channel", "1", "--set", "tx=446.1"}, 1, "channel 1 is empty"},
        EditFailure{
            "FlagOnAnEmptyChannel", {"--channel", "2", "--set", "power=Low"}, 1, "channel 2 is empty"},
        EditFailure{"TxToneWithoutTx",
                    {"--channel", "3", "--set", "tx=", "--set", "tx_tone=67"},
                    1,
                    "channel 3 has no TX frequency"},
        // The first entries are fine; the refused last one keeps them out of the file too.
        EditFailure{"RefusalAfterGoodEntries",
                    {"--channel", "3", "--set", "rx=480", "--set", "rx=", "--set", "tx=440"},
                    1,
                    "channel 3 is empty"},
        EditFailure{"UnknownField", {"--channel", "3", "--set", "colour=red"}, 2, "unknown field \"colour\""},
        EditFailure{"NotAListItem", {"--channel", "3", "--set", "power=Medium"}, 1, "channel 3 power: "},
        EditFailure{
            "RawBitIsNoListItem", {"--channel", "3", "--set", "scan_add=1"}, 1, "channel 3 scan_add: "},
        EditFailure{"BeyondTheModel", {"--channel", "3", "--set", "rx=4550"}, 1, "channel 3 rx: "},
        // A refused entry keeps the good ones before and after it out of the file.
        EditFailure{"RefusedToneAmongGoodEntries",
                    {"--channel", "3", "--set", "rx_tone=67", "--set", "tx_tone=D089N", "--set", "power=Low"},
                    1,
                    "channel 3 tx_tone: "},
        EditFailure{"NoEquals", {"--channel", "3", "--set", "rx"}, 2, "FIELD=VALUE"},
        EditFailure{"ChannelOutOfRange", {"--channel", "17", "--set", "rx=446"}, 2, "1 to 16"},
        EditFailure{"ChannelNoNumber", {"--channel", "x", "--set", "rx=446"}, 2, "1 to 16"},
        EditFailure{"SetBeforeChannel",
                    {"--set", "rx=446", "--channel", "1"},
                    2,
                    "--channel N must come before --set"},
        EditFailure{"NothingToDo", {"--channel", "1"}, 2, "nothing to do"},
        EditFailure{
            "SecondFile", {"other.dat", "--channel", "1", "--set", "rx=446"}, 2, "exactly one FILE.dat"},
        EditFailure{"UnknownOption", {"--chanel", "1"}, 2, "unknown option --chanel"}),
    [](const ::testing::TestParamInfo<EditFailure>& testCase) { return std::string(testCase.param.name); });

// Every text of the reading rules' tables, as a script gives it: stored exactly, or refused with
// exit 1, an error naming the field and the text, and the file as it was.
TEST(CliEdit, TextsAreStoredExactlyOrRefused)
{
    TempDir dir;
    const std::string file = NewFile(dir, "400 - 470MHz");
    ASSERT_EQ(Edit(file, {"--channel", "3", "--set", "rx=446.00625", "--set", "rx_tone=67"}).exitCode, 0);
    const Bytes before = ReadBytes(file);
    // Restores the file, sets one field on channel 3, then checks either the stored bytes at
    // record offset `at` or a refusal.
    const auto run = [&](const std::string& field, const std::string& typed,
                         const std::optional<Bytes>& stored, int at) {
        SCOPED_TRACE(field + "=" + typed);
        WriteBytes(file, before);
        const CliResult r = Edit(file, {"--channel", "3", "--set", field + "=" + typed});
        if (stored) {
            ASSERT_EQ(r.exitCode, 0) << r.err;
            const Bytes record = Record(ReadBytes(file), 3);
            EXPECT_EQ(Bytes(record.begin() + at, record.begin() + at + static_cast<long>(stored->size())),
                      *stored);
            return;
        }
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err.rfind("error: channel 3 " + field + ": ", 0), 0u) << r.err;
        // The error must quote the typed text with its blanks trimmed.
        EXPECT_NE(r.err.find(std::string(TrimBlanks(typed))), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_EQ(ReadBytes(file), before);
    };
    const auto toneWord = [](const std::optional<std::string>& tone) -> std::optional<Bytes> {
        if (!tone)
            return std::nullopt;
        const auto word = EncodeTone(*tone);
        // Offset 10 is the TX tone word and offset 8 the RX tone word.
        return Bytes(word->begin(), word->end());
    };
    for (const ReadingCase& c : ToneReadingCases())
        run("tx_tone", c.typed, toneWord(c.read), 10);
    for (const ReadingCase& c : RefusedFrequencyCases())
        run("tx", c.typed, std::nullopt, 4);
    const std::uint8_t flags = Record(before, 3)[12];
    for (const ReadingCase& c : PowerReadingCases()) {
        // Expected flags: bit 3 set for High and cleared for Low, other bits as before.
        const auto power = static_cast<std::uint8_t>((flags & ~0x08) | (c.read == "High" ? 0x08 : 0));
        run("power", c.typed, c.read ? std::optional(Bytes{power}) : std::nullopt, 12);
    }

    // A sample of random near misses: what the rule reads is stored, anything else refused.
    std::mt19937 random(2020);
    for (int i = 0; i < 40; ++i) {
        const std::string tone = NearMiss(random, ToneSeeds());
        // The expected result is derived from the same reading rule the CLI applies.
        run("rx_tone", tone, toneWord(ReadTone(tone, NoToneText, ShippedListTexts()).value), 8);
        const std::string frequency = NearMiss(random, FrequencySeeds());
        if (TrimBlanks(frequency).empty())
            continue;  // tx= clears TX
        // A number within the model's limits (300 .. 650 MHz) is stored on the raster.
        const std::optional<double> f = ReadFrequency(frequency).value;
        // The entry is accepted only when it reads as a number inside 300 to 650 MHz, and then it
        // is snapped to the raster.
        const bool stored = f && *f >= 300 && *f <= 650;
        run("tx", frequency,
            stored ? std::optional(FrequencyBytes(FormatFrequency(SnapToStep(UhfRaster(), *f))))
                   : std::nullopt,
            4);
    }
}

TEST(CliEdit, FileThatCannotBeOpenedIsNotCreated)
{
    TempDir dir;
    const std::string file = dir / "missing.dat";
    const CliResult r = Edit(file, {"--channel", "1", "--set", "rx=446"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.rfind("error: cannot open", 0), 0u) << r.err;
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(CliEdit, UnknownModelIsRefusedWithModError)
{
    TempDir dir;
    const std::string file = NewFile(dir, "400 - 470MHz");
    Bytes bytes = ReadBytes(file);
    // Changes one letter of the header's model ident.
    bytes[1] = 'X';  // header ident XMZR
    WriteBytes(file, bytes);
    const CliResult r = Edit(file, {"--channel", "1", "--set", "rx=446"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.rfind("error: ModError: " + CliMessages().ModError, 0), 0u) << r.err;
    // A refused file is left byte for byte as it was.
    EXPECT_EQ(ReadBytes(file), bytes);
}

}  // namespace
}  // namespace rk::test
