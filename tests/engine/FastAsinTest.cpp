/*
 * Compares asinOfBlock with std::asin over the whole range from -1 to 1 and checks that anything
 * outside it gives NaN.
 */
#include "engine/FastAsin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Sines as the oscillator makes them: the whole range, closely around 0.5 and 0.975 where the method
// changes, and near +-1 where the triangle peaks.
TEST(FastAsin, MatchesTheLibraryWithinAFewUnitsOfTheLastPlace)
{
    std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 0.975, -0.975, 1.0, -1.0};
    for (double x = -1.0; x <= 1.0; x += 0.0000731)
        values.push_back(x);
    for (const double edge : {0.5, 0.975, 1.0})
        for (double d = 1e-16; d < 1e-3; d *= 3.7)
        {
            // Around 1 only the inner side is added, because 1 + d lies outside the range of asin.
            values.push_back(edge - d);
            values.push_back(-(edge - d));
            if (edge < 1.0)
                values.push_back(edge + d);
        }
    for (double x = 1e-300; x < 1e-3; x *= 9.1)
        values.push_back(x);
    std::vector<double> out(values.size());
    asinOfBlock(values.data(), out.data(), values.size());
    for (size_t i = 0; i < values.size(); ++i)
    {
        const double expected = std::asin(values[i]);
        // The bound is relative, so it shrinks to nothing at 0 and tiny arguments must be just as
        // accurate. It cannot tell -0.0 from 0.0, which is why the sign bit is compared
        // separately.
        ASSERT_NEAR(out[i], expected, 2.3e-16 * std::abs(expected)) << "asin " << values[i];
        ASSERT_EQ(std::signbit(out[i]), std::signbit(expected)) << "asin " << values[i];
    }
}

TEST(FastAsin, OutsideTheRangeIsNotANumber)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The first value is the next double above 1, so the range has to end exactly there.
    const std::vector<double> values = {1.0000000000000002, -1.5, inf, -inf, std::nan("")};
    std::vector<double> out(values.size());
    asinOfBlock(values.data(), out.data(), values.size());
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_TRUE(std::isnan(out[i])) << values[i];
}
} // namespace
