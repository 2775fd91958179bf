#pragma once
// The printed summary as pages of positioned texts and lines, made from the two print datasets.
// Everything a page shows is decided here; the front end only paints the items.
//
// Positions are millimetres from the top left corner of the printable area (the paper inside
// the margins). Font sizes are the report template's pixels, 96 to the inch.
//
// Bands of a page: the page header (37 mm: title, date, time, model, band and serial number
// lines) at the top of every page, the page footer (6 mm: the page number) at the bottom of
// every page, and between them the body: a group header (7 mm) wherever TypeID changes, each
// group starting on a page of its own, and one 7 mm row per LineRecords record, in dataset order.

#include <string>
#include <vector>

#include <string_view>

#include "core/common/local_time.h"
#include "core/state/print_datasets.h"

namespace rk {

// Letter, portrait, and the template's margins.
struct ReportPageSetup {
    double paperWidth = 215.9, paperHeight = 279.4;
    double marginLeft = 10, marginRight = 10, marginTop = 2, marginBottom = 10;

    double PrintableWidth() const { return paperWidth - marginLeft - marginRight; }
    double PrintableHeight() const { return paperHeight - marginTop - marginBottom; }
};

// The paper of the country whose two-letter code is given ("US", "CN"; "" when the locale names
// none): Letter where it is the usual paper (the United States, Canada, Mexico and their
// neighbours that follow them), A4 everywhere else. On A4 the side margins are 7 mm, so the
// report's 196 mm wide bands keep within the narrower sheet.
bool UsesLetterPaper(std::string_view countryCode);
ReportPageSetup PageSetupForCountry(std::string_view countryCode);

// Band heights in millimetres.
constexpr double PageHeaderHeight = 37;
constexpr double PageFooterHeight = 6;
constexpr double GroupHeaderHeight = 7;
constexpr double MasterRowHeight = 7;

enum class ReportFontFamily { SongTi, Arial };  // "宋体" with CJK fallbacks; Arial

struct ReportFont {
    ReportFontFamily family = ReportFontFamily::SongTi;
    double pixels = 13;  // 96 dpi pixels: 13 px = 9.75 pt
    bool bold = false;

    bool operator==(const ReportFont&) const = default;
};

enum class ReportHAlign { Left, Center, Right };
enum class ReportVAlign { Top, Center };

struct ReportText {
    double left = 0, top = 0, width = 0, height = 0;
    std::string text;
    ReportFont font;
    ReportHAlign hAlign = ReportHAlign::Left;
    ReportVAlign vAlign = ReportVAlign::Top;

    bool operator==(const ReportText&) const = default;
};

// A horizontal rule, one hairline thick.
struct ReportLine {
    double left = 0, top = 0, width = 0;

    bool operator==(const ReportLine&) const = default;
};

struct ReportPage {
    int number = 1;  // 1-based
    std::vector<ReportText> texts;
    std::vector<ReportLine> lines;

    bool operator==(const ReportPage&) const = default;
};

// "yyyy/mm/dd" and "hh:mm:ss" as the page header prints them.
std::string ReportDateText(const LocalDateTime& t);
std::string ReportTimeText(const LocalDateTime& t);

// The pages of the report made at time `now`. The header texts come from the first HeaderRecords
// record (empty when there is none). With no body rows the report is one page with its header
// and footer.
std::vector<ReportPage> LayoutReport(const PrintDatasets& data, const LocalDateTime& now,
                                     const ReportPageSetup& setup = {});

}  // namespace rk
