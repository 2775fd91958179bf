/*
 * Turns decoded channel values into the texts the program shows, and compares two channels field
 * by field. ChannelListTextsOf fills the choice-list texts from the language file's
 * ChannelFormName section and keeps the built-in text when there is no file. ChannelFlagBit maps a
 * decoded flag back to the record's bit. ChannelFieldText uses that bit as the index into the
 * field's two-item list, and SameChannelField uses it to compare flags.
 */
#include "core/channels/channel_texts.h"

#include "core/channels/frequency_entry.h"
#include "core/channels/grid_layout.h"
#include "core/channels/tone_text.h"

namespace rk {

namespace {

// With no language file, the built-in text is used as it stands.
std::string TranslatedIn(const IniFile* file, std::string_view key, std::string_view text)
{
    return file ? file->ReadString(ChannelFormName, key, text) : std::string(text);
}

}  // namespace

ChannelListTexts ChannelListTextsOf(const IniFile* languageFile)
{
    ChannelListTexts lists;
    lists.noTone = TranslatedIn(languageFile, "lNone.Caption", lists.noTone);
    // Tone boxes are skipped, because their only translated text is noTone above. Other boxes use
    // the keys name.0 and name.1 for the two items reached through the member pointer.
    for (const GridChoiceBox& box : GridChoiceBoxes) {
        if (box.Tone())
            continue;
        std::array<std::string, 2>& items = lists.*box.items;
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i] = TranslatedIn(languageFile, std::string(box.name) + "." + std::to_string(i), items[i]);
    }
    return lists;
}

std::string ChannelFieldTitle(ChannelField field, const IniFile* languageFile)
{
    // A field with no grid column gets "".
    const std::optional<GridColumn> column = GridColumnOf(field);
    return column ? ChannelColumnTitle(*column, languageFile) : std::string();
}

std::optional<bool> ChannelFlagBit(const Channel& channel, ChannelField field)
{
    switch (field) {
    case ChannelField::Power: return channel.power == Power::High;
    case ChannelField::Bandwidth: return channel.bandwidth == Bandwidth::Narrow;
    // The four options are stored inverted: scanAdd on gives bit false, which is item 0, "Yes".
    case ChannelField::ScanAdd: return !channel.scanAdd;
    case ChannelField::Compander: return !channel.compander;
    case ChannelField::Scrambler: return !channel.scrambler;
    case ChannelField::BusyLock: return !channel.busyLock;
    default: break;
    }
    return std::nullopt;
}

std::string ChannelFieldText(const std::optional<Channel>& channel, ChannelField field,
                             const ChannelListTexts& lists)
{
    if (!channel)
        return {};
    switch (field) {
    case ChannelField::RxFrequency: return FormatFrequencyUnits(channel->rx);
    case ChannelField::TxFrequency: return channel->tx ? FormatFrequencyUnits(*channel->tx) : std::string();
    case ChannelField::RxTone: return ShownToneText(channel->rxTone.Text(), lists.noTone);
    case ChannelField::TxTone: return ShownToneText(channel->txTone.Text(), lists.noTone);
    default: break;
    }
    // A flag's items are the list of the choice box that edits its column.
    const std::optional<GridColumn> column = GridColumnOf(field);
    // A field that has no column, no item list or no flag bit gives "".
    const std::array<std::string, 2>* items = column ? FlagColumnItems(lists, *column) : nullptr;
    const std::optional<bool> bit = ChannelFlagBit(*channel, field);
    // For example, power High gives bit true, so index 1 is chosen and the text is "High".
    return items && bit ? (*items)[*bit ? 1 : 0] : std::string();
}

bool SameChannelField(const std::optional<Channel>& a, const std::optional<Channel>& b, ChannelField field)
{
    // When only one side is empty, the field differs, except for TX. An empty channel and a
    // channel without TX both have no TX, so they compare equal.
    if (!a || !b) {
        // An empty channel shows no TX, as a channel without one does.
        if (field == ChannelField::TxFrequency)
            return (a ? a->tx : std::nullopt) == (b ? b->tx : std::nullopt);
        return a.has_value() == b.has_value();
    }
    switch (field) {
    case ChannelField::RxFrequency: return a->rx == b->rx;
    case ChannelField::TxFrequency: return a->tx == b->tx;
    case ChannelField::RxTone: return a->rxTone == b->rxTone;
    case ChannelField::TxTone: return a->txTone == b->txTone;
    default: break;
    }
    // Flags are compared by their record bit. UnusedBit and Whisper give empty optionals on both
    // sides, so they always compare equal.
    return ChannelFlagBit(*a, field) == ChannelFlagBit(*b, field);
}

}  // namespace rk
