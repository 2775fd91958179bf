#pragma once
// What happens to a frequency the user types: held within the model's limits, checked
// against the band, cut down to the channel raster, and shown as "0.00000".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/lang/messages.h"
#include "core/state/program_data.h"

namespace rk {

// MHz as whole 10 Hz units (rounded); 0 for values that are not finite.
std::int64_t FrequencyUnits(double mhz);

// MHz with five decimals ("446.00625"), exact to 10 Hz; "" for values that are not finite.
std::string FormatFrequency(double mhz);
std::string FormatFrequencyUnits(std::int64_t units);

// The frequency unchanged when it lies on the 6.25 kHz (AltStep) or the 5 kHz (BaseStep)
// raster, otherwise cut down to the 5 kHz raster below it. A step of 0 or less is no raster.
double SnapToStep(const ProgramData& all, double f);

// A frequency text: a decimal number with "." as the point, optionally followed by "MHz",
// surrounding blanks ignored. Empty when the text is no number. Typed texts are read through
// ReadFrequency (value_reading.h), which says why a text is refused.
std::optional<double> ParseFrequencyText(std::string_view text);

struct FrequencyEntry {
    double value = 0;           // MHz, on the raster
    std::string text;           // value as "0.00000": the text to show and to store
    std::optional<Msg> prompt;  // the one box this entry raised: ErrRange or OutRange
};

// The entry rule for a frequency f typed into an RX or TX field:
// above ModelHigh -> BandHigh, below ModelLow -> BandLow, each with ErrRange; otherwise outside
// the band -> OutRange, value kept. Comparisons are inclusive (a limit itself passes). Then
// SnapToStep. `promptAlreadyShown`: the caller has shown a box for this entry already; no
// second box is raised then. NaN is taken as unreadable text.
FrequencyEntry ApplyFrequencyEntryRule(const ProgramData& all, double f, bool promptAlreadyShown = false);

// The TX text once an RX frequency is entered: TX starts equal to RX, so a channel without a TX
// frequency (a new one) takes the RX text; a TX already there stays as it is.
std::string TxTextAfterRx(std::string_view rxText, std::string_view txText);

}  // namespace rk
