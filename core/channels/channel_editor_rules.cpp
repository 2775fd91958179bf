#include "core/channels/channel_editor_rules.h"

#include <array>
#include <utility>

#include "core/channels/channel_record.h"
#include "core/channels/frequency_notice.h"
#include "core/channels/decimal_text.h"
#include "core/channels/tone.h"

namespace rk {

namespace {

// Inverted option bits: a ticked box (on) is stored as "0".
const char* OptionBit(bool on)
{
    return on ? "0" : "1";
}

const char* IndexBit(int index)
{
    return index == 1 ? "1" : "0";
}

}  // namespace

bool StoreEditedChannel(TALL& all, int n, const ChannelEditorValues& v)
{
    if (!ChannelRecord::ValidNumber(n))
        return false;
    if (TrimBlanks(v.rx).empty()) {
        StoreChannelField(all, n, ChannelField::RxFrequency, "");
        all.Modified = true;
        return true;
    }
    // Every text is checked before the first byte is written, so a bad one changes nothing.
    if (!EncodeFrequency(v.rx) || !EncodeFrequency(v.tx) || !EncodeTone(v.rxTone)
        || !EncodeTone(v.txTone))
        return false;

    const std::array<std::pair<ChannelField, std::string>, 11> fields = {{
        {ChannelField::RxFrequency, v.rx},
        {ChannelField::TxFrequency, v.tx},
        {ChannelField::RxTone, v.rxTone},
        {ChannelField::TxTone, v.txTone},
        {ChannelField::BusyLock, OptionBit(v.busyLockOn)},
        {ChannelField::Bandwidth, IndexBit(v.bandwidth)},
        {ChannelField::Power, IndexBit(v.power)},
        {ChannelField::ScanAdd, OptionBit(v.scanAddOn)},
        {ChannelField::Compander, OptionBit(v.companderOn)},
        {ChannelField::Scrambler, OptionBit(v.scramblerOn)},
        {ChannelField::Whisper, OptionBit(v.whisperOn)},
    }};
    for (const auto& [field, text] : fields)
        StoreChannelField(all, n, field, text);
    all.Modified = true;
    return true;
}

EditorFrequency EditorFrequencyEntry(const TALL& all, std::string_view text)
{
    EditorFrequency result;
    const std::optional<double> f = ParseFrequencyText(text);
    if (!f) {
        result.prompts.push_back(FrequencyNotice(all, Msg::ErrRange, text, ""));
        return result;
    }
    result.entry = ApplyFrequencyEntryRule(all, *f);
    if (result.entry->prompt)
        result.prompts.push_back(FrequencyNotice(all, *result.entry->prompt, text, result.entry->text));
    return result;
}

std::string ToneBoxText(std::string_view typed, std::string_view noToneText)
{
    const std::string_view t = TrimBlanks(typed);
    if (t.empty() || t == noToneText)
        return std::string(noToneText);
    return NormalizeTone(t);
}

}  // namespace rk
