/*
 * Routes one value into a channel record. It first decides whether the field takes a value now,
 * then writes bytes through the channel_record store routines and sets Modified. StoreFrequency
 * handles RX and TX. An empty value blanks the channel or its TX. A first RX frequency on an empty
 * channel builds the whole record through CreateChannel, and the entry rule's notices are gathered
 * as prompts. StoreTone and StoreFlag write only into a channel that decodes. The outcome tells
 * callers whether the image changed, and ReadOnly and Refused return before any store call.
 */
#include "core/channels/channel_store.h"

#include <cmath>

#include "core/channels/channel.h"
#include "core/channels/frequency_notice.h"

namespace rk {

namespace {

// Builds a result that carries only an outcome, with no entry and no prompts.
ChannelStore Outcome(ChannelStoreOutcome outcome)
{
    ChannelStore store;
    store.outcome = outcome;
    return store;
}

// A new channel from its RX frequency: every field is written, so the record holds exactly
// what the grid shows. Bytes 13 .. 15 and bits 1 and 7 stay as they were.
void CreateChannel(ProgramData& all, int n, std::int64_t rxUnits)
{
    // The return values are ignored because StoreFrequency has already checked n and shown that
    // these units fit a frequency word.
    StoreChannelFrequency(all, n, ChannelField::RxFrequency, rxUnits);
    StoreChannelFrequency(all, n, ChannelField::TxFrequency, rxUnits);  // TX starts equal to RX
    StoreChannelTone(all, n, ChannelField::RxTone, Tone{});
    StoreChannelTone(all, n, ChannelField::TxTone, Tone{});
    StoreChannelFlag(all, n, ChannelField::Power, true);       // High
    StoreChannelFlag(all, n, ChannelField::Bandwidth, false);  // Wide
    for (ChannelField option :
         {ChannelField::ScanAdd, ChannelField::Compander, ChannelField::Scrambler, ChannelField::BusyLock})
        StoreChannelFlag(all, n, option, true);  // off: the record stores the options inverted
}

// Only these six kinds are accepted, so StoreFlag answers ReadOnly for UnusedBit, Whisper and the
// frequency and tone kinds.
bool IsFlagField(ChannelField field)
{
    switch (field) {
    case ChannelField::Power:
    case ChannelField::Bandwidth:
    case ChannelField::ScanAdd:
    case ChannelField::Compander:
    case ChannelField::Scrambler:
    case ChannelField::BusyLock: return true;
    default: break;
    }
    return false;
}

}  // namespace

ChannelStore StoreFrequency(ProgramData& all, int n, ChannelField field, std::optional<double> mhz,
                            std::string_view given)
{
    // A bad channel number or a non-frequency kind is ReadOnly rather than Refused, because the
    // value itself is never looked at.
    if (!ChannelRecord::ValidNumber(n) ||
        (field != ChannelField::RxFrequency && field != ChannelField::TxFrequency))
        return Outcome(ChannelStoreOutcome::ReadOnly);
    // Whether the channel exists is taken before any write: it decides between a plain store and
    // CreateChannel further down.
    const bool exists = DecodeChannel(all, n).has_value();
    if (field == ChannelField::TxFrequency && !exists)
        return Outcome(ChannelStoreOutcome::ReadOnly);

    // An empty value sets Modified even when the channel was already blank.
    if (!mhz) {
        StoreChannelFrequency(all, n, field, std::nullopt);
        all.Modified = true;
        return Outcome(field == ChannelField::RxFrequency ? ChannelStoreOutcome::Deleted
                                                          : ChannelStoreOutcome::Stored);
    }

    ChannelStore store;
    // The entry rule may change the value, so the units come from entry.value and not from the raw
    // MHz.
    const FrequencyEntry entry = ApplyFrequencyEntryRule(all, *mhz);
    const std::int64_t units = FrequencyUnits(entry.value);
    // The entry rule keeps values within the model's limits; only a catalogue whose band lies
    // beyond what the record can hold gets here.
    if (!std::isfinite(*mhz) || !EncodeFrequencyUnits(units)) {
        // The entry rule's prompt is passed on as it is, without being worded through
        // FrequencyNotice.
        store.outcome = ChannelStoreOutcome::Refused;
        if (entry.prompt)
            store.prompts.push_back(*entry.prompt);
        return store;
    }
    if (entry.prompt)
        store.prompts.push_back(FrequencyNotice(all, *entry.prompt, given, entry.text));
    if (exists) {
        StoreChannelFrequency(all, n, field, units);
        store.outcome = ChannelStoreOutcome::Stored;
    } else {
        CreateChannel(all, n, units);
        store.outcome = ChannelStoreOutcome::Created;
    }
    // entry is filled only when a frequency was actually written.
    store.entry = entry;
    all.Modified = true;
    return store;
}

ChannelStore StoreTone(ProgramData& all, int n, ChannelField field, const Tone& tone)
{
    if (field != ChannelField::RxTone && field != ChannelField::TxTone)
        return Outcome(ChannelStoreOutcome::ReadOnly);
    // DecodeChannel is also empty for a number outside 1 .. 16, so no separate ValidNumber check
    // is needed.
    const std::optional<Channel> channel = DecodeChannel(all, n);
    if (!channel || (field == ChannelField::TxTone && !channel->tx))
        return Outcome(ChannelStoreOutcome::ReadOnly);
    StoreChannelTone(all, n, field, tone);
    all.Modified = true;
    return Outcome(ChannelStoreOutcome::Stored);
}

ChannelStore StoreFlag(ProgramData& all, int n, ChannelField field, bool bit)
{
    if (!IsFlagField(field) || !DecodeChannel(all, n))
        return Outcome(ChannelStoreOutcome::ReadOnly);
    StoreChannelFlag(all, n, field, bit);
    all.Modified = true;
    return Outcome(ChannelStoreOutcome::Stored);
}

}  // namespace rk
