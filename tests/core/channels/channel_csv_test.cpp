// The channel list as CSV: each row imports to exactly the record that typing its values into
// the channel grid makes, bad rows are skipped with their line, a file that is no channel list
// changes nothing, and export followed by import changes no byte.

#include "core/channels/channel_csv.h"

#include <gtest/gtest.h>

#include <random>

#include "core/channels/channel_grid_rules.h"
#include "core/channels/decimal_text.h"
#include "core/channels/frequency_entry.h"
#include "core/channels/tone.h"
#include "core/channels/value_reading.h"
#include "core/common/csv_text.h"
#include "tests/core/channels/channel_fixtures.h"
#include "tests/support/near_miss_texts.h"

namespace rk::test {
namespace {

// Holds ChannelCsvHeader as a std::string so it can sit in the initializer lists given to Lines,
// next to the row strings.
const std::string Header(ChannelCsvHeader);

// Appends end after every line, the last one included: Lines({"a", "b"}) gives "a\nb\n", and with
// "\r\n" it gives "a\r\nb\r\n". An empty list gives an empty string.
std::string Lines(std::initializer_list<std::string> lines, const char* end = "\n")
{
    std::string text;
    for (const std::string& l : lines)
        text += l + end;
    return text;
}

// What a user types into the grid for one channel; rx "" = the channel is empty.
struct Typed {
    // Cases fill this by position in the order rx, tx, rxTone, txTone, power, bandwidth, scanAdd.
    // So {"446.1", "446.1", "None", "67.0"} sets only the TX tone beyond the frequencies and
    // leaves power, bandwidth and scan add at the defaults written here.
    std::string rx{}, tx{}, rxTone = "None", txTone = "None", power = "High", bandwidth = "Wide",
                            scanAdd = "Yes";
};

// The record typing makes: RX, TX, the tones (the TX tone only with TX), power, W/N, scan add.
void TypeChannel(ProgramData& all, int n, const Typed& t)
{
    // An empty rx deletes a present channel by clearing its RX cell. An absent channel is left as
    // it is, because the grid answers edits of an empty channel with ReadOnly and changes nothing.
    if (t.rx.empty()) {
        if (DecodeChannel(all, n))
            GridSetCell(all, n, GridColumn::Rx, "");
        return;
    }
    // RX must come first: an empty channel takes only an RX frequency, and that creates the record
    // the later columns then edit.
    GridSetCell(all, n, GridColumn::Rx, t.rx);
    // An empty tx clears TX. The grid then shows no TX tone and refuses to set one, which is why
    // the TX tone below depends on tx.
    GridSetCell(all, n, GridColumn::Tx, t.tx);
    GridSetCell(all, n, GridColumn::RxTone, t.rxTone);
    if (!t.tx.empty())
        GridSetCell(all, n, GridColumn::TxTone, t.txTone);
    GridSetCell(all, n, GridColumn::Power, t.power);
    GridSetCell(all, n, GridColumn::Bandwidth, t.bandwidth);
    GridSetCell(all, n, GridColumn::ScanAdd, t.scanAdd);
}

// The UHF model in its 400 .. 470 MHz band; channel 9 holds 440 MHz with compander,
// scrambler and busy lock on, which no CSV row carries.
ProgramData StartState()
{
    // Channel 9 is created as typed, and only then are its three option flags set. They are set
    // because the grid accepts them only on a present channel.
    ProgramData all = UhfState();
    TypeChannel(all, 9, {"440", "440"});
    for (GridColumn c : {GridColumn::Compander, GridColumn::Scrambler, GridColumn::BusyLock})
        GridSetCell(all, 9, c, "Yes");
    // Cleared so that a test can tell whether an import set Modified, rather than the typing done
    // here.
    all.Modified = false;
    return all;
}

using LineNote = std::pair<int, Note>;

// Cases are brace-initialised by position, so the member order matters. For example, the seventh
// value of a case is options and {false, 15} starts renumbering at 15. The trailing Note of a
// refused case lands in refusal only because every member before it is written out as {}.
struct CsvCase {
    // Used only by PrintTo; the generated test names use the index instead.
    std::string name;
    std::string csv;
    // Applied in order to a copy of StartState, so channels not listed must come out exactly as
    // StartState has them.
    std::vector<std::pair<int, Typed>> channels;  // what the rows make, as typed
    std::vector<LineNote> skipped = {};
    // Rows that were still stored but noted, such as a frequency outside the band but inside the
    // model.
    std::vector<LineNote> warnings = {};
    ChannelCsvOptions options = {};
    // The rows are exactly what exporting these channels writes.
    std::vector<int> exportedAs = {};
    // When set, the import must refuse with this note. These cases list no channels, so the byte
    // checks also prove that nothing changed.
    std::optional<Note> refusal = {};
};

// gtest prints the parameter through this on a failure, so only the case name appears instead of
// the whole CSV text.
void PrintTo(const CsvCase& c, std::ostream* os)
{
    *os << c.name;
}

// Keeps only line and note from each ChannelCsvNote and keeps their order, so a case must list its
// notes in the order the import reports them.
std::vector<LineNote> LineNotes(const std::vector<ChannelCsvNote>& notes)
{
    std::vector<LineNote> out;
    for (const ChannelCsvNote& n : notes)
        out.emplace_back(n.line, n.note);
    return out;
}

// Built once on the first call as a function-local static. ValuesIn copies the cases out of it.
const std::vector<CsvCase>& Cases()
{
    static const std::vector<CsvCase> cases = {
        // Each tone pair kind, exported as the list writes it.
        {"tones",
         Lines({Header, "1,,446.006250,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,",
                "2,,446.100000,,0.000000,Tone,67.0,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,",
                "3,,446.200000,,0.000000,TSQL,88.5,100.0,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,",
                "4,,446.300000,,0.000000,DTCS,88.5,88.5,754,RR,754,Tone->Tone,FM,5.00,,High,,,,,",
                "5,,446.400000,,0.000000,Cross,67.0,100.0,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,",
                "6,,446.500000,,0.000000,Cross,67.0,88.5,023,NR,754,Tone->DTCS,FM,5.00,,High,,,,,",
                "7,,446.600000,,0.000000,Cross,88.5,254.1,023,NN,023,DTCS->Tone,FM,5.00,,High,,,,,",
                "8,,446.700000,,0.000000,Cross,88.5,88.5,023,NR,023,DTCS->DTCS,FM,5.00,,High,,,,,",
                "10,,446.800000,,0.000000,Cross,88.5,88.5,025,RN,023,DTCS->,FM,5.00,,High,,,,,",
                "11,,446.900000,,0.000000,Cross,88.5,88.5,023,NR,026,->DTCS,FM,5.00,,High,,,,,",
                "12,,447.000000,,0.000000,Cross,88.5,71.9,023,NN,023,->Tone,FM,5.00,,High,,,,,"}),
         {{1, {"446.00625", "446.00625"}},
          {2, {"446.1", "446.1", "None", "67.0"}},
          {3, {"446.2", "446.2", "100.0", "100.0"}},
          {4, {"446.3", "446.3", "D754I", "D754I"}},
          {5, {"446.4", "446.4", "100.0", "67.0"}},
          {6, {"446.5", "446.5", "D754I", "67.0"}},
          {7, {"446.6", "446.6", "254.1", "D023N"}},
          {8, {"446.7", "446.7", "D023I", "D023N"}},
          {10, {"446.8", "446.8", "None", "D025I"}},
          {11, {"446.9", "446.9", "D026I", "None"}},
          {12, {"447", "447", "71.9", "None"}}},
         {},
         {},
         {},
         {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12}},
        // Each duplex kind; power, bandwidth and skip texts as exported.
        {"duplex, power, mode and skip as exported",
         Lines({Header, "1,,446.000000,+,5.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,5.00,S,Low,,,,,",
                "2,,446.000000,-,5.500000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,",
                "3,,446.000000,off,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,S,High,,,,,"}),
         {{1, {"446", "451", "None", "None", "Low", "Narrow", "No"}},
          {2, {"446", "440.5"}},
          {3, {"446", "", "None", "None", "High", "Wide", "No"}}},
         {},
         {},
         {},
         {1, 2, 3}},
        {"split, and power and skip texts of other tools",
         Lines({Header, "1,,446.000000,split,440.500000,,,,,,,,FM,,P,L,,,,,",
                "2,,446.000000,split,470.000000,,,,,,,,FM,,,1.5W,,,,,", "3,,446.000000,,,,,,,,,,FM,,,5W,,,,,",
                "4,,446.000000,,,,,,,,,,FM,,,2,,,,,", "5,,446.000000,,,,,,,,,,FM,,,low,,,,,",
                "6,,446.000000,,,,,,,,,,FM,,,0.5,,,,,", "7,,446.000000,,,,,,,,,,,,,,,,,,"}),
         {{1, {"446", "440.5", "None", "None", "Low", "Wide", "No"}},
          {2, {"446", "470", "None", "None", "Low"}},
          {3, {"446", "446"}},
          {4, {"446", "446"}},
          {5, {"446", "446", "None", "None", "Low"}},
          {6, {"446", "446", "None", "None", "Low"}},
          {7, {"446", "446"}}}},
        {"bad rows are skipped, the others stored",
         Lines({Header, "1,,446.000000,,,,,,,,,,AM,,,,,,,,", "2,,abc,,,,,,,,,,,,,,,,,,",
                "x,,446.000000,,,,,,,,,,,,,,,,,,", "17,,446.000000,,,,,,,,,,,,,,,,,,",
                "3,,446.000000,?,,,,,,,,,,,,,,,,,", "4,,446.000000,,,Tone,abc,,,,,,,,,,,,,,",
                "5,,446.000000,,,DTCS,,,9999,NN,,,,,,,,,,,", "6,,446.000000,,,DTCS,,,023,XX,,,,,,,,,,,",
                "7,,446.000000,,,Cross,,,,,,Tone-Tone,,,,,,,,,", "9,,446.000000,+,300,,,,,,,,,,,,,,,,",
                "8,,446.000000,+,,TSQL,,,,,,,,,,,,,,,"}),
         {{8, {"446", "446", "88.5", "88.5"}}},
         {{2, Note::CsvBadMode},
          {3, Note::CsvBadValue},
          {4, Note::CsvBadValue},
          {5, Note::CsvChannelOutside},
          {6, Note::CsvBadValue},
          {7, Note::CsvBadValue},
          {8, Note::CsvBadValue},
          {9, Note::CsvBadValue},
          {10, Note::CsvBadValue},
          {11, Note::CsvBeyondModel}}},
        {"quoted fields, CRLF and a byte-order mark",
         "\xEF\xBB\xBF" +
             Lines({Header,
                    "\"3\",\"Rep, \"\"A\"\"\",\"446.500000\",\"\",\"0.000000\",\"Tone\",\"67.0\",,,,,,"
                    "\"NFM\",,,\"Low\",\"two\r\nlines\",,,,"},
                   "\r\n"),
         {{3, {"446.5", "446.5", "None", "67.0", "Low", "Narrow"}}}},
        {"columns in another order, extra columns ignored",
         Lines({"Power,Frequency,Extra,Tone,Location,rToneFreq", "Low,446.25,x,Tone,2,100.0"}),
         {{2, {"446.25", "446.25", "None", "100.0", "Low"}}}},
        {"shorter headers take the defaults",
         Lines({"Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,"
                "TStep,Skip,Comment",
                "1,,446.000000,,0.000000,DTCS,88.5,88.5,131,NR,NFM,5.00,,", "2,,446.000000,,,Cross,,,,,,,,",
                "", ",,,,,,,,,,,,,", "3,,447.000000,-,1"}),
         {{1, {"446", "446", "D131I", "D131N", "High", "Narrow"}},
          {2, {"446", "446", "88.5", "88.5"}},
          {3, {"447", "446"}}}},
        {"rows numbered from 0 go by their Location",
         Lines({"Location,Frequency", "0,446.1", "1,446.2", "2,446.3"}),
         {{1, {"446.2", "446.2"}}, {2, {"446.3", "446.3"}}},
         {{2, Note::CsvChannelOutside}}},
        {"rows numbered from 0, renumbered from 1",
         Lines({"Location,Frequency", "0,446.1", "1,446.2", "2,446.3"}),
         {{1, {"446.1", "446.1"}}, {2, {"446.2", "446.2"}}, {3, {"446.3", "446.3"}}},
         {},
         {},
         {false, 1}},
        {"renumbered from 15: a skipped row keeps its place, the rows past 16 are skipped",
         Lines({"Location,Frequency,Mode", "0,446.1,AM", "1,446.2,FM", "2,446.3,FM"}),
         {{16, {"446.2", "446.2"}}},
         {{2, Note::CsvBadMode}, {4, Note::CsvChannelOutside}},
         {},
         {false, 15}},
        {"frequencies of another band, of another model, off the raster",
         Lines({"Location,Frequency,Duplex,Offset", "1,480,,", "2,146.52,,", "3,446.003,,", "4,446,split,700",
                "5,446,+,30"}),
         {{1, {"480", "480"}}, {3, {"446.003", "446.003"}}, {5, {"446", "476"}}},
         {{3, Note::CsvBeyondModel}, {5, Note::CsvBeyondModel}},
         {{2, Note::FrequencyBand}, {4, Note::CsvRasterCut}, {6, Note::FrequencyBand}}},
        {"a channel already there keeps compander, scrambler and busy lock; an empty row empties",
         Lines({"Location,Frequency,Power", "9,441,Low", "1,446,", "1,,"}),
         {{9, {"441", "441", "None", "None", "Low"}}}},
        {"tones that are no tone skip their row, and a TX tone without TX is dropped",
         Lines({"Location,Frequency,Duplex,Tone,rToneFreq,DtcsCode", "1,446,,Tone,300,", "2,446,,DTCS,,089",
                "4,446,,Tone,88.55,", "3,446,off,Tone,67.0,"}),
         {{3, {"446", ""}}},
         {{2, Note::CsvBadValue}, {3, Note::CsvBadValue}, {4, Note::CsvBadValue}},
         {{5, Note::CsvTxToneDropped}}},
        {"power and skip are read exactly or the row is skipped",
         Lines({"Location,Frequency,Power,Skip", "1,446,low,", "2,446,5W,S", "3,446,0.5,p", "4,446,Medium,",
                "5,446,-1,", "6,446,\"1,5\",", "7,446,H,X", "8,446,Lx,"}),
         {{1, {"446", "446", "None", "None", "Low"}},
          {2, {"446", "446", "None", "None", "High", "Wide", "No"}},
          {3, {"446", "446", "None", "None", "Low", "Wide", "No"}}},
         {{5, Note::CsvBadValue},
          {6, Note::CsvBadValue},
          {7, Note::CsvBadValue},
          {8, Note::CsvBadValue},
          {9, Note::CsvBadValue}}},
        {"replacing the whole list: a skipped row's channel loses nothing",
         Lines({"Location,Frequency,Mode", "1,446,", "9,447,AM"}),
         {{1, {"446", "446"}}},
         {{3, Note::CsvBadMode}},
         {},
         {true, std::nullopt}},
        {"replacing the whole list empties the channels no row names",
         Lines({"Location,Frequency", "2,446"}),
         {{2, {"446", "446"}}, {9, {""}}},
         {},
         {},
         {true, std::nullopt}},
        // Files that are no channel list change nothing.
        {"no Frequency column",
         Lines({"Location,Freq", "1,446"}),
         {},
         {},
         {},
         {},
         {},
         Note::CsvMissingColumns},
        {"no Location column", Lines({"Frequency", "446"}), {}, {}, {}, {}, {}, Note::CsvMissingColumns},
        {"an empty file", "", {}, {}, {}, {}, {}, Note::CsvMissingColumns},
        {"a quote never closed", Lines({Header, "1,\"x,446"}), {}, {}, {}, {}, {}, Note::CsvUnclosedQuote},
        {"a data file",
         std::string("\x50\x00\xFF\x12,\x01\n", 7),
         {},
         {},
         {},
         {},
         {},
         Note::CsvMissingColumns},
    };
    return cases;
}

// Parametrised over CsvCase; each instance receives one entry of Cases().
class ChannelCsvCases : public ::testing::TestWithParam<CsvCase> {};

// The expected image is built by typing into one copy of StartState, and the CSV is imported into
// another copy. Every byte must then agree.
TEST_P(ChannelCsvCases, ImportsToTheRecordsTypingMakes)
{
    const CsvCase& c = GetParam();
    const ProgramData start = StartState();
    ProgramData expected = start;
    for (const auto& [n, typed] : c.channels)
        TypeChannel(expected, n, typed);

    ProgramData all = start;
    // Most cases pass default options, which update only the channels their rows name.
    const ChannelCsvImport result = ImportChannelsCsv(all, c.csv, c.options);

    if (c.refusal) {
        ASSERT_TRUE(result.Refused());
        EXPECT_EQ(result.refusal->note, *c.refusal);
    } else {
        EXPECT_FALSE(result.Refused());
    }
    // Per-channel checks come first so that a failure names the channel. The whole-image check
    // then also covers bytes outside the 16 records.
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(RecordBytes(all, n), RecordBytes(expected, n)) << "channel " << n;
    EXPECT_EQ(all.Image, expected.Image);
    // Modified must be set exactly when some byte changed, so a row that rewrites a channel to the
    // bytes it already holds leaves it false.
    EXPECT_EQ(all.Modified, all.Image != start.Image);
    EXPECT_EQ(LineNotes(result.skipped), c.skipped);
    EXPECT_EQ(LineNotes(result.warnings), c.warnings);

    // Scanning 1..16 in order yields an ascending list; changedChannels must match it in both
    // content and order.
    std::vector<int> changed;
    for (int n = 1; n <= 16; ++n)
        if (RecordBytes(all, n) != RecordBytes(start, n))
            changed.push_back(n);
    EXPECT_EQ(result.changedChannels, changed);

    // Only cases whose rows are written exactly as the exporter writes them can require a
    // byte-for-byte match.
    if (!c.exportedAs.empty()) {
        EXPECT_EQ(ExportChannelsCsv(all, c.exportedAs), c.csv);
    }

    // What was imported exports and imports again without a change.
    ProgramData again = all;
    // Exports every channel with the default separator and imports with default options. Whatever
    // the case stored, including the flags CSV does not carry, must survive unchanged and skip no
    // row.
    const ChannelCsvImport second = ImportChannelsCsv(again, ExportChannelsCsv(all));
    EXPECT_EQ(again.Image, all.Image);
    EXPECT_TRUE(second.skipped.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ChannelCsvCases, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<CsvCase>& param) {
                             // The case index serves as the name, because gtest names allow only
                             // letters, digits and underscores, while case names hold spaces and
                             // commas.
                             return "case" + std::to_string(param.index);
                         });

// Random images whose channels were made as a user makes them in the grid: export, then
// import into the same image, leaves all 448 bytes as they were.
std::vector<int> AllChannels()
{
    // Covers channel numbers 1 to 16, which is the ChannelCount the fixtures set.
    std::vector<int> channels;
    for (int n = 1; n <= 16; ++n)
        channels.push_back(n);
    return channels;
}

TEST(ChannelCsv, TabSeparatedRowsAsASpreadsheetCopiesThem)
{
    ProgramData all = UhfState();
    TypeChannel(all, 2, Typed{"446.5", "446.5", "None", "D023N"});
    // The 20 characters checked reach into the third column name, enough to show that tabs
    // separate the header fields.
    EXPECT_EQ(ExportChannelsCsv(all, {2}, '\t').substr(0, 20), "Location\tName\tFreque");
    // A spreadsheet gives the rows it took; a field holding a tab comes quoted.
    ProgramData again = UhfState();
    // No separator is passed, so the import must read the tab-separated text by itself. The quoted
    // name holds a tab that must not split the row.
    const ChannelCsvImport result = ImportChannelsCsv(
        again, "Location\tFrequency\tName\tTone\trToneFreq\r\n2\t446.5\t\"a\tb\"\tTone\t67\r\n");
    EXPECT_TRUE(result.skipped.empty());
    EXPECT_EQ(result.changedChannels, std::vector<int>{2});
    // Tone mode sets only the TX tone, and the typed 67 is stored as the tone 67.0, the same text
    // the grid would show.
    EXPECT_EQ(ChannelRow(again, 2).Fore(GridColumn::TxTone), "67.0");
}

TEST(ChannelCsv, ExportThenImportChangesNoByte)
{
    // A fixed seed makes every run produce the same 300 images, so a failure repeats.
    std::mt19937 random(20240514);
    // Returns an integer from 0 to count - 1 inclusive.
    auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    const std::vector<std::string>& tones = ToneChoices();
    const std::vector<std::string> pickerOnly = {"206.5", "229.1", "254.1", "D525N",
                                                 "D645I", "D245I", "D351I"};
    auto tone = [&] {
        // One pick in eight comes from pickerOnly, and the rest come from ToneChoices.
        return pick(8) == 0 ? pickerOnly[pick(7)] : tones[pick(static_cast<int>(tones.size()))];
    };

    for (int image = 0; image < 300; ++image) {
        // Odd images use the UHF model and even images the VHF model.
        ProgramData all = image % 2 ? UhfState() : VhfState();
        // Filling every byte at random means bytes that no CSV column carries must still come
        // through the import unchanged.
        for (std::uint8_t& b : all.Image)
            b = static_cast<std::uint8_t>(pick(256));
        // Any raster frequency within the model's limits, inside the band or not.
        auto frequency = [&] {
            // Frequencies are counted in units of ModelLow times 100000 per MHz, on a raster of
            // 500 or 625 units. For UHF with step 625, low = 48001 and high = 104000, so values
            // run from 48001 * 625 up to 103999 * 625. Both ends lie strictly inside the 300 ..
            // 650 model limits.
            const int step = pick(2) ? 500 : 625;
            const int low = static_cast<int>(all.ModelLow * 100000 / step) + 1;
            const int high = static_cast<int>(all.ModelHigh * 100000 / step);
            return FormatFrequencyUnits(static_cast<std::int64_t>(low + pick(high - low)) * step);
        };
        for (int n = 1; n <= 16; ++n) {
            // The record of channel n starts at 16 * (n + 1), as in RecordBytes. One channel in
            // four then stays empty.
            std::fill_n(all.Image.begin() + 16 * (n + 1), 4, 0xFF);  // empty, other bytes random
            if (pick(4) == 0)
                continue;
            const std::string rx = frequency();
            const int txKind = pick(6);
            // txKind 0 or 1 repeats the RX frequency, 2 leaves TX empty, and 3 to 5 pick another
            // raster frequency. So the odds are 2, 1 and 3 in 6.
            Typed t{rx, txKind < 2 ? rx : txKind == 2 ? "" : frequency(), tone(), tone()};
            t.power = pick(2) ? "High" : "Low";
            t.bandwidth = pick(2) ? "Wide" : "Narrow";
            t.scanAdd = pick(2) ? "Yes" : "No";
            TypeChannel(all, n, t);
            // Set with index 0 or 1 at random. These options have no CSV column, and importing
            // into the same image must keep them.
            for (GridColumn c : {GridColumn::Compander, GridColumn::Scrambler, GridColumn::BusyLock})
                GridSetFlag(all, n, c, pick(2));
        }
        // Reset so that the check below shows the import itself leaves Modified false.
        all.Modified = false;

        // Comma-separated as in a file, tab-separated as a spreadsheet copies rows.
        for (const auto& [replace, separator] : {std::pair{false, ','}, {true, ','}, {false, '\t'}}) {
            ProgramData again = all;
            const ChannelCsvImport result = ImportChannelsCsv(
                again, ExportChannelsCsv(all, AllChannels(), separator), {replace, std::nullopt});
            ASSERT_EQ(again.Image, all.Image) << "image " << image << " separator " << int(separator);
            EXPECT_FALSE(again.Modified);
            EXPECT_TRUE(result.skipped.empty());
            EXPECT_TRUE(result.changedChannels.empty());
            for (const ChannelCsvNote& w : result.warnings)
                EXPECT_EQ(w.note, Note::FrequencyBand) << "image " << image << " line " << w.line;
        }
    }
}

// The import reads its frequencies and tones by the same rules as typing: a near miss of a good
// value is stored as exactly the value the rule reads, or its row is skipped and changes nothing.
TEST(ChannelCsv, RandomNearMissValuesAreStoredExactlyOrTheirRowIsSkipped)
{
    // Fixed seed, so each of the 3000 generated rows is the same on every run.
    std::mt19937 random(20261213);
    // "23" and "7" are shorter than three digits; the check below expects them padded with leading
    // zeros, for example "7" to "007".
    const std::vector<std::string> codes = {"023", "754", "23", "7", "245", "645"};
    const std::vector<std::string> polarities = {"NN", "RN", "NR", "RR", "NI"};
    for (int i = 0; i < 3000; ++i) {
        const std::string rx = NearMiss(random, FrequencySeeds());
        const std::string ctcss = NearMiss(random, ToneSeeds());
        const std::string code = NearMiss(random, codes), polarity = NearMiss(random, polarities);
        // Odd iterations write a DTCS row and even iterations a Tone row.
        const bool dcs = i % 2 == 1;
        // CsvLine quotes any field that needs it, so a near miss holding a comma or quote stays
        // one field.
        const std::string text = "Location,Frequency,Tone,rToneFreq,DtcsCode,DtcsPolarity\n" +
            CsvLine({"1", rx, dcs ? "DTCS" : "Tone", ctcss, code, polarity});
        SCOPED_TRACE(text);

        ProgramData all = StartState();
        const ProgramData before = all;
        const ChannelCsvImport result = ImportChannelsCsv(all, text);
        ASSERT_FALSE(result.Refused());
        const std::optional<Channel> stored = DecodeChannel(all, 1);
        // A skipped row, or a blank RX on channel 1, which is empty in StartState, must leave
        // every byte as it was.
        if (!result.skipped.empty() || TrimBlanks(rx).empty()) {
            EXPECT_EQ(all.Image, before.Image);
            continue;
        }
        ASSERT_TRUE(stored);

        // RX: the frequency rule's value through the entry rule, as typing it stores.
        const ValueReading<double> f = ReadFrequency(rx);
        ASSERT_FALSE(f.Refused());
        EXPECT_EQ(stored->rx, FrequencyUnits(ApplyFrequencyEntryRule(before, *f.value).value));

        // The TX tone: the tone rule's CTCSS value (88.5 for an empty field), or the code with
        // exactly the digits and polarity the file gives.
        if (!dcs) {
            // An empty rToneFreq stands for 88.5, the same value the bad-rows case expects for a
            // TSQL row with blank tones.
            const std::string_view given = TrimBlanks(ctcss).empty() ? "88.5" : std::string_view(ctcss);
            const ValueReading<std::string> tone = ReadTone(given);
            ASSERT_FALSE(tone.Refused());
            EXPECT_EQ(stored->txTone.Text(), *tone.value);
            EXPECT_EQ(stored->txTone.kind, Tone::Kind::Ctcss);
        } else {
            // A blank code defaults to 023 and a blank polarity to NN. Stored digits must be
            // octal, and a short code is padded to three, for example "23" to "023".
            const std::string_view digits = TrimBlanks(code).empty() ? "023" : TrimBlanks(code);
            const std::string_view p = TrimBlanks(polarity).empty() ? "NN" : TrimBlanks(polarity);
            ASSERT_EQ(digits.find_first_not_of("01234567"), std::string_view::npos);
            ASSERT_EQ(p.size(), 2u);
            EXPECT_EQ(stored->txTone.code, std::string(3 - digits.size(), '0') + std::string(digits));
            // The first polarity letter sets TX inversion and the second sets RX inversion; either
            // case of n means normal. For example, "NR" gives a normal TX code and an inverted RX
            // code.
            EXPECT_EQ(stored->txTone.inverted, p[0] != 'N' && p[0] != 'n');
            EXPECT_EQ(stored->rxTone.inverted, p[1] != 'N' && p[1] != 'n');
        }
    }
}

TEST(CsvText, QuotesLineBreaksAndBlankLines)
{
    const CsvParse p = ParseCsv("a,\"b,\"\"c\"\"\"\r\n\r\n\"x\ny\",\n\nlast");
    ASSERT_FALSE(p.unclosedQuoteLine);
    ASSERT_EQ(p.records.size(), 3u);
    EXPECT_EQ(p.records[0].fields, (std::vector<std::string>{"a", "b,\"c\""}));
    EXPECT_EQ(p.records[1].fields, (std::vector<std::string>{"x\ny", ""}));
    EXPECT_EQ(p.records[1].line, 3);
    EXPECT_EQ(p.records[2].line, 6);
    // Only fields holding a comma, quote or line break are quoted, with inner quotes doubled, and
    // the line ends with "\n".
    EXPECT_EQ(CsvLine({"a", "b,\"c\"", "x\ny"}), "a,\"b,\"\"c\"\"\",\"x\ny\"\n");
    // Reports the line where the unclosed quote opened, which is 2 here, not the last line of the
    // text.
    EXPECT_EQ(ParseCsv("a\n\"b\nc").unclosedQuoteLine, 2);
}

}  // namespace
}  // namespace rk::test
