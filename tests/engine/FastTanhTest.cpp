/*
 * Compares tanhInPlace with std::tanh, within a small absolute error over the curved range and
 * exactly where the result has saturated.
 */
#include "engine/FastTanh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
TEST(FastTanh, MatchesTheLibraryWithinAFewUnitsOfTheLastPlace)
{
    std::vector<double> values;
    for (double x = -25.0; x <= 25.0; x += 0.000731)
        values.push_back(x);
    for (double x = 1e-300; x < 1.0; x *= 7.3)
    {
        values.push_back(x);
        values.push_back(-x);
    }
    // The function overwrites its input, so the arguments stay behind in values for the
    // comparison.
    auto result = values;
    tanhInPlace(result.data(), result.size());
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_NEAR(result[i], std::tanh(values[i]), 4e-16) << "tanh " << values[i];
}

TEST(FastTanh, SaturatesForHugeAndInfiniteValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> values = {0.0, 1e300, -1e300, inf, -inf, 19.5, -21.0};
    tanhInPlace(values.data(), values.size());
    // Beyond about 19.06 tanh is closer to 1 than half the spacing of doubles there, so -21 must
    // give exactly -1.
    EXPECT_EQ(values, (std::vector<double>{0.0, 1.0, -1.0, 1.0, -1.0, std::tanh(19.5), -1.0}));
}
} // namespace
