/*
 * Compares waveformOfBlock with a point by point formula that blends sine, triangle, soft square
 * and harder square as the character goes from 0 to 1, then checks that working in place gives
 * identical output.
 */
#include "engine/BodyWaveform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
double waveformFormula(double s, double c)
{
    if (c <= 0.001)
        return s;
    const double triangle = (2.0 / M_PI) * std::asin(s);
    if (c < 0.33)
        return s + (triangle - s) * c / 0.33;
    // Dividing by tanh(4) makes the curve reach exactly 1 at s = 1.
    const double square = std::tanh(4.0 * s) / std::tanh(4.0);
    if (c < 0.66)
        return triangle + (square - triangle) * (c - 0.33) / 0.33;
    const double saturated = std::tanh(12.0 * s) / std::tanh(12.0);
    return square + (saturated - square) * (c - 0.66) / 0.34;
}

// Every blend, at and around the points where it changes.
TEST(BodyWaveform, BlockFollowsTheBlendOfSineTriangleAndSquares)
{
    // The stepped loop misses 1 and 0, ending near 0.99998, so both are listed, along with
    // negative zero.
    std::vector<double> sines = {-1.0, 1.0, 0.0, -0.0};
    for (double s = -1.0; s <= 1.0; s += 0.000917)
        sines.push_back(s);
    for (const double character : {0.0, 0.001, 0.0011, 0.2, 0.33, 0.5, 0.66, 0.8, 1.0})
    {
        std::vector<double> out(sines.size());
        waveformOfBlock(sines.data(), out.data(), sines.size(), character);
        for (size_t i = 0; i < sines.size(); ++i)
            ASSERT_NEAR(out[i], waveformFormula(sines[i], character), 1e-15)
                << "s " << sines[i] << " character " << character;
        auto inPlace = sines;
        waveformOfBlock(inPlace.data(), inPlace.data(), inPlace.size(), character);
        EXPECT_EQ(inPlace, out);
    }
}
} // namespace
