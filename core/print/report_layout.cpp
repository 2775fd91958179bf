/*
 * Lays out the report with PageBuilder, which owns the pages and a running body position y_.
 * LayoutReport starts the first page. For each line record it adds a group header when TypeID
 * changes, then a row, and opens a new page whenever the next item would cross the body bottom.
 * StartPage draws the page header and footer at once, so every page carries them however it ends.
 */
#include "core/print/report_layout.h"

#include <cstdio>

namespace rk {

namespace {

constexpr ReportFont Plain{ReportFontFamily::SongTi, 13, false};
constexpr ReportFont Bold{ReportFontFamily::SongTi, 13, true};
constexpr ReportFont TitleFont{ReportFontFamily::SongTi, 19, true};
constexpr ReportFont PageNumberFont{ReportFontFamily::Arial, 13, true};

class PageBuilder {
public:
    // bodyBottom_ is where the footer starts. On default Letter it is 279.4 - 2 - 10 - 6 = 261.4
    // mm, which leaves 224.4 mm below the 37 mm header: room for 32 rows of 7 mm.
    PageBuilder(const PrintDatasets& data, const LocalDateTime& now, const ReportPageSetup& setup)
        : header_(data.HeaderRecords.empty() ? PrintHeaderRecord{} : data.HeaderRecords.front()),
          date_(ReportDateText(now)),
          time_(ReportTimeText(now)),
          bodyBottom_(setup.PrintableHeight() - PageFooterHeight)
    {}

    void StartPage()
    {
        ReportPage page;
        // Page numbers count from 1, in the order pages are started.
        page.number = static_cast<int>(pages_.size()) + 1;
        pages_.push_back(std::move(page));
        AddPageHeader();
        AddPageFooter();
        y_ = PageHeaderHeight;
    }

    bool BodyEmpty() const { return y_ == PageHeaderHeight; }
    // The small tolerance keeps a row that ends exactly on the bottom from being pushed to the
    // next page by rounding.
    bool Fits(double height) const { return y_ + height <= bodyBottom_ + 1e-9; }

    void AddGroupHeader(const PrintLineRecord& r)
    {
        Text(0, y_ + 1, 51, 5, r.TypeName, Bold);
        y_ += GroupHeaderHeight;
    }

    void AddRow(const PrintLineRecord& r)
    {
        const double h = MasterRowHeight;
        Text(5, y_, 44, h, r.AField, Plain, ReportHAlign::Left, ReportVAlign::Center);
        Text(49, y_, 43, h, "  " + r.AValue, Plain, ReportHAlign::Left, ReportVAlign::Center);
        Text(94, y_, 48, h, r.BField, Plain, ReportHAlign::Left, ReportVAlign::Center);
        Text(143, y_, 52, h, r.BValue, Plain, ReportHAlign::Left, ReportVAlign::Center);
        y_ += h;
    }

    // Moves the pages out; LayoutReport calls it once, at the end.
    std::vector<ReportPage> Take() { return std::move(pages_); }

private:
    void Text(double left, double top, double width, double height, std::string text, ReportFont font,
              ReportHAlign h = ReportHAlign::Left, ReportVAlign v = ReportVAlign::Top)
    {
        pages_.back().texts.push_back(ReportText{left, top, width, height, std::move(text), font, h, v});
    }

    void Line(double top, double width) { pages_.back().lines.push_back(ReportLine{0, top, width}); }

    void AddPageHeader()
    {
        Text(0, 0, 195, 11, header_.Title, TitleFont, ReportHAlign::Center, ReportVAlign::Center);
        Text(134, 11, 30, 5, date_, Plain, ReportHAlign::Right);
        Text(165, 11, 25, 5, time_, Plain);
        Line(16, 195);
        const std::string* fields[][2] = {{&header_.AField, &header_.AValue},
                                          {&header_.BField, &header_.BValue},
                                          {&header_.CField, &header_.CValue}};
        // Three label/value lines sit at 18, 23 and 28 mm between the rules at 16 and 36 mm, with
        // each label right-aligned against its value.
        double top = 18;
        for (const auto& f : fields) {
            Text(0, top, 66, 5, *f[0], Bold, ReportHAlign::Right);
            Text(67, top, 113, 5, *f[1], Bold);
            top += 5;
        }
        Line(36, 196);
    }

    void AddPageFooter()
    {
        const double top = bodyBottom_;
        // The page number sits 1 mm below the body bottom, inside the 6 mm footer.
        Text(80, top + 1, 20, 5, std::to_string(pages_.back().number), PageNumberFont, ReportHAlign::Center);
    }

    PrintHeaderRecord header_;
    std::string date_, time_;
    double bodyBottom_;
    double y_ = 0;
    std::vector<ReportPage> pages_;
};

}  // namespace

std::string ReportDateText(const LocalDateTime& t)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", t.year, t.month, t.day);
    return buf;
}

std::string ReportTimeText(const LocalDateTime& t)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return buf;
}

std::vector<ReportPage> LayoutReport(const PrintDatasets& data, const LocalDateTime& now,
                                     const ReportPageSetup& setup)
{
    PageBuilder b(data, now, setup);
    b.StartPage();
    const PrintLineRecord* previous = nullptr;
    for (const PrintLineRecord& r : data.LineRecords) {
        if (!previous || r.TypeID != previous->TypeID) {
            // Each group on pages of its own; its header never ends a page without a row.
            if (!b.BodyEmpty() || !b.Fits(GroupHeaderHeight + MasterRowHeight))
                b.StartPage();
            b.AddGroupHeader(r);
        }
        // Rows of a long group continue on new pages, each with the page header again but no group
        // header.
        if (!b.Fits(MasterRowHeight))
            b.StartPage();
        b.AddRow(r);
        previous = &r;
    }
    return b.Take();
}

bool UsesLetterPaper(std::string_view countryCode)
{
    // Any code not listed, an empty one included, gets A4.
    constexpr std::string_view letterCountries[] = {"US", "CA", "MX", "PR", "PH", "CL", "CO", "VE",
                                                    "CR", "DO", "GT", "PA", "SV", "NI", "BZ"};
    for (std::string_view c : letterCountries)
        if (c == countryCode)
            return true;
    return false;
}

ReportPageSetup PageSetupForCountry(std::string_view countryCode)
{
    ReportPageSetup setup;
    if (UsesLetterPaper(countryCode))
        return setup;
    // A4 printable width is 210 - 7 - 7 = 196 mm; Letter's default margins give 215.9 - 20 = 195.9
    // mm.
    setup.paperWidth = 210;
    setup.paperHeight = 297;
    setup.marginLeft = setup.marginRight = 7;
    return setup;
}

}  // namespace rk
