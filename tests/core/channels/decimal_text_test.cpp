/*
 * Checks ParseDecimal, which accepts only plain decimals with an optional sign and surrounding
 * whitespace, and StripUnit, which trims a trailing unit.
 */
#include "core/channels/decimal_text.h"

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

namespace rk {
namespace {

// Exponents, inf, nan, hex, commas and inner spaces are refused, and so are a lone dot or sign,
// which have no digits.
TEST(ParseDecimal, AcceptsPlainDecimalsOnly)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"446.00625", 446.00625},
        {"12", 12.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"  145.5\t", 145.5},
        {"-3.25", -3.25},
        {"+7", 7.0},
        {"007.10", 7.1},
        {"", std::nullopt},
        {".", std::nullopt},
        {"1.2.3", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1e3", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"-", std::nullopt},
        {"1 2", std::nullopt},
        {"1,5", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseDecimal(c.text), c.value);
    }
}

// Overlong digit strings still parse: 400 nines overflow to infinity, and a value 400 places past
// the point underflows to 0, never NaN.
TEST(ParseDecimal, HugeNumbersAreInfiniteNeverNaN)
{
    const std::string huge(400, '9');
    ASSERT_TRUE(ParseDecimal(huge));
    EXPECT_TRUE(std::isinf(*ParseDecimal(huge)));
    const std::string tiny = "0." + std::string(400, '0') + "1";
    ASSERT_TRUE(ParseDecimal(tiny));
    EXPECT_EQ(*ParseDecimal(tiny), 0.0);
}

// The unit match ignores case and surrounding spaces are trimmed, but a unit at the front stays in
// the text.
TEST(StripUnit, RemovesOnlyATrailingUnit)
{
    EXPECT_EQ(StripUnit("446.1MHz", "MHz"), "446.1");
    EXPECT_EQ(StripUnit(" 446.1 mhz ", "MHz"), "446.1");
    EXPECT_EQ(StripUnit("446.1", "MHz"), "446.1");
    EXPECT_EQ(StripUnit("MHz446", "MHz"), "MHz446");
    EXPECT_EQ(StripUnit("Hz", "Hz"), "");
}

}  // namespace
}  // namespace rk
