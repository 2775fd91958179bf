/*
 * Implements the grid's cell edits on top of the channel store routines. Each GridSet routine
 * checks the channel number, the column and whether the channel exists. It reads the text with the
 * matching reading rule, hands the value to StoreFrequency, StoreTone or StoreFlag, and turns the
 * result into a GridEdit. Stored, Refusal and Unchanged fill in the text the cell shows
 * afterwards. GridSetCell dispatches by column, and ChannelRow builds a whole row's texts from the
 * decoded channel.
 */
#include "core/channels/channel_grid_rules.h"

#include "core/channels/channel_texts.h"
#include "core/channels/decimal_text.h"
#include "core/channels/frequency_entry.h"
#include "core/channels/frequency_notice.h"
#include "core/channels/tone_text.h"
#include "core/channels/value_reading.h"

namespace rk {

namespace {

int Col(GridColumn c)
{
    // A GridColumn value doubles as the index into the row's fore and back arrays.
    return static_cast<int>(c);
}

// The edit that leaves the cell as it is.
GridEdit Unchanged(const ProgramData& all, int n, GridColumn column, GridEditOutcome outcome,
                   const ChannelListTexts& lists = {})
{
    GridEdit edit;
    edit.outcome = outcome;
    // The range check keeps an invalid channel or column from indexing a row; such edits keep an
    // empty shownText.
    if (ChannelRecord::ValidNumber(n) && Col(column) >= 1 && Col(column) <= GridColumnCount)
        edit.shownText = ChannelRow(all, n, lists).fore[Col(column)];
    return edit;
}

// A text the reading rule refused: the cell keeps its text, and the refusal is the one box.
GridEdit Refusal(const ProgramData& all, int n, GridColumn column, const Notice& refusal,
                 const ChannelListTexts& lists = {})
{
    // The cell returns to its current text, and the reading rule's refusal is the only prompt.
    GridEdit edit = Unchanged(all, n, column, GridEditOutcome::Refused, lists);
    edit.prompts.push_back(refusal);
    return edit;
}

// The edit a store made: its outcome and boxes, and the cell's text afterwards.
GridEdit Stored(const ProgramData& all, int n, GridColumn column, ChannelStore store,
                const ChannelListTexts& lists = {})
{
    // When the store changed nothing, the cell still returns to its current text, but the store's
    // prompts are kept.
    if (!store.Changed()) {
        GridEdit edit = Unchanged(all, n, column, store.outcome, lists);
        edit.prompts = std::move(store.prompts);
        return edit;
    }
    GridEdit edit;
    edit.outcome = store.outcome;
    edit.prompts = std::move(store.prompts);
    // A frequency store shows its entry text. Other fields show the text decoded again from the
    // image, so the cell shows what was actually stored rather than what was typed.
    if (store.entry)
        edit.shownText = store.entry->text;
    else if (const std::optional<ChannelField> field = GridColumnField(column))
        edit.shownText = ChannelFieldText(DecodeChannel(all, n), *field, lists);
    return edit;
}

}  // namespace

ChannelRowTexts ChannelRow(const ProgramData& all, int n, const ChannelListTexts& lists)
{
    ChannelRowTexts row;
    row.fore[Col(GridColumn::ChannelNo)] = std::to_string(n);
    const std::optional<Channel> ch = DecodeChannel(all, n);
    // An empty channel keeps present false and only column 1's fore text.
    if (!ch)
        return row;

    row.present = true;
    // Whole strings are moved in: assigning a literal makes GCC 12 warn falsely (-Wrestrict)
    // in an optimised build.
    row.back[Col(GridColumn::ChannelNo)] = std::string(1, '1');
    for (const StoredColumn& c : StoredGridColumns) {
        row.fore[Col(c.column)] = ChannelFieldText(ch, c.field, lists);
        // Only fields with a flag bit get a back text; the frequency and tone columns leave back
        // empty.
        if (const std::optional<bool> bit = ChannelFlagBit(*ch, c.field))
            row.back[Col(c.column)] = std::string(1, *bit ? '1' : '0');
    }
    return row;
}

GridEdit GridSetFrequency(ProgramData& all, int n, GridColumn column, std::string_view text)
{
    if (!ChannelRecord::ValidNumber(n) || (column != GridColumn::Rx && column != GridColumn::Tx))
        return Unchanged(all, n, column, GridEditOutcome::ReadOnly);
    const ChannelField field = *GridColumnField(column);
    // Only RX can create a channel, so TX on an empty channel is read-only.
    if (field == ChannelField::TxFrequency && !DecodeChannel(all, n))
        return Unchanged(all, n, column, GridEditOutcome::ReadOnly);
    // A blank text passes no value, which deletes the channel for RX or clears TX and its tone.
    if (TrimBlanks(text).empty())
        return Stored(all, n, column, StoreFrequency(all, n, field, std::nullopt, text));

    const ValueReading<double> f = ReadFrequency(text);
    if (f.Refused())
        return Refusal(all, n, column, *f.refusal);
    return Stored(all, n, column, StoreFrequency(all, n, field, *f.value, text));
}

GridEdit GridSetTone(ProgramData& all, int n, GridColumn column, std::string_view text,
                     std::string_view noToneText)
{
    ChannelListTexts lists;
    lists.noTone = noToneText;
    if (!ChannelRecord::ValidNumber(n) || (column != GridColumn::RxTone && column != GridColumn::TxTone))
        return Unchanged(all, n, column, GridEditOutcome::ReadOnly, lists);
    const ChannelField field = *GridColumnField(column);
    const std::optional<Channel> ch = DecodeChannel(all, n);
    if (!ch || (field == ChannelField::TxTone && !ch->tx))
        return Unchanged(all, n, column, GridEditOutcome::ReadOnly, lists);

    // Every language's list texts are passed, so a no-tone text from any language reads as no
    // tone.
    const ValueReading<std::string> reading = ReadTone(text, noToneText, ListTextsOfEveryLanguage(all));
    if (reading.Refused())
        return Refusal(all, n, column, *reading.refusal, lists);
    const std::optional<Tone> tone = ToneOfText(*reading.value);  // tones read always encode
    // A reading that ToneOfText cannot turn into a tone is refused without any box.
    if (!tone)
        return Unchanged(all, n, column, GridEditOutcome::Refused, lists);
    return Stored(all, n, column, StoreTone(all, n, field, *tone), lists);
}

GridEdit GridSetFlag(ProgramData& all, int n, GridColumn column, int index, const ChannelListTexts& lists)
{
    // FlagColumnItems gives no items for columns that are not flag columns, which makes them
    // read-only here.
    if (!ChannelRecord::ValidNumber(n) || !FlagColumnItems(lists, column) || !DecodeChannel(all, n))
        return Unchanged(all, n, column, GridEditOutcome::ReadOnly, lists);
    // Any other index is refused without a box. This includes the -1 that GridSetCell passes for
    // an unreadable choice.
    if (index != 0 && index != 1)
        return Unchanged(all, n, column, GridEditOutcome::Refused, lists);
    return Stored(all, n, column, StoreFlag(all, n, *GridColumnField(column), index == 1), lists);
}

GridEdit GridSetCell(ProgramData& all, int n, GridColumn column, std::string_view text,
                     const ChannelListTexts& lists)
{
    if (column == GridColumn::Rx || column == GridColumn::Tx)
        return GridSetFrequency(all, n, column, text);
    if (column == GridColumn::RxTone || column == GridColumn::TxTone)
        return GridSetTone(all, n, column, text, lists.noTone);
    const std::array<std::string, 2>* items = FlagColumnItems(lists, column);
    if (!items)
        return Unchanged(all, n, column, GridEditOutcome::ReadOnly, lists);

    const ValueReading<int> choice = ReadChoice(text, column, lists, ListTextsOfEveryLanguage(all));
    // The refusal box is raised only for an editable cell. Otherwise -1 reaches GridSetFlag, whose
    // channel check comes first and reports ReadOnly.
    if (choice.Refused() && ChannelRecord::ValidNumber(n) && DecodeChannel(all, n).has_value())
        return Refusal(all, n, column, *choice.refusal, lists);
    return GridSetFlag(all, n, column, choice.value.value_or(-1), lists);
}

}  // namespace rk
