/*
 * Compares tanhInPlace with std::tanh, including its saturation at -1 and 1, and tuboCurveInPlace
 * with its formula written out in double precision.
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
    auto result = values;
    tanhInPlace(result.data(), result.size());
    // The bound is absolute, so for tiny arguments it only asks for a result close to 0.
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_NEAR(result[i], std::tanh(values[i]), 4e-16) << "tanh " << values[i];
}

TEST(FastTanh, SaturatesForHugeAndInfiniteValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> values = {0.0, 1e300, -1e300, inf, -inf, 19.5, -21.0};
    tanhInPlace(values.data(), values.size());
    EXPECT_EQ(values, (std::vector<double>{0.0, 1.0, -1.0, 1.0, -1.0, std::tanh(19.5), -1.0}));
}

// The distortion's TUBO curve: (tanh(g x + 0.25) - tanh 0.25) / tanh(0.9 g + 0.1), blended with the dry
// signal; silence stays exactly silent.
TEST(FastTanh, TuboCurveIsTheBlendedFormula)
{
    std::vector<float> input = {0.0f, -0.0f};
    for (float x = -1.5f; x <= 1.5f; x += 0.00113f)
        input.push_back(x);
    for (const double g : {1.0, 2.875, 31.0})
        for (const double mix : {0.5, 1.0})
        {
            // The norm depends on g alone, so the caller works it out once per setting and passes
            // it in. For g = 1 it is tanh 1 = 0.762, and with a mix of 1 an x of 0.75 gives (0.762
            // - 0.245) / 0.762 = 0.678.
            const double norm = std::tanh(0.9 * g + 0.1);
            auto out = input;
            std::vector<double> scratch(out.size());
            tuboCurveInPlace(out.data(), scratch.data(), out.size(), g, mix, norm);
            EXPECT_EQ(out[0], 0.0f);
            EXPECT_FALSE(std::signbit(out[0]));
            EXPECT_EQ(out[1], 0.0f);
            for (size_t i = 0; i < input.size(); ++i)
            {
                const double x = input[i];
                const double expected =
                    (1.0 - mix) * x + mix * (std::tanh(g * x + 0.25) - std::tanh(0.25)) / norm;
                // 6e-8 is the error of rounding once to float, so the curve has to be computed in
                // double. The 1e-15 covers values near 0, where the two tanh terms cancel.
                ASSERT_NEAR(out[i], expected, 6e-8 * std::abs(expected) + 1e-15)
                    << "x " << x << " g " << g << " mix " << mix;
            }
        }
}
} // namespace
