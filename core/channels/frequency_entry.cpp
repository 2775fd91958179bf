/*
 * Turns frequencies in MHz into whole 10 Hz units, the raster value and the "0.00000" text.
 * ApplyFrequencyEntryRule runs the entry chain: limits first, then SnapToStep, then
 * FormatFrequency, so the value and the text come from the same rounded units.
 */
#include "core/channels/frequency_entry.h"

#include <cmath>
#include <cstdio>

#include "core/channels/decimal_text.h"

namespace rk {

namespace {

constexpr double UnitsPerMHz = 100000.0;

// Remainder with the sign of the divisor, so the raster cut goes downwards for any k.
std::int64_t FloorMod(std::int64_t k, std::int64_t step)
{
    // With k = -7 and step 5, % gives -2 and the result is 3, so the cut k - 3 = -10 lies below k.
    const std::int64_t m = k % step;
    return m < 0 ? m + step : m;
}

}  // namespace

std::int64_t FrequencyUnits(double mhz)
{
    // The 1e12 bound keeps mhz * 100000 (at most 1e17) within what llround can return.
    if (!std::isfinite(mhz) || std::fabs(mhz) > 1e12)
        return 0;
    return std::llround(mhz * UnitsPerMHz);
}

std::string FormatFrequencyUnits(std::int64_t units)
{
    const bool negative = units < 0;
    // Negating in unsigned arithmetic also works for the lowest int64 value. 44600625 prints as
    // "446.00625", -5 as "-0.00005".
    const std::uint64_t u =
        negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%llu.%05llu", negative ? "-" : "",
                  static_cast<unsigned long long>(u / 100000), static_cast<unsigned long long>(u % 100000));
    return buf;
}

std::string FormatFrequency(double mhz)
{
    if (!std::isfinite(mhz))
        return "";
    return FormatFrequencyUnits(FrequencyUnits(mhz));
}

double SnapToStep(const ProgramData& all, double f)
{
    if (!std::isfinite(f) || all.BaseStep <= 0)
        return f;
    const std::int64_t k = FrequencyUnits(f);
    // With steps of 500 and 625 units, 446.0031 MHz is k = 44600310, a multiple of neither, and is
    // cut to 44600000, 446.0 MHz.
    if ((all.AltStep > 0 && FloorMod(k, all.AltStep) == 0) || FloorMod(k, all.BaseStep) == 0)
        return f;
    return static_cast<double>(k - FloorMod(k, all.BaseStep)) / UnitsPerMHz;
}

std::optional<double> ParseFrequencyText(std::string_view text)
{
    return ParseDecimal(StripUnit(text, "MHz"));
}

FrequencyEntry ApplyFrequencyEntryRule(const ProgramData& all, double f, bool promptAlreadyShown)
{
    FrequencyEntry entry;
    bool shown = promptAlreadyShown;
    // Only the first box raised is kept, and none when the caller has shown one already.
    auto raise = [&](Msg id) {
        if (!shown)
            entry.prompt = id;
        shown = true;
    };

    // NaN fails every comparison below, so it is replaced first; BandHigh then passes the band
    // check.
    if (std::isnan(f)) {
        f = all.BandHigh;
        raise(Msg::OutRange);
    }
    if (f > all.ModelHigh) {
        f = all.BandHigh;
        raise(Msg::ErrRange);
    } else if (f < all.ModelLow) {
        f = all.BandLow;
        raise(Msg::ErrRange);
    }
    if (f > all.BandHigh || f < all.BandLow)
        raise(Msg::OutRange);

    f = SnapToStep(all, f);
    entry.value = f;
    entry.text = FormatFrequency(f);
    return entry;
}

std::string TxTextAfterRx(std::string_view rxText, std::string_view txText)
{
    return std::string(TrimBlanks(txText).empty() ? rxText : txText);
}

}  // namespace rk
