/*
 * Fixes what readNumberText makes of a text: the exact double for a decimal number, infinity or 0
 * when the exponent is out of range, and NaN for anything else. A caller that needs a finite
 * number has to rule out infinity as well as NaN.
 */
#include "processor/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr double infinity = std::numeric_limits<double>::infinity();
}

TEST(NumberText, ReadsPlainDecimalNumbersExactly)
{
    // EXPECT_EQ on doubles allows no rounding slack. 1e-320 lies below the normal range and must
    // come back as a denormal, not as 0.
    const std::pair<const char*, double> cases[] = {
        {"0.25", 0.25},
        {"-3", -3.0},
        {"+7.5", 7.5},
        {"1.0e-7", 1.0e-7},
        {"2E+3", 2000.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"  420.0 \n", 420.0},
        {"0.1", 0.1},
        {"-0.0", -0.0},
        {"0.29999999999999999", 0.3},
        {"1e-320", 1e-320},
        {"1e308", 1e308},
        // JUCE's writer keeps 17 significant digits, so every double survives the trip.
        {"0.12345678901234568", 0.12345678901234568},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(readNumberText(text), expected) << text;
}

TEST(NumberText, OutOfRangeExponentsSaturate)
{
    // Exponents too long for an integer must not wrap round, and a zero mantissa stays 0 whatever
    // the exponent.
    const std::pair<const char*, double> cases[] = {
        {"1e99999999999", infinity}, {"-1e99999999999", -infinity},
        {"1e400", infinity},         {"123456789e999999999999999999999999", infinity},
        {"1e-99999999999", 0.0},     {"0.000001e-400", 0.0},
        {"0e99999999999", 0.0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(readNumberText(text), expected) << text;
}

TEST(NumberText, AnythingElseIsNotANumber)
{
    // C's strtod would accept nan, inf and 0x10; here they are refused, as is a decimal comma.
    for (const char* text :
         {"",    " ",   "abc", "1.5x",  "x1.5", "nan", "inf", "-inf", "infinity", "0x10",      "1e",
          "1e+", "--1", "+-1", "1.2.3", ".",    "-.",  "1 2", "1,5",  "e5",       "0.\xc2\xb5"})
        EXPECT_TRUE(std::isnan(readNumberText(juce::String::fromUTF8(text)))) << text;
}
