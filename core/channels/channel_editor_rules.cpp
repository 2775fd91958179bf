/*
 * Writes the channel editor's controls into the image and handles a frequency typed in the editor.
 * StoreEditedChannel compares each control with the channel as DecodeChannel shows it. It checks
 * every text it will write, and only then writes the changed fields through StoreChannelField in a
 * fixed order, so a refused text leaves the image as it was. EditorFrequencyEntry reads the text
 * with ReadFrequency and passes a readable value through ApplyFrequencyEntryRule, collecting
 * either the refusal or the rule's notice as prompts.
 */
#include "core/channels/channel_editor_rules.h"

#include <array>
#include <cstdint>
#include <utility>

#include "core/channels/channel_record.h"
#include "core/channels/decimal_text.h"
#include "core/channels/frequency_notice.h"
#include "core/channels/tone.h"
#include "core/channels/value_reading.h"

namespace rk {

namespace {

// Inverted option bits: a ticked box (on) is stored as "0".
const char* OptionBit(bool on)
{
    // The four options are stored inverted: on gives "0". StoreChannelField sets a flag bit only
    // for "1", so on clears the bit.
    return on ? "0" : "1";
}

const char* IndexBit(int index)
{
    // Index 1 (Narrow, High) gives "1", which sets the bit; every other index gives "0", including
    // one outside 0 .. 1.
    return index == 1 ? "1" : "0";
}

}  // namespace

bool StoreEditedChannel(ProgramData& all, int n, const ChannelEditorValues& v)
{
    if (!ChannelRecord::ValidNumber(n))
        return false;
    // Blank RX deletes the channel: "" encodes to FF FF FF FF, and WriteFrequencyWord then blanks
    // the rest of the record. Returning here keeps the steps below from writing into the emptied
    // record.
    if (TrimBlanks(v.rx).empty()) {
        StoreChannelField(all, n, ChannelField::RxFrequency, "");
        all.Modified = true;
        return true;
    }

    // What the channel holds, as the editor shows it.
    const std::optional<Channel> was = DecodeChannel(all, n);
    // No decodable RX word counts as an empty channel, so every step is written, whatever it
    // compares as.
    const bool fresh = !was;  // made from an empty channel: every field is written
    const Channel shown = was.value_or(Channel{});
    // A channel without TX shows "", so a blank TX control on such a channel counts as unchanged.
    const std::string wasTx = shown.tx ? FormatFrequencyUnits(*shown.tx) : std::string();
    const bool hasTx = !TrimBlanks(v.tx).empty();
    struct Step {
        ChannelField field;
        std::string text;
        bool changed;
    };
    // Writing a blank TX also blanks the TX tone, so the TX tone step must follow the TX step.
    // Whisper is always marked changed, and its bit is written by every store.
    const std::array<Step, 11> steps = {{
        {ChannelField::RxFrequency, v.rx, TrimBlanks(v.rx) != FormatFrequencyUnits(shown.rx)},
        {ChannelField::TxFrequency, v.tx, TrimBlanks(v.tx) != wasTx},
        {ChannelField::RxTone, v.rxTone, v.rxTone != shown.rxTone.Text()},
        {ChannelField::TxTone, v.txTone, hasTx && v.txTone != shown.txTone.Text()},
        {ChannelField::BusyLock, OptionBit(v.busyLockOn), v.busyLockOn != shown.busyLock},
        {ChannelField::Bandwidth, IndexBit(v.bandwidth),
         (v.bandwidth == 1) != (shown.bandwidth == Bandwidth::Narrow)},
        {ChannelField::Power, IndexBit(v.power), (v.power == 1) != (shown.power == Power::High)},
        {ChannelField::ScanAdd, OptionBit(v.scanAddOn), v.scanAddOn != shown.scanAdd},
        {ChannelField::Compander, OptionBit(v.companderOn), v.companderOn != shown.compander},
        {ChannelField::Scrambler, OptionBit(v.scramblerOn), v.scramblerOn != shown.scrambler},
        {ChannelField::Whisper, OptionBit(v.whisperOn), true},
    }};

    // Every text to be written is checked before the first byte is, so a bad one changes nothing.
    for (const Step& s : steps) {
        // Unchanged fields of an existing channel are neither checked nor written, so stored bytes
        // the editor cannot express do not make the store fail.
        if (!fresh && !s.changed)
            continue;
        // Only frequency and tone texts can fail, since option texts are always "0" or "1". For
        // example, "1000" is refused because EncodeFrequency accepts only values below 1000 MHz.
        if ((s.field == ChannelField::RxFrequency || s.field == ChannelField::TxFrequency) &&
            !EncodeFrequency(s.text))
            return false;
        if ((s.field == ChannelField::RxTone || s.field == ChannelField::TxTone) && !EncodeTone(s.text))
            return false;
    }
    // Second pass: every text has been checked, so these writes run one after another without a
    // refusal in between.
    for (const Step& s : steps)
        if (fresh || s.changed)
            StoreChannelField(all, n, s.field, s.text);
    all.Modified = true;
    return true;
}

EditorFrequency EditorFrequencyEntry(const ProgramData& all, std::string_view text)
{
    EditorFrequency result;
    const ValueReading<double> f = ReadFrequency(text);
    if (f.Refused()) {
        result.prompts.push_back(*f.refusal);
        return result;
    }
    // The rule's entry carries an optional prompt; FrequencyNotice builds that box from both the
    // typed text and the entry's own text.
    result.entry = ApplyFrequencyEntryRule(all, *f.value);
    if (result.entry->prompt)
        result.prompts.push_back(FrequencyNotice(all, *result.entry->prompt, text, result.entry->text));
    return result;
}

}  // namespace rk
