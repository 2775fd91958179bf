#pragma once
// Storing one value into a channel: the rules every route that changes a channel field shares.
// The grid and `rk5100-cli edit` read a text first (value_reading.h) and store the value here;
// the channel list import reads its file's fields into values once and stores them here too, so
// a value brings the same bytes, boxes and new channels whichever way it comes in.

#include <optional>
#include <string_view>
#include <vector>

#include "core/channels/channel_record.h"
#include "core/channels/frequency_entry.h"
#include "core/channels/tone.h"
#include "core/lang/notice.h"
#include "core/state/program_data.h"

namespace rk {

enum class ChannelStoreOutcome {
    Stored,    // the field was written
    Created,   // an RX frequency made an empty channel: every field written with defaults
    Deleted,   // an empty RX blanked the channel
    ReadOnly,  // the field takes no value now (empty channel, TX tone without TX, no such field)
    Refused,   // the value cannot be stored: nothing changed
};

struct ChannelStore {
    ChannelStoreOutcome outcome = ChannelStoreOutcome::ReadOnly;
    std::optional<FrequencyEntry> entry;  // a frequency stored: the value after the entry rule
    std::vector<Notice> prompts;          // the boxes the value raises, in order

    bool Changed() const
    {
        return outcome == ChannelStoreOutcome::Stored || outcome == ChannelStoreOutcome::Created ||
            outcome == ChannelStoreOutcome::Deleted;
    }
};
// Every store that changes the image sets all.Modified; ReadOnly and Refused touch nothing.

// A frequency in MHz for RxFrequency or TxFrequency of channel n (1 .. 16). Empty: RX deletes
// the channel, TX clears TX and the TX tone. A value goes through the entry rule, whose box names
// `given` (the text the value came from); on an empty channel RX creates it with TX = RX, no
// tones, High, Wide and the four options off. TX is read-only on an empty channel.
ChannelStore StoreFrequency(ProgramData& all, int n, ChannelField field, std::optional<double> mhz,
                            std::string_view given);

// A tone for RxTone or TxTone; read-only on an empty channel, and TxTone while there is no TX.
ChannelStore StoreTone(ProgramData& all, int n, ChannelField field, const Tone& tone);

// The record's bit of a flag field (Power .. BusyLock; also the item index of its list: 1 High,
// Narrow, or off for an option); read-only on an empty channel.
ChannelStore StoreFlag(ProgramData& all, int n, ChannelField field, bool bit);

}  // namespace rk
