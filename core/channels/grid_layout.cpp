/*
 * Answers questions about the grid from the header's constant tables: rows to channels, columns to
 * stored fields and choice boxes, and headings through the language file. Lookups scan those small
 * tables in order, so the first matching entry wins.
 */
#include "core/channels/grid_layout.h"

#include "core/channels/channel_record.h"

namespace rk {

std::optional<int> ChannelOfRow(int row)
{
    // Row 2 gives channel 1; whether n is a channel is left to ChannelRecord::ValidNumber.
    const int n = row - 1;
    return ChannelRecord::ValidNumber(n) ? std::optional<int>(n) : std::nullopt;
}

std::optional<ChannelField> GridColumnField(GridColumn column)
{
    for (const StoredColumn& c : StoredGridColumns)
        if (c.column == column)
            return c.field;
    return std::nullopt;
}

std::optional<GridColumn> GridColumnOf(ChannelField field)
{
    for (const StoredColumn& c : StoredGridColumns)
        if (c.field == field)
            return c.column;
    return std::nullopt;
}

std::optional<std::size_t> ChoiceBoxOf(GridColumn column)
{
    for (std::size_t i = 0; i < GridChoiceBoxes.size(); ++i)
        if (GridChoiceBoxes[i].Edits(column))
            return i;
    return std::nullopt;
}

const std::array<std::string, 2>* FlagColumnItems(const ChannelListTexts& lists, GridColumn column)
{
    const std::optional<std::size_t> box = ChoiceBoxOf(column);
    // Tone boxes have no items pointer. ScanAdd to BusyLock share the cbHave box and so its yes/no
    // pair; the result points into `lists`.
    if (!box || GridChoiceBoxes[*box].Tone())
        return nullptr;
    return &(lists.*GridChoiceBoxes[*box].items);
}

namespace {

std::string TranslatedIn(const IniFile* file, std::string_view key, std::string_view text)
{
    return file ? file->ReadString(ChannelFormName, key, text) : std::string(text);
}

}  // namespace

std::string ChannelColumnTitle(GridColumn column, const IniFile* languageFile)
{
    // Rx gives the key BColText.1; values outside 1 .. 11 give no heading.
    const int i = static_cast<int>(column) - 1;
    if (i < 0 || i >= GridColumnCount)
        return {};
    return TranslatedIn(languageFile, "BColText." + std::to_string(i),
                        ChannelColumnTitles[static_cast<std::size_t>(i)]);
}

}  // namespace rk
