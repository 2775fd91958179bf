#include "core/channels/value_reading.h"

#include <algorithm>
#include <cmath>

#include "core/channels/decimal_text.h"
#include "core/channels/frequency_entry.h"

namespace rk {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsOctal(char c)
{
    return c >= '0' && c <= '7';
}

char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Tenths of Hz of a CTCSS text: digits, then at most a point and one digit ("67", "67.", "67.0").
std::optional<long long> CtcssTenths(std::string_view t)
{
    constexpr long long Beyond = 100000;  // tenths above any tone: the exact value no longer matters
    std::size_t whole = 0;
    long long tenths = 0;
    for (; whole < t.size() && IsDigit(t[whole]); ++whole)
        tenths = std::min(tenths * 10 + (t[whole] - '0'), Beyond);
    if (whole == 0)
        return std::nullopt;
    std::string_view rest = t.substr(whole);
    tenths *= 10;
    if (rest.empty())
        return tenths;
    if (rest.front() != '.')
        return std::nullopt;
    rest.remove_prefix(1);
    if (rest.empty())
        return tenths;
    if (rest.size() != 1 || !IsDigit(rest.front()))
        return std::nullopt;
    return tenths + (rest.front() - '0');
}

ValueReading<std::string> ToneRead(std::string tone)
{
    return {std::move(tone), std::nullopt};
}

}  // namespace

ValueReading<std::string> ReadTone(std::string_view text, std::string_view noToneText)
{
    const std::string_view t = StripUnit(TrimBlanks(text), "Hz");
    const std::string_view noTone = TrimBlanks(noToneText);
    if (t.empty() || SameIgnoringCase(t, NoToneText) || (!noTone.empty() && SameIgnoringCase(t, noTone)))
        return ToneRead("");

    if (const std::optional<long long> tenths = CtcssTenths(t);
        tenths && *tenths >= std::llround(LowestCtcss * 10) && *tenths <= std::llround(HighestCtcss * 10))
        return ToneRead(std::to_string(*tenths / 10) + "." + std::to_string(*tenths % 10));

    if (t.size() == 5 && Upper(t[0]) == 'D' && IsOctal(t[1]) && IsOctal(t[2]) && IsOctal(t[3]) &&
        (Upper(t[4]) == 'N' || Upper(t[4]) == 'I'))
        return ToneRead(std::string("D") + t[1] + t[2] + t[3] + Upper(t[4]));

    ValueReading<std::string> refused;
    refused.refusal =
        Notice(Msg::ErrValue, Note::ToneRefused,
               {std::string(TrimBlanks(text)), std::string(noTone.empty() ? NoToneText : noTone)});
    return refused;
}

ValueReading<double> ReadFrequency(std::string_view text)
{
    ValueReading<double> reading;
    reading.value = ParseFrequencyText(text);
    if (!reading.value)
        reading.refusal =
            Notice(Msg::ErrRange, Note::FrequencyNotNumberKept, {std::string(TrimBlanks(text))});
    return reading;
}

ValueReading<int> ReadChoice(std::string_view text, const std::array<std::string, 2>& shown,
                             const std::array<std::string, 2>& builtIn)
{
    const std::string_view t = TrimBlanks(text);
    ValueReading<int> reading;
    for (int i = 0; i < 2; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (!t.empty() &&
            (SameIgnoringCase(t, TrimBlanks(shown[index])) || SameIgnoringCase(t, builtIn[index]))) {
            reading.value = i;
            return reading;
        }
    }
    reading.refusal =
        Notice(Msg::ErrValue, Note::ChoiceRefused, {std::string(t), shown[0] + ", " + shown[1]});
    return reading;
}

}  // namespace rk
