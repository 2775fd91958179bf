/*
 * Prints the chosen channels as a plain-text table, using the same texts the channel grid shows.
 * PrintChannelTable fetches every title and cell from TableChannelTexts in the run's language
 * file. It sizes each column to the widest display width among its title and cells. It then passes
 * every row, with those shared widths, to PrintRow, which pads all columns but the last.
 */
#include "cli/channel_table.h"

#include <algorithm>
#include <array>
#include <string>

#include "cli/terminal.h"
#include "core/print/report_rows.h"

namespace rk::cli {

namespace {

// Joins one row's cells into a line. Each cell except the last is followed by enough blanks to
// reach its column width plus a two-blank gap.
void PrintRow(std::FILE* out, const std::array<std::string, GridColumnCount>& cells,
              const std::array<std::size_t, GridColumnCount>& widths)
{
    std::string line;
    for (std::size_t c = 0; c < GridColumnCount; ++c) {
        line += cells[c];
        // widths[c] is never below this cell's DisplayWidth, because PrintChannelTable takes the
        // maximum over every cell, so the subtraction cannot wrap. For example, a column width of
        // 6 and a cell of width 4 give 4 blanks.
        if (c + 1 < GridColumnCount)
            line += std::string(widths[c] + 2 - DisplayWidth(cells[c]), ' ');
    }
    // Empty cells at the end of a row still leave the padding of the cells before them. Cutting
    // the trailing blanks makes every line end at its last visible text.
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    std::fprintf(out, "%s\n", line.c_str());
}

}  // namespace

void PrintChannelTable(std::FILE* out, const ProgramData& all, const std::vector<int>& channels)
{
    // The grid's headings and list texts in the run's language, as the report prints them.
    const IniFile languageFile = CurrentLanguageFile(all);
    const TableChannelTexts grid(all, &languageFile);
    std::vector<std::array<std::string, GridColumnCount>> rows;
    std::array<std::string, GridColumnCount> titles;
    std::array<std::size_t, GridColumnCount> widths{};
    for (std::size_t c = 0; c < GridColumnCount; ++c) {
        // Row 1 of the grid's texts holds the column titles, and grid columns count from 1, so
        // column index c reads column c + 1.
        titles[c] = grid.Text(static_cast<int>(c) + 1, 1);
        widths[c] = DisplayWidth(titles[c]);
    }
    for (int n : channels) {
        std::array<std::string, GridColumnCount> cells;
        for (std::size_t c = 0; c < GridColumnCount; ++c) {
            // Channel n is grid row n + 1 because row 1 holds the titles. For example, channel 3
            // reads row 4.
            cells[c] = grid.Text(static_cast<int>(c) + 1, n + 1);
            widths[c] = std::max(widths[c], DisplayWidth(cells[c]));
        }
        rows.push_back(cells);
    }
    PrintRow(out, titles, widths);
    for (const auto& cells : rows)
        PrintRow(out, cells, widths);
}

}  // namespace rk::cli
