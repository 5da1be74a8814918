/*
 * Compares expOfBlock with std::exp, first over ordinary arguments and then for those that
 * overflow, underflow or are not finite.
 */
#include "engine/FastExp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// The arguments the voice passes (bends up to 7, log frequencies up to ln 20000) and the whole range the
// polynomial covers.
TEST(FastExp, MatchesTheLibraryWithinAFewUnitsOfTheLastPlace)
{
    std::vector<double> arguments;
    for (double x = -8.0; x <= 11.0; x += 0.000413)
        arguments.push_back(x);
    for (double x = -700.0; x <= 700.0; x += 0.0917)
        arguments.push_back(x);
    for (double x = 1e-300; x < 1e-3; x *= 9.1)
    {
        arguments.push_back(x);
        arguments.push_back(-x);
    }
    std::vector<double> out(arguments.size());
    expOfBlock(arguments.data(), out.data(), arguments.size());
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const double expected = std::exp(arguments[i]);
        // The error is measured relative to the result, because the results run from about 1e-304
        // to 1e304.
        ASSERT_NEAR(out[i], expected, 4e-16 * expected) << "e^" << arguments[i];
    }
}

TEST(FastExp, HugeAndNonFiniteArgumentsGoToTheLibrary)
{
    const double inf = std::numeric_limits<double>::infinity();
    // e^710 overflows to infinity, e^-745 is a subnormal number and e^-800 is 0. The 700 shares
    // the block with them and must still meet the usual bound, so special neighbours may not spoil
    // an ordinary argument.
    const std::vector<double> arguments = {710.0, -745.0, -800.0, 1e300, inf, -inf, std::nan(""), 700.0};
    std::vector<double> out(arguments.size());
    expOfBlock(arguments.data(), out.data(), arguments.size());
    EXPECT_EQ(out[0], std::exp(710.0));
    EXPECT_EQ(out[1], std::exp(-745.0));
    EXPECT_EQ(out[2], 0.0);
    EXPECT_EQ(out[3], inf);
    EXPECT_EQ(out[4], inf);
    EXPECT_EQ(out[5], 0.0);
    EXPECT_TRUE(std::isnan(out[6]));
    EXPECT_NEAR(out[7], std::exp(700.0), 4e-16 * std::exp(700.0));
}
} // namespace
