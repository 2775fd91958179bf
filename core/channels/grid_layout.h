#pragma once
// The channel grid's shape: its columns, which row shows which channel, and the choice boxes
// laid over the cells of the choice columns with the texts of their lists. The grid window,
// the print rows and the command-line program all read the grid through these names.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/channels/channel_record.h"
#include "core/channels/channel_texts.h"
#include "core/channels/tone.h"
#include "core/common/ini_file.h"

namespace rk {

// Grid columns (1-based as in the grid; column 1 holds the channel number).
enum class GridColumn : int {
    ChannelNo = 1,
    Rx = 2,
    Tx = 3,
    RxTone = 4,  // "QT/DQT Dec"
    TxTone = 5,  // "QT/DQT Enc"
    Power = 6,
    Bandwidth = 7,
    ScanAdd = 8,
    Compander = 9,
    Scrambler = 10,
    BusyLock = 11,
};
inline constexpr int GridColumnCount = 11;

// Grid rows: row 1 holds the column headings, row n + 1 shows channel n.
inline constexpr int FirstChannelRow = 2;
constexpr int RowOfChannel(int n)
{
    return n + 1;
}
// The channel (1 .. 16) a grid row shows; empty for the heading row and rows beyond channel 16.
std::optional<int> ChannelOfRow(int row);

// The field each column from RX on stores, in the order the grid stores a new channel.
struct StoredColumn {
    GridColumn column;
    ChannelField field;
};
inline constexpr std::array<StoredColumn, 10> StoredGridColumns = {{
    {GridColumn::Rx, ChannelField::RxFrequency},
    {GridColumn::Tx, ChannelField::TxFrequency},
    {GridColumn::RxTone, ChannelField::RxTone},
    {GridColumn::TxTone, ChannelField::TxTone},
    {GridColumn::Power, ChannelField::Power},
    {GridColumn::Bandwidth, ChannelField::Bandwidth},
    {GridColumn::ScanAdd, ChannelField::ScanAdd},
    {GridColumn::Compander, ChannelField::Compander},
    {GridColumn::Scrambler, ChannelField::Scrambler},
    {GridColumn::BusyLock, ChannelField::BusyLock},
}};
// The field a column stores; empty for ChannelNo and numbers outside 1 .. 11.
std::optional<ChannelField> GridColumnField(GridColumn column);
// The column that shows a field; empty for UnusedBit and Whisper.
std::optional<GridColumn> GridColumnOf(ChannelField field);

// A choice box of the grid: laid over a cell of its columns while that row's channel exists.
// A tone box holds ToneChoices with free typing (only item 0, the no-tone text, is translated);
// a list box holds two items whose index is the flag bit.
struct GridChoiceBox {
    std::string_view name;  // the box's object name, also the key of its items in language files
    GridColumn first;       // the columns whose cells it edits, first .. last
    GridColumn last;
    std::array<std::string, 2> ChannelListTexts::*items;  // a list box's items; null for a tone box

    bool Tone() const { return items == nullptr; }
    bool Edits(GridColumn c) const
    {
        return static_cast<int>(c) >= static_cast<int>(first) &&
            static_cast<int>(c) <= static_cast<int>(last);
    }
};
inline constexpr std::array<GridChoiceBox, 5> GridChoiceBoxes = {{
    {"cbQT", GridColumn::RxTone, GridColumn::RxTone, nullptr},
    {"cbDQT", GridColumn::TxTone, GridColumn::TxTone, nullptr},
    {"cbfsgl", GridColumn::Power, GridColumn::Power, &ChannelListTexts::power},
    {"cbkz", GridColumn::Bandwidth, GridColumn::Bandwidth, &ChannelListTexts::bandwidth},
    {"cbHave", GridColumn::ScanAdd, GridColumn::BusyLock, &ChannelListTexts::yesNo},
}};

// The position in GridChoiceBoxes of the box that edits a column; empty for the other columns.
std::optional<std::size_t> ChoiceBoxOf(GridColumn column);

// The two list items of a flag column (Power .. BusyLock); nullptr for other columns.
const std::array<std::string, 2>* FlagColumnItems(const ChannelListTexts& lists, GridColumn column);

// The language file's section that holds the grid's headings and choice-list texts.
inline constexpr std::string_view ChannelFormName = "fChInfo";

// Built-in column headings of the grid, column 1 first (language file: BColText.0 ..).
inline constexpr std::array<std::string_view, GridColumnCount> ChannelColumnTitles{
    "Channel No.", "RX Frequency", "TX Frequency", "QT/DQT Dec", "QT/DQT Enc", "TX Power",
    "W/N",         "Scan Add",     "Compander",    "Scrambler",  "Busy Lock",
};

// The heading of a grid column as the grid shows it, in the language of `languageFile`
// (built-in without one); nothing for a column the grid does not have.
std::string ChannelColumnTitle(GridColumn column, const IniFile* languageFile);

}  // namespace rk
