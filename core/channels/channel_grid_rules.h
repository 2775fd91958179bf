#pragma once
// The channel grid's storing rules without the grid: what a value typed or chosen in a cell
// does to the image, which boxes it raises and what the cell shows afterwards. The grid
// window keeps its own cells for display and asks these routines for every byte decision;
// the command-line program edits channels through the same routines.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/channels/channel_record.h"
#include "core/channels/channel_store.h"
#include "core/channels/grid_layout.h"
#include "core/lang/messages.h"
#include "core/lang/notice.h"
#include "core/state/program_data.h"

namespace rk {

// The texts of one grid row, as the grid shows channel n (1 .. 16). Indexed by column number
// 1 .. 11 (index 0 is unused). Column 1: fore = the channel number, back = "1" while the
// channel exists. Columns 2, 3: "0.00000" or "" (no TX). Columns 4, 5: tone text or the
// no-tone text. Columns 6 .. 11: back = the bit "0"/"1", fore = that list item. An empty
// channel has "" everywhere but column 1's fore text.
struct ChannelRowTexts {
    bool present = false;
    std::array<std::string, GridColumnCount + 1> fore;
    std::array<std::string, GridColumnCount + 1> back;

    const std::string& Fore(GridColumn c) const { return fore[static_cast<int>(c)]; }
    const std::string& Back(GridColumn c) const { return back[static_cast<int>(c)]; }
};
ChannelRowTexts ChannelRow(const ProgramData& all, int n, const ChannelListTexts& lists = {});

// Refused also when the text cannot be read exactly; ReadOnly also for column 1.
using GridEditOutcome = ChannelStoreOutcome;

struct GridEdit {
    GridEditOutcome outcome = GridEditOutcome::ReadOnly;
    // The edited cell's text afterwards: the "0.00000" entry text, the normalised tone or the
    // no-tone text, the list item. For ReadOnly and Refused the cell's current text, to which
    // the cell returns.
    std::string shownText;
    // Information boxes to show, in order, each with the Caution caption and its note; for
    // Refused the one box that names the text and what is accepted.
    std::vector<Notice> prompts;

    bool Changed() const
    {
        return outcome == GridEditOutcome::Stored || outcome == GridEditOutcome::Created ||
            outcome == GridEditOutcome::Deleted;
    }
};
// Every edit that changes the image also sets all.Modified; ReadOnly and Refused touch
// nothing, not even Modified. After a change the window may reload the whole row with ChannelRow (clearing
// TX, for one, also clears the TX tone shown in column 5).

// A frequency committed in the RX or TX column, read by ReadFrequency (a text that is no number
// is refused) and stored by StoreFrequency: "" deletes the channel (RX) or clears TX and the TX
// tone; RX on an empty channel creates it. Like the grid's set-text event,
// the window calls this only when the committed text differs from the cell's.
GridEdit GridSetFrequency(ProgramData& all, int n, GridColumn column, std::string_view text);

// A tone chosen, typed or picked for the RX or TX tone column, read by ReadTone: blank or the
// no-tone text of any language (in any case) mean no tone; a text that is no tone is refused. Read-only
// on an empty channel, and the TX tone also while the channel has no TX frequency.
GridEdit GridSetTone(ProgramData& all, int n, GridColumn column, std::string_view text,
                     std::string_view noToneText = NoToneText);

// An item index (0 or 1) chosen in a flag column's list. Read-only on an empty channel.
GridEdit GridSetFlag(ProgramData& all, int n, GridColumn column, int index,
                     const ChannelListTexts& lists = {});

// Any column from text: frequency and tone columns as above; flag columns read their list item
// with ReadChoice (the shown, the built-in or any language's texts, in any case).
GridEdit GridSetCell(ProgramData& all, int n, GridColumn column, std::string_view text,
                     const ChannelListTexts& lists = {});

}  // namespace rk
