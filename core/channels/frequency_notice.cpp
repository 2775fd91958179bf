/*
 * Builds the notice for a frequency entry's box from the typed text, the limits it broke and the
 * stored text, and prints those limits without trailing zeros.
 */
#include "core/channels/frequency_notice.h"

#include "core/channels/decimal_text.h"
#include "core/channels/frequency_entry.h"

namespace rk {

std::string ShortFrequency(double mhz)
{
    std::string text = FormatFrequency(mhz);
    if (text.find('.') == std::string::npos)
        return text;
    // "446.00000" becomes "446." and then "446"; "136.50000" becomes "136.5".
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

Notice FrequencyNotice(const ProgramData& all, Msg id, std::string_view typed, const std::string& stored)
{
    const std::string_view entered = TrimBlanks(typed);
    if (!ParseFrequencyText(entered))
        return Notice(id, Note::FrequencyNotNumberKept, {std::string(entered)});
    // The number is shown without its unit: "500 MHz" gives "500".
    const std::string number(TrimBlanks(StripUnit(entered, "MHz")));
    // Any id other than ErrRange gets the band note.
    if (id == Msg::ErrRange)
        return Notice(id, Note::FrequencyModelLimits,
                      {number, ShortFrequency(all.ModelLow), ShortFrequency(all.ModelHigh), stored});
    return Notice(id, Note::FrequencyBand,
                  {number, ShortFrequency(all.BandLow), ShortFrequency(all.BandHigh), stored});
}

}  // namespace rk
