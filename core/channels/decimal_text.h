#pragma once
// Reading the decimal numbers users type for frequencies and tones. The decimal point is
// always "." whatever the locale, and only plain decimal notation counts as a number.

#include <optional>
#include <string_view>

namespace rk {

// The text without leading and trailing blanks (spaces, tabs, line breaks).
std::string_view TrimBlanks(std::string_view text);

// Whether two texts are the same when Latin letters are compared without regard to case:
// "none" names the same list item as "None". Other characters must match exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// The text without a trailing unit (compared without regard to case) and the blanks before it:
// StripUnit("446.1 MHz", "MHz") is "446.1". Texts without the unit come back unchanged.
std::string_view StripUnit(std::string_view text, std::string_view unit);

// A decimal number: optional sign, digits, at most one ".", at least one digit; leading and
// trailing blanks are ignored. "12", "12.5", ".5" and "5." are numbers; "", ".", "1.2.3",
// "1e3", "abc" and "12abc" are not. A number too large for a double gives +/- infinity; the
// result is never NaN.
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace rk
