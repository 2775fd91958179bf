#include "cli/channel_table.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/channels/channel_grid_rules.h"

namespace rk::cli {

namespace {

// Titles of grid columns 1 .. 11.
constexpr std::array<const char*, GridColumnCount> ColumnTitles = {
    "Channel No.", "RX Frequency", "TX Frequency", "QT/DQT Dec", "QT/DQT Enc", "TX Power",
    "W/N",         "Scan Add",     "Compander",    "Scrambler",  "Busy Lock",
};

void PrintRow(std::FILE* out, const std::array<std::string, GridColumnCount>& cells,
              const std::array<std::size_t, GridColumnCount>& widths)
{
    std::string line;
    for (int c = 0; c < GridColumnCount; ++c) {
        std::string cell = cells[c];
        if (c + 1 < GridColumnCount)
            cell.resize(std::max(cell.size(), widths[c] + 2), ' ');
        line += cell;
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    std::fprintf(out, "%s\n", line.c_str());
}

}  // namespace

void PrintChannelTable(std::FILE* out, const TALL& all, const std::vector<int>& channels)
{
    std::vector<std::array<std::string, GridColumnCount>> rows;
    std::array<std::string, GridColumnCount> titles;
    std::array<std::size_t, GridColumnCount> widths{};
    for (int c = 0; c < GridColumnCount; ++c) {
        titles[c] = ColumnTitles[c];
        widths[c] = titles[c].size();
    }
    for (int n : channels) {
        const ChannelRowTexts row = ChannelRow(all, n);
        std::array<std::string, GridColumnCount> cells;
        for (int c = 0; c < GridColumnCount; ++c) {
            cells[c] = row.fore[c + 1];
            widths[c] = std::max(widths[c], cells[c].size());
        }
        rows.push_back(cells);
    }
    PrintRow(out, titles, widths);
    for (const auto& cells : rows)
        PrintRow(out, cells, widths);
}

}  // namespace rk::cli
