/*
 * Checks the tone code items and the helpers around them. ToneCodeItems gives 133 hyphen-joined
 * texts: CTCSS items come first, DCS items start at index 45, and empty padding items follow each
 * part. SplitCodeItem cuts an item into its parts, and CtcssItemIndex and DcsItemIndex turn a grid
 * group and row into an item index. The items together must offer every tone that ToneChoices
 * lists, so a picker built from them covers the tone boxes.
 */
#include "core/channels/tone_code_table.h"

#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/channels/tone.h"

namespace rk {
namespace {

TEST(ToneCodeTable, HoldsTheCtcssAndDcsPartsWithTheirPadding)
{
    const std::vector<std::string>& items = ToneCodeItems();
    // By these positions, 42 CTCSS items (0 to 41), 3 padding items, 85 DCS items (45 to 129) and
    // 3 more padding items make 133.
    ASSERT_EQ(items.size(), 133u);
    EXPECT_EQ(items[0], "01-67.0-XZ");
    EXPECT_EQ(items[33], "22-206.5-8Z");
    EXPECT_EQ(items[41], "2A-254.1-0Z");
    EXPECT_EQ(items[45], "1-D023");
    EXPECT_EQ(items[45 + 34], "35-D245");
    EXPECT_EQ(items[45 + 63], "64-D525");
    EXPECT_EQ(items[129], "85-D754");
    for (int i : {42, 43, 44, 130, 131, 132})
        EXPECT_EQ(items[i], "") << i;
}

TEST(ToneCodeTable, OffersEveryToneOfTheToneBoxes)
{
    std::set<std::string> picker;
    for (const std::string& item : ToneCodeItems()) {
        const CodeItemParts p = SplitCodeItem(item);
        // Padding items have no middle part and offer no tone.
        if (p.middle.empty())
            continue;
        // DCS items carry no polarity, so each one offers both its normal (N) and its inverted (I)
        // form.
        if (p.middle[0] == 'D') {
            picker.insert(p.middle + "N");
            picker.insert(p.middle + "I");
        } else {
            picker.insert(p.middle);
        }
    }
    // "D145I" stands in the boxes' inverted list where 245 belongs; 145 is no DCS code.
    for (std::size_t i = 1; i < ToneChoices().size(); ++i) {
        // Index 0 of ToneChoices is the no-tone entry, which no item stands for.
        if (ToneChoices()[i] != "D145I") {
            EXPECT_TRUE(picker.count(ToneChoices()[i])) << ToneChoices()[i];
        }
    }
    // ... and those the boxes lack.
    for (const char* extra : {"206.5", "229.1", "254.1", "D525N", "D645I", "D245I", "D351I"})
        EXPECT_TRUE(picker.count(extra)) << extra;
}

TEST(SplitCodeItem, CutsAtTheHyphens)
{
    const struct {
        const char* item;
        const char* first;
        const char* middle;
        const char* last;
    } cases[] = {
        {"01-67.0-XZ", "01", "67.0", "XZ"},
        {"1-D023", "1", "D023", "D023"},
        {"", "", "", ""},
        {"abc", "abc", "", ""},
        {"a-b-c-d", "a", "b", "c-d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // DCS items have only two parts, so the last part repeats the middle. A text with no
        // hyphen is all first part, and only the first two hyphens cut, which leaves "c-d" whole.
        const CodeItemParts p = SplitCodeItem(c.item);
        EXPECT_EQ(p.first, c.first);
        EXPECT_EQ(p.middle, c.middle);
        EXPECT_EQ(p.last, c.last);
    }
}

TEST(ToneCodeTable, GridCellsMapToItems)
{
    // CTCSS groups have nine rows each, so the index is (group - 1) * 9 + (row - 1). Group 5, row
    // 6 gives 36 + 5 = 41, and group 5, row 9 gives the last padding item, 44.
    EXPECT_EQ(CtcssItemIndex(1, 1), 0);
    EXPECT_EQ(CtcssItemIndex(5, 6), 41);  // 254.1
    EXPECT_EQ(CtcssItemIndex(5, 9), 44);  // last padding item
    // DCS groups have eleven rows after the 45 CTCSS-part items, so the index is 45 + (group - 1)
    // * 11 + (row - 1). Group 4, row 2 gives 45 + 33 + 1 = 79.
    EXPECT_EQ(DcsItemIndex(1, 1), 45);
    EXPECT_EQ(DcsItemIndex(4, 2), 45 + 34);  // number 35
    EXPECT_EQ(DcsItemIndex(8, 11), 132);
    // A group or row outside its grid yields -1 rather than an index.
    for (auto [g, r] : {std::pair{0, 1}, {6, 1}, {1, 0}, {1, 10}})
        EXPECT_EQ(CtcssItemIndex(g, r), -1);
    for (auto [g, r] : {std::pair{0, 1}, {9, 1}, {1, 0}, {1, 12}})
        EXPECT_EQ(DcsItemIndex(g, r), -1);
}

}  // namespace
}  // namespace rk
