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

}  // namespace rk
