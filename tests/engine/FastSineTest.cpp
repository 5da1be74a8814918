/*
 * Compares sineOfBlock with std::sin, first over dense and widely spread phases at three scales,
 * then for arguments where the result must be the library's own.
 */
#include "engine/FastSine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Phases as the oscillator makes them (0..2 pi), beyond (a pitch far above the sample rate) and the
// multiples that the harmonics ask for.
TEST(FastSine, MatchesTheLibraryWithinAFewUnitsOfTheLastPlace)
{
    std::vector<double> phases;
    for (double x = 0.0; x < 6.3; x += 0.000617)
        phases.push_back(x);
    for (double x = 6.3; x < 1.0e6; x *= 1.013)
        phases.push_back(x);
    for (double x = 1e-300; x < 1e-3; x *= 9.1)
        phases.push_back(x);
    for (const double scale : {1.0, 2.0, 3.0})
    {
        std::vector<double> out(phases.size());
        sineOfBlock(phases.data(), out.data(), phases.size(), scale);
        for (size_t i = 0; i < phases.size(); ++i)
        {
            // The product is rounded to a double before the sine. Near 3e6 doubles lie about
            // 4.7e-10 apart, so sineOfBlock has to use the same rounded product to stay within the
            // tolerance, which runs from 4e-16 near zero to 8e-16 at a peak.
            const double expected = std::sin(scale * phases[i]);
            ASSERT_NEAR(out[i], expected, 4e-16 + 4e-16 * std::abs(expected)) << scale << " x " << phases[i];
        }
    }
}

TEST(FastSine, HugeAndNonFiniteArgumentsGoToTheLibrary)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> phases = {3.0e7, -2.5e9, 1e300, inf, std::nan("")};
    std::vector<double> out(phases.size());
    sineOfBlock(phases.data(), out.data(), phases.size(), 1.0);
    EXPECT_EQ(out[0], std::sin(3.0e7));
    EXPECT_EQ(out[1], std::sin(-2.5e9));
    EXPECT_EQ(out[2], std::sin(1e300));
    // The sine of infinity is NaN, and NaN equals nothing, so these two need isnan.
    EXPECT_TRUE(std::isnan(out[3]));
    EXPECT_TRUE(std::isnan(out[4]));
}
} // namespace
