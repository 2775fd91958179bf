/*
 * Checks the text layer between stored tones and the grid. ShownToneText and ToneOfShownText swap
 * the empty stored tone with the no-tone word and pass every other text through unchanged.
 * GridSetTone clears a tone for the no-tone word in any case and with blanks. TxTextAfterRx picks
 * the TX text once RX is known. The remaining checks cover the mapping between rows and channels
 * and the choice box of each grid column.
 */
#include "core/channels/tone_text.h"

#include <gtest/gtest.h>

#include "core/channels/channel_grid_rules.h"
#include "core/channels/frequency_entry.h"
#include "core/channels/grid_layout.h"
#include "tests/core/channels/channel_fixtures.h"

namespace rk {
namespace {

// What the program itself shows is taken as it stands: a code the lists lack, read from a
// radio, goes back into the record unchanged.
TEST(ToneText, ShownTextAndStoredToneAreEachOthersInverse)
{
    const struct {
        const char* tone;
        const char* shown;
    } cases[] = {{"", "None"}, {"67.0", "67.0"}, {"D280N", "D280N"}, {"25.0", "25.0"}, {"D023n", "D023n"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ShownToneText(c.tone), c.shown) << c.tone;
        EXPECT_EQ(ToneOfShownText(c.shown), c.tone) << c.shown;
    }
    // The second argument replaces "None" as the no-tone word, as another language uses.
    EXPECT_EQ(ShownToneText("", "无"), "无");
    EXPECT_EQ(ToneOfShownText("无", "无"), "");
}

// The no-tone word in any case clears a grid tone, as it does in the command-line program.
TEST(ToneText, GridTakesTheNoToneWordInAnyCase)
{
    for (const char* typed : {"none", "NONE", " None "}) {
        ProgramData all = test::UhfState();
        // The RX frequency is set first so channel 1 exists. The tone is then set to 67.0 so that
        // clearing it shows.
        ASSERT_TRUE(GridSetFrequency(all, 1, GridColumn::Rx, "446.00625").Changed());
        ASSERT_TRUE(GridSetTone(all, 1, GridColumn::RxTone, "67.0").Changed());
        const GridEdit edit = GridSetTone(all, 1, GridColumn::RxTone, typed);
        EXPECT_EQ(edit.shownText, "None") << typed;
        // Both bytes of the tone word become FF, the word for no tone.
        EXPECT_EQ(all.Image[ChannelRecord::Offset(1) + ChannelRecord::RxTone], 0xFF) << typed;
        EXPECT_EQ(all.Image[ChannelRecord::Offset(1) + ChannelRecord::RxTone + 1], 0xFF) << typed;
    }
}

TEST(TxTextAfterRx, TxStartsEqualToRxAndAnExistingTxStays)
{
    EXPECT_EQ(TxTextAfterRx("446.00625", ""), "446.00625");
    // A TX text that is empty or only blanks takes the RX text; any other TX text is kept.
    EXPECT_EQ(TxTextAfterRx("446.00625", "  "), "446.00625");
    EXPECT_EQ(TxTextAfterRx("446.00625", "440.00000"), "440.00000");
}

TEST(GridLayout, RowsShowChannelsOneToSixteen)
{
    const struct {
        int row;
        std::optional<int> channel;
    } cases[] = {{0, std::nullopt}, {1, std::nullopt}, {2, 1}, {17, 16}, {18, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(ChannelOfRow(c.row), c.channel) << c.row;
    for (int n = 1; n <= ChannelRecord::Count; ++n)
        EXPECT_EQ(ChannelOfRow(RowOfChannel(n)), n);
    EXPECT_EQ(RowOfChannel(1), FirstChannelRow);
}

TEST(GridLayout, EachChoiceColumnHasItsBox)
{
    const struct {
        GridColumn column;
        const char* box;  // "" = no box
    } cases[] = {
        {GridColumn::ChannelNo, ""},
        {GridColumn::Rx, ""},
        {GridColumn::Tx, ""},
        {GridColumn::RxTone, "cbQT"},
        {GridColumn::TxTone, "cbDQT"},
        {GridColumn::Power, "cbfsgl"},
        {GridColumn::Bandwidth, "cbkz"},
        {GridColumn::ScanAdd, "cbHave"},
        {GridColumn::Compander, "cbHave"},
        {GridColumn::Scrambler, "cbHave"},
        {GridColumn::BusyLock, "cbHave"},
    };
    // A default ChannelListTexts holds the built-in list texts.
    const ChannelListTexts lists;
    for (const auto& c : cases) {
        const std::optional<std::size_t> box = ChoiceBoxOf(c.column);
        EXPECT_EQ(box ? GridChoiceBoxes[*box].name : "", c.box) << static_cast<int>(c.column);
        // Only columns with a non-tone box have a flag item list; tone, frequency and number
        // columns get nullptr.
        const bool list = box && !GridChoiceBoxes[*box].Tone();
        EXPECT_EQ(FlagColumnItems(lists, c.column) != nullptr, list) << static_cast<int>(c.column);
    }
    // FlagColumnItems points into the lists it is given: Power gets the power list, and the yes/no
    // columns share the yesNo list.
    EXPECT_EQ(*FlagColumnItems(lists, GridColumn::Power), lists.power);
    EXPECT_EQ(*FlagColumnItems(lists, GridColumn::BusyLock), lists.yesNo);
}

}  // namespace
}  // namespace rk
