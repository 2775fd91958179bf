/*
 * Reads plain decimal text without regard to locale. TrimBlanks and StripUnit prepare the text by
 * removing surrounding blanks and a trailing unit whose case may differ. ParseDecimal accepts an
 * optional sign, then only digits and at most one point. It checks the characters itself before
 * handing the conversion to from_chars.
 */
#include "core/channels/decimal_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace rk {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

std::string_view StripUnit(std::string_view text, std::string_view unit)
{
    std::string_view t = TrimBlanks(text);
    // The original, untrimmed text comes back when the unit is absent. With unit "MHz", " 145.5
    // mhz " gives "145.5".
    if (unit.empty() || t.size() < unit.size())
        return text;
    if (!SameIgnoringCase(t.substr(t.size() - unit.size()), unit))
        return text;
    return TrimBlanks(t.substr(0, t.size() - unit.size()));
}

std::optional<double> ParseDecimal(std::string_view text)
{
    std::string_view t = TrimBlanks(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    // Checked by hand: from_chars alone would accept a trailing exponent or "inf".
    int digits = 0, points = 0;
    // Notes whether the integer part holds a nonzero digit, which decides how an out-of-range
    // result is read.
    bool wholeNonZero = false;
    for (char c : t) {
        if (IsDigit(c)) {
            ++digits;
            if (points == 0 && c != '0')
                wholeNonZero = true;
        } else if (c == '.') {
            ++points;
        } else {
            return std::nullopt;
        }
    }
    // "." on its own or "1.2.3" is refused, while "5." and ".5" pass.
    if (digits == 0 || points > 1)
        return std::nullopt;

    double value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::fixed);
    // A huge integer part becomes infinity, and a fraction too small for a double becomes 0.
    if (ec == std::errc::result_out_of_range)
        value = wholeNonZero ? std::numeric_limits<double>::infinity() : 0.0;
    else if (ec != std::errc() || end != t.data() + t.size())
        return std::nullopt;
    // "-0" yields negative zero.
    return negative ? -value : value;
}

}  // namespace rk
