#include "core/channels/channel_grid_rules.h"

#include "core/channels/decimal_text.h"
#include "core/channels/frequency_entry.h"
#include "core/channels/frequency_notice.h"
#include "core/channels/tone_text.h"
#include "core/channels/value_reading.h"

namespace rk {

namespace {

struct ColumnInfo {
    GridColumn column;
    ChannelField field;
};

// Columns 2 .. 11 in the order the grid stores a new channel.
constexpr std::array<ColumnInfo, 10> StoredColumns = {{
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

int Col(GridColumn c)
{
    return static_cast<int>(c);
}

// The edit that leaves the cell as it is.
GridEdit Unchanged(const ProgramData& all, int n, GridColumn column, GridEditOutcome outcome,
                   const ChannelListTexts& lists = {})
{
    GridEdit edit;
    edit.outcome = outcome;
    if (ChannelRecord::ValidNumber(n) && Col(column) >= 1 && Col(column) <= GridColumnCount)
        edit.shownText = ChannelRow(all, n, lists).fore[Col(column)];
    return edit;
}

// A text the reading rule refused: the cell keeps its text, and the refusal is the one box.
GridEdit Refusal(const ProgramData& all, int n, GridColumn column, const Notice& refusal,
                 const ChannelListTexts& lists = {})
{
    GridEdit edit = Unchanged(all, n, column, GridEditOutcome::Refused, lists);
    edit.prompts.push_back(refusal);
    return edit;
}

// A new channel from the RX entry text: the grid's defaults, every field stored so the
// record holds exactly what the row shows. Bytes 13 .. 15 and bits 1 and 7 stay as they were.
void CreateChannel(ProgramData& all, int n, const std::string& rxText)
{
    for (const ColumnInfo& c : StoredColumns) {
        std::string text;
        switch (c.column) {
        case GridColumn::Rx: text = rxText; break;
        case GridColumn::Tx:
            text = TxTextAfterRx(rxText, "");  // an empty channel has no TX
            break;
        case GridColumn::RxTone:
        case GridColumn::TxTone:
            text = "";  // no tone
            break;
        case GridColumn::Power:
            text = "1";  // High
            break;
        case GridColumn::Bandwidth:
            text = "0";  // Wide
            break;
        default:
            text = "1";  // Scan Add, Compander, Scrambler, Busy Lock: No
            break;
        }
        StoreChannelField(all, n, c.field, text);
    }
}

}  // namespace

std::optional<ChannelField> GridColumnField(GridColumn column)
{
    for (const ColumnInfo& c : StoredColumns)
        if (c.column == column)
            return c.field;
    return std::nullopt;
}

ChannelRowTexts ChannelRow(const ProgramData& all, int n, const ChannelListTexts& lists)
{
    ChannelRowTexts row;
    row.fore[Col(GridColumn::ChannelNo)] = std::to_string(n);
    const DecodedChannel ch = DecodeChannel(all, n);
    if (!ch.ok)
        return row;

    row.present = true;
    // Whole strings are moved in: assigning a literal makes GCC 12 warn falsely (-Wrestrict)
    // in an optimised build.
    row.back[Col(GridColumn::ChannelNo)] = std::string(1, '1');
    row.fore[Col(GridColumn::Rx)] = FormatFrequencyUnits(ch.rxUnits);
    row.fore[Col(GridColumn::Tx)] = ch.txUnits < 0 ? std::string() : FormatFrequencyUnits(ch.txUnits);
    row.fore[Col(GridColumn::RxTone)] = ShownToneText(ch.rxTone, lists.noTone);
    row.fore[Col(GridColumn::TxTone)] = ShownToneText(ch.txTone, lists.noTone);

    const std::array<std::pair<GridColumn, int>, 6> flags = {{
        {GridColumn::Power, ch.power},
        {GridColumn::Bandwidth, ch.bandwidth},
        {GridColumn::ScanAdd, ch.scanAdd},
        {GridColumn::Compander, ch.compander},
        {GridColumn::Scrambler, ch.scrambler},
        {GridColumn::BusyLock, ch.busyLock},
    }};
    for (const auto& [column, bit] : flags) {
        row.back[Col(column)] = std::string(1, bit ? '1' : '0');
        row.fore[Col(column)] = (*FlagColumnItems(lists, column))[bit];
    }
    return row;
}

GridEdit GridSetFrequency(ProgramData& all, int n, GridColumn column, std::string_view text)
{
    if (!ChannelRecord::ValidNumber(n) || (column != GridColumn::Rx && column != GridColumn::Tx))
        return Unchanged(all, n, column, GridEditOutcome::ReadOnly);
    const bool exists = DecodeChannel(all, n).ok;
    if (column == GridColumn::Tx && !exists)
        return Unchanged(all, n, column, GridEditOutcome::ReadOnly);

    const ChannelField field =
        column == GridColumn::Rx ? ChannelField::RxFrequency : ChannelField::TxFrequency;
    GridEdit edit;
    if (TrimBlanks(text).empty()) {
        StoreChannelField(all, n, field, "");
        edit.outcome = column == GridColumn::Rx ? GridEditOutcome::Deleted : GridEditOutcome::Stored;
        all.Modified = true;
        return edit;
    }

    const ValueReading<double> f = ReadFrequency(text);
    if (f.Refused())
        return Refusal(all, n, column, *f.refusal);
    const FrequencyEntry entry = ApplyFrequencyEntryRule(all, *f.value);
    // The entry rule keeps values within the model's limits; only a catalogue whose band
    // lies beyond what the record can hold gets here.
    if (!EncodeFrequency(entry.text)) {
        GridEdit bad = Unchanged(all, n, column, GridEditOutcome::Refused);
        if (entry.prompt)
            bad.prompts.push_back(*entry.prompt);
        return bad;
    }
    if (entry.prompt)
        edit.prompts.push_back(FrequencyNotice(all, *entry.prompt, text, entry.text));
    edit.shownText = entry.text;
    if (exists) {
        StoreChannelField(all, n, field, entry.text);
        edit.outcome = GridEditOutcome::Stored;
    } else {
        CreateChannel(all, n, entry.text);
        edit.outcome = GridEditOutcome::Created;
    }
    all.Modified = true;
    return edit;
}

GridEdit GridSetTone(ProgramData& all, int n, GridColumn column, std::string_view text,
                     std::string_view noToneText)
{
    ChannelListTexts lists;
    lists.noTone = noToneText;
    if (!ChannelRecord::ValidNumber(n) || (column != GridColumn::RxTone && column != GridColumn::TxTone))
        return Unchanged(all, n, column, GridEditOutcome::ReadOnly, lists);
    const DecodedChannel ch = DecodeChannel(all, n);
    if (!ch.ok || (column == GridColumn::TxTone && ch.txUnits < 0))
        return Unchanged(all, n, column, GridEditOutcome::ReadOnly, lists);

    const ValueReading<std::string> reading = ReadTone(text, noToneText, ListTextsOfEveryLanguage(all));
    if (reading.Refused())
        return Refusal(all, n, column, *reading.refusal, lists);
    const std::string& tone = *reading.value;
    const ChannelField field = column == GridColumn::RxTone ? ChannelField::RxTone : ChannelField::TxTone;
    StoreChannelField(all, n, field, tone);  // tones read always encode

    GridEdit edit;
    edit.outcome = GridEditOutcome::Stored;
    edit.shownText = ShownToneText(tone, noToneText);
    all.Modified = true;
    return edit;
}

GridEdit GridSetFlag(ProgramData& all, int n, GridColumn column, int index, const ChannelListTexts& lists)
{
    const std::array<std::string, 2>* items = FlagColumnItems(lists, column);
    if (!ChannelRecord::ValidNumber(n) || !items || !DecodeChannel(all, n).ok)
        return Unchanged(all, n, column, GridEditOutcome::ReadOnly, lists);
    if (index != 0 && index != 1)
        return Unchanged(all, n, column, GridEditOutcome::Refused, lists);

    StoreChannelField(all, n, *GridColumnField(column), index == 1 ? "1" : "0");
    GridEdit edit;
    edit.outcome = GridEditOutcome::Stored;
    edit.shownText = (*items)[index];
    all.Modified = true;
    return edit;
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
    if (choice.Refused() && ChannelRecord::ValidNumber(n) && DecodeChannel(all, n).ok)
        return Refusal(all, n, column, *choice.refusal, lists);
    return GridSetFlag(all, n, column, choice.value.value_or(-1), lists);
}

}  // namespace rk
