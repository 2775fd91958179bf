/*
 * Checks how the channel grid turns typed cells into 16-byte channel records, where channel n
 * starts at byte 16 * (n + 1). Each test applies GridSetFrequency, GridSetTone, GridSetFlag or
 * GridSetCell to a fresh fixture. It then compares the outcome, the shown text, the prompt ids,
 * the exact record bytes, and whether Modified agrees with the edit. ChannelRow gives the texts a
 * row shows, and GridColumnField maps columns to channel fields.
 */
#include "core/channels/channel_grid_rules.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/channels/channel_fixtures.h"
#include "tests/support/notice_ids.h"

namespace rk {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::RecordBytes;

// Channel 2 present: 145.5 / 146.0, RX tone D023N, TX tone 67.0, flags 0x00 (all on, Low, Wide).
ProgramData StateWithChannel2()
{
    // Channel 2 sits in the VHF fixture so that frequency edits meet the 136 .. 174 MHz band
    // limits.
    ProgramData all = test::VhfState();
    const Bytes record = {0x00, 0x00, 0x55, 0x14, 0x00, 0x00, 0x60, 0x14,
                          0x23, 0x80, 0x70, 0x06, 0x00, 0xFF, 0xFF, 0xFF};
    // Offset 48 is 16 * (2 + 1), the first byte of channel 2.
    std::copy(record.begin(), record.end(), all.Image.begin() + 48);
    return all;
}

TEST(GridRules, RxIntoAnEmptyChannelCreatesItWithTheGridDefaults)
{
    ProgramData all = test::UhfState();
    const GridEdit edit = GridSetFrequency(all, 1, GridColumn::Rx, "446.00625");
    EXPECT_EQ(edit.outcome, GridEditOutcome::Created);
    EXPECT_EQ(edit.shownText, "446.00625");
    EXPECT_TRUE(edit.prompts.empty());
    EXPECT_TRUE(all.Modified);
    EXPECT_EQ(RecordBytes(all, 1),
              (Bytes{0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0xFB, 0xFF, 0xFF,
                     0xFF}));

    const ChannelRowTexts row = ChannelRow(all, 1);
    EXPECT_TRUE(row.present);
    // Drops element 0, so each compared vector starts at the channel number column.
    const std::vector<std::string> fore(row.fore.begin() + 1, row.fore.end());
    const std::vector<std::string> back(row.back.begin() + 1, row.back.end());
    EXPECT_EQ(fore,
              (std::vector<std::string>{"1", "446.00625", "446.00625", "None", "None", "High", "Wide", "No",
                                        "No", "No", "No"}));
    // For flag columns the back text is the item index within the column's list, for example High
    // is 1 and Wide is 0.
    EXPECT_EQ(back, (std::vector<std::string>{"1", "", "", "", "", "1", "0", "1", "1", "1", "1"}));
}

TEST(GridRules, CreationKeepsTheRadiosOwnBits)
{
    ProgramData all = test::UhfState();
    const Bytes leftover = {0xFF, 0xFF, 0xFF, 0xFF, 0x12, 0x34, 0x56, 0x78,
                            0x23, 0x80, 0x23, 0x80, 0x00, 0x01, 0x02, 0x03};
    std::copy(leftover.begin(), leftover.end(), all.Image.begin() + 64);
    // Creation overwrites the old frequency and tone bytes, so only the bits named below carry
    // over from the leftover record.
    ASSERT_EQ(GridSetFrequency(all, 3, GridColumn::Rx, "700").outcome, GridEditOutcome::Created);
    // Bits 0, 3, 4, 5, 6 set, bit 2 clear; bits 1 and 7 and bytes 13-15 as they were.
    EXPECT_EQ(RecordBytes(all, 3),
              (Bytes{0x00, 0x00, 0x00, 0x47, 0x00, 0x00, 0x00, 0x47, 0xFF, 0xFF, 0xFF, 0xFF, 0x79, 0x01, 0x02,
                     0x03}));
}

TEST(GridRules, FrequencyEditsOfAnExistingChannel)
{
    // Each case starts from a fresh channel 2. "180" lies outside the 136 .. 174 band but inside
    // the model, so it is stored with an OutRange prompt. "." holds no number, so it is refused
    // with ErrRange and still shows the old TX. An empty or blank RX deletes the record to all
    // 0xFF.
    const struct {
        GridColumn column;
        const char* typed;
        GridEditOutcome outcome;
        const char* shown;
        std::vector<Msg> prompts;
        Bytes record;
    } cases[] = {
        {GridColumn::Rx,
         "145.503",
         GridEditOutcome::Stored,
         "145.50000",
         {},
         {0x00, 0x00, 0x55, 0x14, 0x00, 0x00, 0x60, 0x14, 0x23, 0x80, 0x70, 0x06, 0x00, 0xFF, 0xFF, 0xFF}},
        {GridColumn::Rx,
         "150.0125",
         GridEditOutcome::Stored,
         "150.01250",
         {},
         {0x50, 0x12, 0x00, 0x15, 0x00, 0x00, 0x60, 0x14, 0x23, 0x80, 0x70, 0x06, 0x00, 0xFF, 0xFF, 0xFF}},
        {GridColumn::Tx,
         "180",
         GridEditOutcome::Stored,
         "180.00000",
         {Msg::OutRange},
         {0x00, 0x00, 0x55, 0x14, 0x00, 0x00, 0x00, 0x18, 0x23, 0x80, 0x70, 0x06, 0x00, 0xFF, 0xFF, 0xFF}},
        {GridColumn::Tx,  // no number: refused, the old value kept
         ".",
         GridEditOutcome::Refused,
         "146.00000",
         {Msg::ErrRange},
         {0x00, 0x00, 0x55, 0x14, 0x00, 0x00, 0x60, 0x14, 0x23, 0x80, 0x70, 0x06, 0x00, 0xFF, 0xFF, 0xFF}},
        {GridColumn::Tx,
         "",
         GridEditOutcome::Stored,
         "",
         {},
         {0x00, 0x00, 0x55, 0x14, 0xFF, 0xFF, 0xFF, 0xFF, 0x23, 0x80, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF}},
        {GridColumn::Rx, "", GridEditOutcome::Deleted, "", {}, Bytes(16, 0xFF)},
        {GridColumn::Rx, "  ", GridEditOutcome::Deleted, "", {}, Bytes(16, 0xFF)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("column ") + std::to_string(static_cast<int>(c.column)) + " '" + c.typed +
                     "'");
        ProgramData all = StateWithChannel2();
        const GridEdit edit = GridSetFrequency(all, 2, c.column, c.typed);
        EXPECT_EQ(edit.outcome, c.outcome);
        EXPECT_EQ(edit.shownText, c.shown);
        EXPECT_EQ(test::MessageIds(edit.prompts), c.prompts);
        EXPECT_EQ(RecordBytes(all, 2), c.record);
        // A refused edit leaves Modified false, because Changed() is false for it.
        EXPECT_EQ(all.Modified, edit.Changed());
    }
}

TEST(GridRules, ClearedTxShowsNoToneAndOffersNoTxTone)
{
    ProgramData all = StateWithChannel2();
    ASSERT_EQ(GridSetFrequency(all, 2, GridColumn::Tx, "").outcome, GridEditOutcome::Stored);
    const ChannelRowTexts row = ChannelRow(all, 2);
    EXPECT_EQ(row.Fore(GridColumn::Tx), "");
    EXPECT_EQ(row.Fore(GridColumn::TxTone), "None");
    // With TX cleared, the TX tone column counts as ReadOnly, not Refused.
    EXPECT_EQ(GridSetTone(all, 2, GridColumn::TxTone, "67.0").outcome, GridEditOutcome::ReadOnly);
}

TEST(GridRules, EmptyChannelTakesOnlyAnRxFrequency)
{
    ProgramData all = test::UhfState();
    const ChannelListTexts lists;
    // Every edit except an RX entry is ReadOnly on an empty channel, and so are channel numbers 0
    // and 17, which lie outside 1..16.
    const GridEdit edits[] = {
        GridSetFrequency(all, 5, GridColumn::Tx, "446.1"),
        GridSetFrequency(all, 5, GridColumn::Tx, ""),
        GridSetTone(all, 5, GridColumn::RxTone, "67.0"),
        GridSetFlag(all, 5, GridColumn::Power, 0, lists),
        GridSetCell(all, 5, GridColumn::ChannelNo, "9", lists),
        GridSetFrequency(all, 0, GridColumn::Rx, "446.1"),
        GridSetFrequency(all, 17, GridColumn::Rx, "446.1"),
    };
    for (const GridEdit& e : edits) {
        EXPECT_EQ(e.outcome, GridEditOutcome::ReadOnly);
        EXPECT_TRUE(e.prompts.empty());
    }
    EXPECT_EQ(all.Image, test::UhfState().Image);
    EXPECT_FALSE(all.Modified);

    const ChannelRowTexts row = ChannelRow(all, 5);
    EXPECT_FALSE(row.present);
    EXPECT_EQ(row.Fore(GridColumn::ChannelNo), "5");
    // An absent row shows only its channel number; every column from the second on is blank.
    for (int c = 2; c <= GridColumnCount; ++c)
        EXPECT_EQ(row.fore[c], "") << c;
}

// The texts that are refused are those of the reading rule's own table (value_reading_test).
TEST(GridRules, ToneTextsAreReadBeforeStoring)
{
    // noTone is the word shown for no tone. Typing "none" is still read as no tone and displayed
    // with the given word, here 无.
    const struct {
        GridColumn column;
        const char* typed;
        const char* noTone;
        const char* shown;
        std::uint8_t lo, hi;
    } cases[] = {
        {GridColumn::RxTone, "67", "None", "67.0", 0x70, 0x06},
        {GridColumn::RxTone, "None", "None", "None", 0xFF, 0xFF},
        {GridColumn::RxTone, "", "None", "None", 0xFF, 0xFF},
        {GridColumn::TxTone, "254.1", "None", "254.1", 0x41, 0x25},
        {GridColumn::TxTone, "d023n", "None", "D023N", 0x23, 0x80},
        {GridColumn::TxTone, "D754I", "None", "D754I", 0x54, 0xC7},
        {GridColumn::TxTone, "无", "无", "无", 0xFF, 0xFF},
        {GridColumn::TxTone, "none", "无", "无", 0xFF, 0xFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ProgramData all = StateWithChannel2();
        const GridEdit edit = GridSetTone(all, 2, c.column, c.typed, c.noTone);
        EXPECT_EQ(edit.outcome, GridEditOutcome::Stored);
        EXPECT_EQ(edit.shownText, c.shown);
        EXPECT_TRUE(all.Modified);
        // The RX tone sits at record byte 8 and the TX tone at byte 10, each two bytes long.
        const int at = 48 + (c.column == GridColumn::RxTone ? 8 : 10);
        EXPECT_EQ(all.Image[at], c.lo);
        EXPECT_EQ(all.Image[at + 1], c.hi);
        // Removes the two tone bytes from both records, so every other byte of channel 2 must be
        // unchanged.
        Bytes rest = RecordBytes(all, 2), original = RecordBytes(StateWithChannel2(), 2);
        rest.erase(rest.begin() + (at - 48), rest.begin() + (at - 48) + 2);
        original.erase(original.begin() + (at - 48), original.begin() + (at - 48) + 2);
        EXPECT_EQ(rest, original);
    }
}

TEST(GridRules, FlagColumnsStoreTheItemIndex)
{
    // Index 0 and 1 of each list are the texts for bit value 0 and 1, so for the yes/no columns
    // "Nein" sets the column's bit.
    ChannelListTexts german;
    german.power = {"Niedrig", "Hoch"};
    german.bandwidth = {"Breit", "Schmal"};
    german.yesNo = {"Ja", "Nein"};
    const struct {
        GridColumn column;
        const char* text;  // through GridSetCell
        GridEditOutcome outcome;
        const char* shown;
        // Byte 12 of the record; each case sets one column's bit from 0x00. Matching ignores
        // letter case, the English words are accepted as well, and a digit such as "1" is refused.
        std::uint8_t flags;  // channel 2 starts at 0x00
    } cases[] = {
        {GridColumn::Power, "Hoch", GridEditOutcome::Stored, "Hoch", 0x08},
        {GridColumn::Bandwidth, "schmal", GridEditOutcome::Stored, "Schmal", 0x04},
        {GridColumn::ScanAdd, "NEIN", GridEditOutcome::Stored, "Nein", 0x10},
        {GridColumn::Compander, "Nein", GridEditOutcome::Stored, "Nein", 0x20},
        {GridColumn::Scrambler, "Nein", GridEditOutcome::Stored, "Nein", 0x40},
        {GridColumn::BusyLock, "Nein", GridEditOutcome::Stored, "Nein", 0x01},
        {GridColumn::BusyLock, "Ja", GridEditOutcome::Stored, "Ja", 0x00},
        {GridColumn::BusyLock, "no", GridEditOutcome::Stored, "Nein", 0x01},  // the built-in words too
        {GridColumn::ScanAdd, "1", GridEditOutcome::Refused, "Ja", 0x00},
        {GridColumn::Power, "2", GridEditOutcome::Refused, "Niedrig", 0x00},
        {GridColumn::Power, "Mittel", GridEditOutcome::Refused, "Niedrig", 0x00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ProgramData all = StateWithChannel2();
        const GridEdit edit = GridSetCell(all, 2, c.column, c.text, german);
        EXPECT_EQ(edit.outcome, c.outcome);
        EXPECT_EQ(edit.shownText, c.shown);
        EXPECT_EQ(all.Image[48 + 12], c.flags);
        EXPECT_EQ(all.Modified, edit.Changed());
        EXPECT_EQ(ChannelRow(all, 2, german).Fore(c.column), c.shown);
    }
}

TEST(GridRules, FlagIndexOutsideTheListIsRefused)
{
    ProgramData all = StateWithChannel2();
    // An index below 0 is refused, a non-flag column is ReadOnly, and neither changes a byte.
    EXPECT_EQ(GridSetFlag(all, 2, GridColumn::Power, -1).outcome, GridEditOutcome::Refused);
    EXPECT_EQ(GridSetFlag(all, 2, GridColumn::Rx, 1).outcome, GridEditOutcome::ReadOnly);
    EXPECT_EQ(all.Image, StateWithChannel2().Image);
    // Without lists the English texts apply, so index 1 of Bandwidth shows "Narrow" and sets 0x04.
    const GridEdit edit = GridSetFlag(all, 2, GridColumn::Bandwidth, 1);
    EXPECT_EQ(edit.shownText, "Narrow");
    EXPECT_EQ(all.Image[48 + 12], 0x04);
}

TEST(GridRules, RowTextsOfAPresentChannel)
{
    ProgramData all = StateWithChannel2();
    all.Image[48 + 12] = 0x7D;  // Busy Lock No, Narrow, High, the three options No
    const ChannelRowTexts row = ChannelRow(all, 2);
    const std::vector<std::string> fore(row.fore.begin() + 1, row.fore.end());
    const std::vector<std::string> back(row.back.begin() + 1, row.back.end());
    EXPECT_EQ(fore,
              (std::vector<std::string>{"2", "145.50000", "146.00000", "D023N", "67.0", "High", "Narrow",
                                        "No", "No", "No", "No"}));
    EXPECT_EQ(back, (std::vector<std::string>{"1", "", "", "", "", "1", "1", "1", "1", "1", "1"}));
}

TEST(GridRules, ColumnsMapToTheirFields)
{
    const std::pair<GridColumn, ChannelField> map[] = {
        {GridColumn::Rx, ChannelField::RxFrequency},      {GridColumn::Tx, ChannelField::TxFrequency},
        {GridColumn::RxTone, ChannelField::RxTone},       {GridColumn::TxTone, ChannelField::TxTone},
        {GridColumn::Power, ChannelField::Power},         {GridColumn::Bandwidth, ChannelField::Bandwidth},
        {GridColumn::ScanAdd, ChannelField::ScanAdd},     {GridColumn::Compander, ChannelField::Compander},
        {GridColumn::Scrambler, ChannelField::Scrambler}, {GridColumn::BusyLock, ChannelField::BusyLock},
    };
    for (const auto& [column, field] : map)
        EXPECT_EQ(GridColumnField(column), field);
    // The channel number column has no field to store into.
    EXPECT_EQ(GridColumnField(GridColumn::ChannelNo), std::nullopt);
}

}  // namespace
}  // namespace rk
