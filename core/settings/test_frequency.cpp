#include "core/settings/test_frequency.h"

#include "core/channels/decimal_text.h"
#include "core/channels/frequency_entry.h"

namespace rk {

TestFrequencyEntry ApplyTestFrequencyEntry(const TALL& all, std::string_view typed,
                                           std::string_view previous)
{
    TestFrequencyEntry entry;
    if (TrimBlanks(typed).empty())
        return entry;
    const std::optional<double> parsed = ParseFrequencyText(typed);
    if (!parsed) {
        entry.text = std::string(previous);
        entry.prompts.push_back(Msg::ErrRange);
        return entry;
    }

    double v = *parsed;
    if (v > all.ModelHigh) {
        v = all.BandHigh;
        entry.prompts.push_back(Msg::ErrRange);
    } else if (v < all.ModelLow) {
        v = all.BandLow;
        entry.prompts.push_back(Msg::ErrRange);
    }
    if (v > all.BandHigh || v < all.BandLow)
        entry.prompts.push_back(Msg::OutRange);
    entry.text = FormatFrequency(v);
    entry.accepted = true;
    return entry;
}

}  // namespace rk
