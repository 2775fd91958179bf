/*
 * Checks the reading rules ReadTone, ReadFrequency and ReadChoice, which turn typed text into
 * values, and the grid edits that apply them. An accepted text is stored and shown in canonical
 * form. A refused one leaves the record, the Modified flag and the cell as they were, and raises
 * exactly the rule's notice. ExpectedTone and ExpectedFrequency restate as regular expressions
 * what may be accepted, and a seeded random run of near-miss texts compares both the rules and the
 * grid with them. Each grid check starts from StateWithChannel1, so the before and after states
 * compare byte for byte.
 */
#include "core/channels/value_reading.h"

#include <optional>
#include <random>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "core/channels/channel_grid_rules.h"
#include "core/channels/decimal_text.h"
#include "core/channels/frequency_entry.h"
#include "tests/core/channels/channel_fixtures.h"
#include "tests/support/near_miss_texts.h"
#include "tests/support/value_reading_cases.h"

namespace rk {
namespace {

// Channel 1 present: 446.00625, RX tone 67.0, no TX tone, the grid's defaults; the shipped
// language files in the data folder.
ProgramData StateWithChannel1()
{
    ProgramData all = test::UhfState();
    // The grid reads the no-tone words of the other languages from the language files under
    // AppDir, so AppDir points at the shipped data folder.
    all.AppDir = RK_DATA_DIR;
    GridSetFrequency(all, 1, GridColumn::Rx, "446.00625");
    GridSetTone(all, 1, GridColumn::RxTone, "67.0");
    // Clearing Modified after the setup lets the tests see that a refused edit sets nothing.
    all.Modified = false;
    return all;
}

// The text a reading rule refused, as its notice names it.
std::string RefusedText(const Notice& n)
{
    // A notice with no values gives an empty text instead of failing.
    return n.values.empty() ? std::string() : n.values.front();
}

TEST(ReadTone, TheTextsOfEveryRoute)
{
    for (const test::ReadingCase& c : test::ToneReadingCases()) {
        SCOPED_TRACE(c.typed);
        // NoToneText is the window's no-tone word, and ShippedListTexts supplies the other
        // languages' lists. A refusal names the typed text with its blanks trimmed.
        const ValueReading<std::string> r = ReadTone(c.typed, NoToneText, test::ShippedListTexts());
        EXPECT_EQ(r.value, c.read);
        ASSERT_EQ(r.refusal.has_value(), !c.read);
        if (r.refusal) {
            EXPECT_EQ(r.refusal->id, Msg::ErrValue);
            EXPECT_EQ(r.refusal->note, Note::ToneRefused);
            EXPECT_EQ(RefusedText(*r.refusal), std::string(TrimBlanks(c.typed)));
        }

        // The grid: the tone is stored and shown, or the cell and the record stay as they were.
        ProgramData all = StateWithChannel1();
        const ProgramData before = all;
        const GridEdit edit = GridSetTone(all, 1, GridColumn::RxTone, c.typed);
        if (c.read) {
            EXPECT_EQ(edit.outcome, GridEditOutcome::Stored);
            // The cell shows "None" for the empty no-tone value and the canonical tone otherwise.
            EXPECT_EQ(ChannelRow(all, 1).Fore(GridColumn::RxTone), c.read->empty() ? "None" : *c.read);
        } else {
            EXPECT_EQ(edit.outcome, GridEditOutcome::Refused);
            // The cell keeps the 67.0 stored by StateWithChannel1, and the only prompt is the
            // notice ReadTone gave.
            EXPECT_EQ(edit.shownText, "67.0");
            EXPECT_EQ(edit.prompts, std::vector<Notice>{*r.refusal});
            EXPECT_EQ(all.Image, before.Image);
            EXPECT_FALSE(all.Modified);
        }
    }
}

TEST(ReadTone, TheNoToneTextOfEveryLanguageAndTheBuiltInWordMeanNoTone)
{
    // The window's no-tone word, "None" in any case, either one with blanks around it, and an
    // empty text all mean no tone.
    for (const char* typed : {"无", " 无 ", "None", "NONE", ""})
        EXPECT_EQ(ReadTone(typed, "无").value, "") << typed;
    EXPECT_EQ(ReadTone("Keine", "None").value, std::nullopt);
    // The refusal names the no-tone text of the language as the way to say "no tone".
    EXPECT_EQ(ReadTone("x", "无").refusal->values, (std::vector<std::string>{"x", "无"}));

    // The other language's no-tone text comes from its language file, not from the window.
    ChannelListTexts other;
    other.noTone = "Keine";
    // Another language's no-tone word is matched in any case.
    EXPECT_EQ(ReadTone("keine", "None", {other}).value, "");
    EXPECT_EQ(ReadTone("无", "None").value, std::nullopt) << "no language file names it";
    ProgramData all = StateWithChannel1();
    all.AppDir = "/nonexistent/";
    // With no language file found under AppDir, no list names "无", so the grid refuses it.
    EXPECT_EQ(GridSetTone(all, 1, GridColumn::RxTone, "无").outcome, GridEditOutcome::Refused);
}

TEST(ReadFrequency, TextsThatAreNoNumberAreRefusedEverywhere)
{
    for (const test::ReadingCase& c : test::RefusedFrequencyCases()) {
        SCOPED_TRACE(c.typed);
        const ValueReading<double> r = ReadFrequency(c.typed);
        ASSERT_TRUE(r.Refused());
        EXPECT_EQ(r.refusal->id, Msg::ErrRange);
        EXPECT_EQ(r.refusal->note, Note::FrequencyNotNumberKept);
        for (GridColumn column : {GridColumn::Rx, GridColumn::Tx}) {
            for (int n : {1, 2}) {  // a channel there, and an empty one (RX would create it)
                ProgramData all = StateWithChannel1();
                const ProgramData before = all;
                const GridEdit edit = GridSetFrequency(all, n, column, c.typed);
                // An empty channel's TX cell answers ReadOnly instead of Refused, while RX on the
                // same channel is refused like any other.
                if (column == GridColumn::Tx && n == 2) {
                    EXPECT_EQ(edit.outcome, GridEditOutcome::ReadOnly);
                } else {
                    EXPECT_EQ(edit.outcome, GridEditOutcome::Refused);
                    EXPECT_EQ(edit.prompts, std::vector<Notice>{*r.refusal});
                }
                // Whatever the outcome, the image and the Modified flag stay unchanged.
                EXPECT_EQ(all.Image, before.Image);
                EXPECT_FALSE(all.Modified);
            }
        }
    }
    // Blanks and an MHz suffix around a number are accepted.
    EXPECT_EQ(ReadFrequency(" 446.5MHz ").value, 446.5);
}

TEST(ReadChoice, ListItemsInEitherLanguageAndAnyCase)
{
    const ChannelListTexts builtIn;
    for (const test::ReadingCase& c : test::PowerReadingCases()) {
        SCOPED_TRACE(c.typed);
        // builtIn holds the shown lists, and the other languages' texts from ShippedListTexts are
        // read as well.
        const ValueReading<int> r = ReadChoice(c.typed, GridColumn::Power, builtIn, test::ShippedListTexts());
        ASSERT_EQ(r.Refused(), !c.read);
        if (c.read) {
            // The value is an index into the power list, and its built-in text must be the one the
            // case expects.
            EXPECT_EQ(builtIn.power[static_cast<std::size_t>(*r.value)], *c.read);
        } else {
            EXPECT_EQ(r.refusal->note, Note::ChoiceRefused);
            // The second value of the refusal lists the shown items joined by ", ".
            EXPECT_EQ(r.refusal->values[1], "Low, High");
        }
        ProgramData all = StateWithChannel1();
        const ProgramData before = all;
        const GridEdit edit = GridSetCell(all, 1, GridColumn::Power, c.typed);
        EXPECT_EQ(edit.outcome, c.read ? GridEditOutcome::Stored : GridEditOutcome::Refused);
        // A refused text leaves the cell at "High", the power that channel 1 has in
        // StateWithChannel1.
        EXPECT_EQ(ChannelRow(all, 1).Fore(GridColumn::Power), c.read.value_or("High"));
        if (!c.read) {
            EXPECT_EQ(all.Image, before.Image);
            EXPECT_FALSE(all.Modified);
        }
    }
    // Every two-item list: the texts of either language name the items, whatever is shown, and
    // the refusal names the shown items.
    const ChannelListTexts chinese = test::ShippedListTexts().front();
    ASSERT_EQ(chinese.power[1], "高");
    // For every non-tone box, each of its two items typed in either language reads as that item's
    // index, whichever language is shown. box.items is a member pointer to that box's list inside
    // ChannelListTexts.
    for (const GridChoiceBox& box : GridChoiceBoxes) {
        if (box.Tone())
            continue;
        for (std::size_t i = 0; i < 2; ++i) {
            for (const ChannelListTexts& shown : {builtIn, chinese}) {
                for (const ChannelListTexts& typed : {builtIn, chinese}) {
                    SCOPED_TRACE((typed.*box.items)[i]);
                    EXPECT_EQ(
                        ReadChoice((typed.*box.items)[i], box.first, shown, test::ShippedListTexts()).value,
                        static_cast<int>(i));
                }
            }
        }
        // A refusal lists the items of the shown language, here the Chinese ones.
        EXPECT_EQ(ReadChoice("中", box.first, chinese, test::ShippedListTexts()).refusal->values[1],
                  (chinese.*box.items)[0] + ", " + (chinese.*box.items)[1]);
    }
}

// ---- what a reading rule may accept, written down independently of it

const char* const Blanks = "[ \\t\\r\\n\\v\\f]*";

// The tone a text stands for; empty when it is none.
std::optional<std::string> ExpectedTone(const std::string& text)
{
    // The whole text may be blank, and blanks may stand around it and before an optional Hz in any
    // case. Inside that, it may be "none" in any case or 无, a whole number with an optional point
    // and at most one decimal, or D followed by three octal digits and a polarity letter.
    static const std::regex tone(
        std::string("^") + Blanks +
        "(?:([nN][oO][nN][eE]|无)|([0-9]+)(?:\\.([0-9]?))?|[dD]([0-7]{3})([nNiI]))?" + "(?:" + Blanks +
        "[hH][zZ])?" + Blanks + "$");
    std::smatch m;
    if (!std::regex_match(text, m, tone))
        return std::nullopt;
    if (m[4].matched)
        return "D" + m[4].str() + static_cast<char>(std::toupper(m[5].str()[0]));
    if (!m[2].matched)
        return "";  // blank, "none" or 无
    std::string whole = m[2].str();
    // Leading zeros go but at least one digit stays: "067" becomes "67", and "000" stops at its
    // last character, giving "0".
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    // More than three digits left, as in "1000", is no tone.
    if (whole.size() > 3)
        return std::nullopt;
    // Tenths: "67.5" gives 67 * 10 + 5 = 675, while "67." and "67" give 670.
    const int tenths = std::stoi(whole) * 10 + (m[3].length() ? m[3].str()[0] - '0' : 0);
    // Only 30.0 to 290.0 count as tones.
    if (tenths < 300 || tenths > 2900)
        return std::nullopt;
    // The canonical form has one decimal: 675 becomes "67.5" and 300 becomes "30.0".
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// The number of MHz a text stands for; empty when it is none.
std::optional<double> ExpectedFrequency(const std::string& text)
{
    // A signed decimal with digits on at least one side of an optional point, then an optional MHz
    // in any case, with blanks allowed around both. "5." and ".5" match, while "." and "1.2.3" do
    // not.
    static const std::regex number(std::string("^") + Blanks + "([+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+))" +
                                   "(?:" + Blanks + "[mM][hH][zZ])?" + Blanks + "$");
    std::smatch m;
    if (!std::regex_match(text, m, number))
        return std::nullopt;
    return std::stod(m[1].str());
}

TEST(ReadingRules, RandomNearMissTextsAreReadExactlyOrRefused)
{
    // The fixed seed makes every run draw the same 5000 texts of each kind, so a failure can be
    // repeated.
    std::mt19937 random(20);
    for (int i = 0; i < 5000; ++i) {
        const std::string text = test::NearMiss(random, test::ToneSeeds());
        SCOPED_TRACE("tone \"" + text + "\"");
        const std::optional<std::string> expected = ExpectedTone(text);
        // Whatever text NearMiss yields from the tone seeds, ReadTone must give exactly what
        // ExpectedTone gives.
        ASSERT_EQ(ReadTone(text, NoToneText, test::ShippedListTexts()).value, expected);

        ProgramData all = StateWithChannel1();
        const ProgramData before = all;
        const GridEdit edit = GridSetTone(all, 1, GridColumn::RxTone, text);
        if (expected) {
            // An accepted text shows as "None" or as the expected canonical tone.
            ASSERT_EQ(ChannelRow(all, 1).Fore(GridColumn::RxTone), expected->empty() ? "None" : *expected);
        } else {
            ASSERT_EQ(edit.outcome, GridEditOutcome::Refused);
            ASSERT_EQ(all.Image, before.Image);
        }
    }
    for (int i = 0; i < 5000; ++i) {
        const std::string text = test::NearMiss(random, test::FrequencySeeds());
        SCOPED_TRACE("frequency \"" + text + "\"");
        const std::optional<double> expected = ExpectedFrequency(text);
        ASSERT_EQ(ReadFrequency(text).value, expected);

        ProgramData all = StateWithChannel1();
        const ProgramData before = all;
        // The TX column of channel 1 is used because that channel exists, so an accepted number is
        // stored rather than answered with ReadOnly.
        const GridEdit edit = GridSetFrequency(all, 1, GridColumn::Tx, text);
        if (expected) {
            // The cell shows what ApplyFrequencyEntryRule makes of the number, not the typed text.
            ASSERT_EQ(ChannelRow(all, 1).Fore(GridColumn::Tx), ApplyFrequencyEntryRule(all, *expected).text);
        } else {
            ASSERT_EQ(edit.outcome, GridEditOutcome::Refused);
            ASSERT_EQ(all.Image, before.Image);
        }
    }
}

}  // namespace
}  // namespace rk
