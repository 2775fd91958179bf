/*
 * Tests LayoutReport, which turns print datasets into pages of positioned texts and rules,
 * measured in millimetres. The datasets are one header record plus body rows grouped by TypeID.
 * Report builds such datasets, and Find and BodyFirstColumn pick texts out of a page. The tests
 * check that the header block and page number repeat on every page, that each change of group
 * starts a page with a group header, and that an overflowing group continues without one. They
 * also check cell positions, date and time formats, and paper size by country.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/print/report_layout.h"

namespace rk {
namespace {

// A fixed moment makes the printed texts "2024/01/05" and "09:03:07".
const LocalDateTime When{2024, 1, 5, 9, 3, 7};

// A header record and the body rows of `functions` function settings and `channels` channels
// (the opening record plus six per channel, as the channel window adds them).
PrintDatasets Report(int functions, int channels)
{
    PrintDatasets d;
    // The first text is the title, and the other values are placed as field/value pairs in the
    // header block.
    d.HeaderRecords.push_back({"RK-5100", "Model Type", "RK-5100U", "Frequency[MHz]", "400 - 470MHz",
                               "Serial Number", "AB12", "", ""});
    for (int i = 1; i <= functions; ++i)
        d.LineRecords.push_back(
            {PrintGroupFunctions, "Function Setting", "F" + std::to_string(i), "v", "", ""});
    // A negative count leaves out the channel group entirely; 0 gives only its opening record.
    if (channels >= 0)
        d.LineRecords.push_back({PrintGroupChannels, "信道信息", "", "", "", ""});
    // Each channel adds six rows named C<n>.<k>, so the last row of channel 5 is "C5.5".
    for (int n = 1; n <= channels; ++n)
        for (int k = 0; k < 6; ++k)
            d.LineRecords.push_back({PrintGroupChannels, "信道信息",
                                     "C" + std::to_string(n) + "." + std::to_string(k), "a", "b", "c"});
    return d;
}

const ReportText* Find(const ReportPage& page, const std::string& text)
{
    // Returns the first matching text, or nullptr when none matches; callers that dereference the
    // result expect the text to be there.
    for (const ReportText& t : page.texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

// The body texts of a page (between the header and the footer band), top to bottom.
std::vector<std::string> BodyFirstColumn(const ReportPage& page)
{
    std::vector<std::string> texts;
    // Keeps texts between the page header and the footer band, which starts at 261.4 = 267.4 - 6.
    // Left 0 is a group header and left 5 is a row's first cell.
    for (const ReportText& t : page.texts)
        if (t.top >= PageHeaderHeight && t.top < 261.4 && (t.left == 0 || t.left == 5))
            texts.push_back(t.text);
    return texts;
}

TEST(ReportLayout, EveryPageHasTheHeaderAndItsNumberAtTheBottom)
{
    const std::vector<ReportPage> pages = LayoutReport(Report(15, 16), When);
    ASSERT_GE(pages.size(), 4u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        const ReportPage& p = pages[i];
        // Page numbers count from 1.
        EXPECT_EQ(p.number, static_cast<int>(i) + 1);

        const ReportText* title = Find(p, "RK-5100");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(*title,
                  (ReportText{0,
                              0,
                              195,
                              11,
                              "RK-5100",
                              {ReportFontFamily::SongTi, 19, true},
                              ReportHAlign::Center,
                              ReportVAlign::Center}));
        EXPECT_EQ(*Find(p, "2024/01/05"),
                  (ReportText{134, 11, 30, 5, "2024/01/05", {}, ReportHAlign::Right}));
        EXPECT_EQ(*Find(p, "09:03:07"), (ReportText{165, 11, 25, 5, "09:03:07", {}}));
        const ReportFont bold{ReportFontFamily::SongTi, 13, true};
        EXPECT_EQ(*Find(p, "Model Type"),
                  (ReportText{0, 18, 66, 5, "Model Type", bold, ReportHAlign::Right}));
        EXPECT_EQ(*Find(p, "RK-5100U"), (ReportText{67, 18, 113, 5, "RK-5100U", bold}));
        EXPECT_EQ(Find(p, "Frequency[MHz]")->top, 23);
        EXPECT_EQ(Find(p, "400 - 470MHz")->top, 23);
        EXPECT_EQ(Find(p, "Serial Number")->top, 28);
        EXPECT_EQ(Find(p, "AB12")->left, 67);
        // Two rules: one under the title at 16 mm, 195 wide, and one under the header block at 36
        // mm, 196 wide.
        EXPECT_EQ(p.lines, (std::vector<ReportLine>{{0, 16, 195}, {0, 36, 196}}));

        // Footer band at the bottom of the 267.4 mm printable height.
        const ReportText* number = Find(p, std::to_string(i + 1));
        ASSERT_NE(number, nullptr);
        // The footer's top is 267.4 - 6 + 1 = 262.4 mm, with the number centred in a 20 mm box at
        // left 80.
        EXPECT_EQ(*number,
                  (ReportText{80,
                              267.4 - 6 + 1,
                              20,
                              5,
                              std::to_string(i + 1),
                              {ReportFontFamily::Arial, 13, true},
                              ReportHAlign::Center}));
    }
}

TEST(ReportLayout, FunctionSettingsOnOnePageAndChannelsFromTheNext)
{
    // Five channels are 31 rows: with their group header they fill the body exactly.
    const std::vector<ReportPage> pages = LayoutReport(Report(15, 5), When);
    // Page one holds the group header plus F1 to F15, which is 16 entries. The channel group does
    // not share that page.
    ASSERT_EQ(pages.size(), 2u);

    std::vector<std::string> first = BodyFirstColumn(pages[0]);
    ASSERT_EQ(first.size(), 16u);
    EXPECT_EQ(first.front(), "Function Setting");
    EXPECT_EQ(first[1], "F1");
    EXPECT_EQ(first.back(), "F15");

    std::vector<std::string> second = BodyFirstColumn(pages[1]);
    ASSERT_EQ(second.size(), 1u + 31u);
    EXPECT_EQ(second[0], "信道信息");
    EXPECT_EQ(second[1], "");  // the channel block's opening record
    EXPECT_EQ(second.back(), "C5.5");
    const ReportText* group = Find(pages[1], "信道信息");
    // The group header sits at 38 mm, 2 mm under the second rule, in a 51 mm box.
    EXPECT_EQ(*group, (ReportText{0, 38, 51, 5, "信道信息", {ReportFontFamily::SongTi, 13, true}}));
}

TEST(ReportLayout, MasterRowCellsAtTheirColumns)
{
    // One function row and no channel group, so only one body row exists.
    const std::vector<ReportPage> pages = LayoutReport(Report(1, -1), When);
    ASSERT_EQ(pages.size(), 1u);
    const double top = PageHeaderHeight + GroupHeaderHeight;
    const ReportFont plain{};
    // Row cells are 7 mm high, against 5 mm for header texts. The A value is printed with two
    // leading spaces, so "v" becomes "  v".
    const auto cell = [&](double left, double width, const char* text) {
        return ReportText{left, top, width, 7, text, plain, ReportHAlign::Left, ReportVAlign::Center};
    };
    EXPECT_EQ(*Find(pages[0], "F1"), cell(5, 44, "F1"));
    EXPECT_EQ(*Find(pages[0], "  v"), cell(49, 43, "  v"));
    // Empty B cells are items too, so every row has its four cells.
    int cellsOfRow = 0;
    // Counts every text on the single row's top.
    for (const ReportText& t : pages[0].texts)
        cellsOfRow += t.top == top;
    EXPECT_EQ(cellsOfRow, 4);
}

TEST(ReportLayout, LongGroupContinuesOnFollowingPagesWithoutAnotherHeader)
{
    // Sixteen channels: 97 rows after the page of function settings.
    const std::vector<ReportPage> pages = LayoutReport(Report(15, 16), When);
    // A full body holds 32 entries. Page two has the group header and 31 rows, pages three and
    // four have 32 rows each with no header, and page five has the last 2.
    ASSERT_EQ(pages.size(), 5u);  // 31 + 32 + 32 + 2 rows
    EXPECT_EQ(BodyFirstColumn(pages[1]).size(), 32u);
    const std::vector<std::string> third = BodyFirstColumn(pages[2]);
    ASSERT_EQ(third.size(), 32u);
    // Page two ended with the opening record and channels 1 to 5, so page three opens at C6.0.
    EXPECT_EQ(third.front(), "C6.0");
    EXPECT_EQ(BodyFirstColumn(pages[4]), (std::vector<std::string>{"C16.4", "C16.5"}));
    // No text reaches below the 267.4 mm printable height; the 1e-9 allows for floating-point
    // rounding.
    for (const ReportPage& p : pages)
        for (const ReportText& t : p.texts)
            EXPECT_LE(t.top + t.height, 267.4 + 1e-9) << t.text;
}

TEST(ReportLayout, EveryChangeOfGroupStartsAPage)
{
    PrintDatasets d = Report(2, 0);
    // This row has the same TypeID as the function rows but follows the channel group. It still
    // starts a third page with its own header, so a page starts at each change of group and not
    // once per TypeID.
    d.LineRecords.push_back({PrintGroupFunctions, "Again", "G", "", "", ""});
    const std::vector<ReportPage> pages = LayoutReport(d, When);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(BodyFirstColumn(pages[2]), (std::vector<std::string>{"Again", "G"}));
}

TEST(ReportLayout, NoBodyRowsGiveOnePageWithHeaderAndFooter)
{
    PrintDatasets d;
    const std::vector<ReportPage> pages = LayoutReport(d, When);
    ASSERT_EQ(pages.size(), 1u);
    // With no rows, the header rules and the page number "1" are still drawn.
    EXPECT_EQ(pages[0].lines.size(), 2u);
    EXPECT_NE(Find(pages[0], "1"), nullptr);
    EXPECT_TRUE(BodyFirstColumn(pages[0]).empty());
}

TEST(ReportLayout, DateAndTimeTexts)
{
    EXPECT_EQ(ReportDateText({2024, 12, 31, 23, 59, 59}), "2024/12/31");
    EXPECT_EQ(ReportTimeText({2024, 12, 31, 23, 59, 59}), "23:59:59");
    // The year is padded to four digits, and month and day to two.
    EXPECT_EQ(ReportDateText({999, 1, 2, 0, 0, 0}), "0999/01/02");
    EXPECT_EQ(ReportTimeText({2024, 1, 2, 0, 4, 5}), "00:04:05");
}

// Letter where the country uses it, A4 everywhere else (a locale that names no country too),
// with the report's bands inside the margins of either sheet.
TEST(ReportPaper, LetterWhereTheCountryUsesItA4Elsewhere)
{
    const struct {
        const char* country;
        double width, height;
    } cases[] = {{"US", 215.9, 279.4}, {"CA", 215.9, 279.4}, {"MX", 215.9, 279.4}, {"CN", 210, 297},
                 {"DE", 210, 297},     {"GB", 210, 297},     {"", 210, 297},       {"us", 210, 297}};
    for (const auto& c : cases) {
        // The country match is case-sensitive: "us" and the empty string both give A4.
        const ReportPageSetup setup = PageSetupForCountry(c.country);
        EXPECT_EQ(setup.paperWidth, c.width) << c.country;
        EXPECT_EQ(setup.paperHeight, c.height) << c.country;
        EXPECT_GE(setup.PrintableWidth(), 195.9) << c.country;  // as wide as the template
    }
}

}  // namespace
}  // namespace rk
