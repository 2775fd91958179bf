#pragma once
// The channel editor's rules: one control per field, and after every change the whole
// channel is written from the controls as they stand.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/channels/frequency_entry.h"
#include "core/channels/tone_text.h"
#include "core/lang/messages.h"
#include "core/lang/notice.h"
#include "core/state/program_data.h"

namespace rk {

// What the editor's controls hold. Frequencies and tones as texts ("" = none); the four
// options as ticks (ticked = on = bit 0); the two lists by item index (= the bit).
struct ChannelEditorValues {
    std::string rx;
    std::string tx;
    std::string rxTone;
    std::string txTone;
    bool busyLockOn = false;
    int bandwidth = 0;  // 0 Wide, 1 Narrow
    int power = 1;      // 0 Low, 1 High
    bool scanAddOn = false;
    bool companderOn = false;
    bool scramblerOn = false;
    bool whisperOn = false;  // no visible control: never ticked, so bit 7 is written as 1
};

// Writes channel n (1 .. 16) from the editor's values, field by field in the order RX, TX,
// RX tone, TX tone, Busy Lock, W/N, power, Scan Add, Compander, Scrambler, Whisper, and sets
// Modified. Only the fields whose value differs from what the channel shows are written (a
// channel made from an empty one gets every field), so a tone the list lacks or a word the
// program does not know stays as the radio left it while the user changes something else. The
// TX tone counts only while there is a TX frequency. Whisper (bit 7) is written by every
// store; bit 1 never is. An empty RX blanks the whole record (all 16 bytes FF), as deleting a
// channel in the grid does, and nothing else is written into the empty record.
// Returns false and leaves the image alone when a text cannot be stored (no number, no tone).
bool StoreEditedChannel(ProgramData& all, int n, const ChannelEditorValues& values);

// The editor's handling of a typed frequency: an empty result and the refusal of ReadFrequency
// for text that is no number (nothing is stored then); otherwise the entry rule with its box.
struct EditorFrequency {
    std::optional<FrequencyEntry> entry;
    std::vector<Notice> prompts;
};
EditorFrequency EditorFrequencyEntry(const ProgramData& all, std::string_view text);

}  // namespace rk
