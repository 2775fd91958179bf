#include "core/channels/grid_layout.h"

#include "core/channels/channel_record.h"

namespace rk {

std::optional<int> ChannelOfRow(int row)
{
    const int n = row - 1;
    return ChannelRecord::ValidNumber(n) ? std::optional<int>(n) : std::nullopt;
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
    const int i = static_cast<int>(column) - 1;
    if (i < 0 || i >= GridColumnCount)
        return {};
    return TranslatedIn(languageFile, "BColText." + std::to_string(i),
                        ChannelColumnTitles[static_cast<std::size_t>(i)]);
}

ChannelListTexts ChannelListTextsOf(const IniFile* languageFile)
{
    ChannelListTexts lists;
    lists.noTone = TranslatedIn(languageFile, "lNone.Caption", lists.noTone);
    for (const GridChoiceBox& box : GridChoiceBoxes) {
        if (box.Tone())
            continue;
        std::array<std::string, 2>& items = lists.*box.items;
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i] = TranslatedIn(languageFile, std::string(box.name) + "." + std::to_string(i), items[i]);
    }
    return lists;
}

}  // namespace rk
