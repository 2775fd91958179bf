/*
 * Checks a typed test frequency against the model and band limits, returning the text to show and
 * the prompts.
 */
#include "core/settings/test_frequency.h"

#include "core/channels/decimal_text.h"
#include "core/channels/frequency_entry.h"
#include "core/channels/frequency_notice.h"

namespace rk {

TestFrequencyEntry ApplyTestFrequencyEntry(const ProgramData& all, std::string_view typed,
                                           std::string_view previous)
{
    TestFrequencyEntry entry;
    // Blank input returns a default-constructed entry and raises no prompt.
    if (TrimBlanks(typed).empty())
        return entry;
    const std::optional<double> parsed = ParseFrequencyText(typed);
    if (!parsed) {
        // Unparsable input restores the previous text and is not accepted.
        entry.text = std::string(previous);
        entry.prompts.push_back(FrequencyNotice(all, Msg::ErrRange, typed, ""));
        return entry;
    }

    double v = *parsed;
    std::vector<Msg> boxes;
    // Above the model limit, the value is replaced by the band's upper edge. It then equals
    // BandHigh, so only the ErrRange prompt follows. A value inside the model but outside the band
    // gets only OutRange.
    if (v > all.ModelHigh) {
        v = all.BandHigh;
        boxes.push_back(Msg::ErrRange);
    } else if (v < all.ModelLow) {
        v = all.BandLow;
        boxes.push_back(Msg::ErrRange);
    }
    if (v > all.BandHigh || v < all.BandLow)
        boxes.push_back(Msg::OutRange);
    entry.text = FormatFrequency(v);
    for (Msg box : boxes)
        entry.prompts.push_back(FrequencyNotice(all, box, typed, entry.text));
    entry.accepted = true;
    return entry;
}

}  // namespace rk
