/*
 * Checks the bend curve and the amplitude envelope in two ways. Tables and inequalities pin the
 * point functions curveShape and ampEnvelope to values worked out by hand. The block forms of
 * CurveShape and AmpEnvelope are then compared with their own point forms, into a separate buffer
 * and in place.
 */
#include "engine/Curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
struct ShapeCase
{
    double x, bend, expected;
};

class CurveShapeTest : public testing::TestWithParam<ShapeCase>
{
};

TEST_P(CurveShapeTest, GivesExpectedValue)
{
    const auto c = GetParam();
    EXPECT_NEAR(curveShape(c.x, c.bend), c.expected, 1e-12) << "x " << c.x << " bend " << c.bend;
}

// Input below 0 gives 0 and above 1 gives 1, whatever the bend. A bend of 0.0001 must give exactly
// the straight line: the exponential formula would be off by about 0.00008 at x = 0.4, far beyond
// the tolerance of 1e-12. The last case comes to about 0.148.
INSTANTIATE_TEST_SUITE_P(
    Table, CurveShapeTest,
    testing::Values(ShapeCase{0.3, 0.0, 0.3}, ShapeCase{0.8, 0.0, 0.8}, ShapeCase{-0.5, 0.7, 0.0},
                    ShapeCase{-0.5, -1.0, 0.0}, ShapeCase{1.5, 0.3, 1.0}, ShapeCase{1.5, -1.0, 1.0},
                    ShapeCase{0.4, 0.0001, 0.4}, ShapeCase{0.0, 1.0, 0.0}, ShapeCase{1.0, -1.0, 1.0},
                    // k = 3.5 at the midpoint
                    ShapeCase{0.5, 0.5, (std::exp(1.75) - 1.0) / (std::exp(3.5) - 1.0)}));

TEST(CurveShape, NegativeBendRisesFastAndPositiveStartsSlowly)
{
    for (double x = 0.05; x < 1.0; x += 0.05)
    {
        EXPECT_GT(curveShape(x, -0.5), x);
        EXPECT_LT(curveShape(x, 0.5), x);
        EXPECT_LT(curveShape(x, 0.5), curveShape(x + 0.01, 0.5)); // rising
    }
}

struct EnvelopeCase
{
    float att, hold, len, body;
    double timeMs, expected;
};

class AmpEnvelopeTest : public testing::TestWithParam<EnvelopeCase>
{
};

TEST_P(AmpEnvelopeTest, GivesExpectedLevel)
{
    const auto c = GetParam();
    KickParams p;
    p.att = c.att;
    p.hold = c.hold;
    p.len = c.len;
    p.body = c.body;
    EXPECT_NEAR(ampEnvelope(p, c.timeMs), c.expected, 1e-9) << "t " << c.timeMs;
}

// Decay from 40.5 ms to 420 ms: u = (t - 40.5) / 379.5.
constexpr double decayAt(double u)
{
    // The decay starts at att + hold = 0.5 + 40 and ends at len, so its length is 420 - 40.5 =
    // 379.5. These numbers hold just for that one set of parameters.
    return 40.5 + u * 379.5;
}

// In the closing fade the straight decay is multiplied by a ramp that falls from 1 to 0. At u =
// 0.985 the decay is at 0.015 and the ramp at (1 - 0.985) / 0.03 = 0.5, which gives 0.0075.
INSTANTIATE_TEST_SUITE_P(
    Table, AmpEnvelopeTest,
    testing::Values(
        // att 0 uses a 0.01 ms attack
        EnvelopeCase{0.0f, 40.0f, 420.0f, 0.0f, 0.0, 0.0},
        EnvelopeCase{0.0f, 40.0f, 420.0f, 0.0f, 0.005, 0.5},
        EnvelopeCase{0.0f, 40.0f, 420.0f, 0.0f, 0.01, 1.0},
        // the default curve: attack, hold to 40.5 ms, straight decay, closing fade over the last 3 %
        EnvelopeCase{0.5f, 40.0f, 420.0f, 0.0f, -1.0, 0.0},
        EnvelopeCase{0.5f, 40.0f, 420.0f, 0.0f, 0.25, 0.5}, EnvelopeCase{0.5f, 40.0f, 420.0f, 0.0f, 0.5, 1.0},
        EnvelopeCase{0.5f, 40.0f, 420.0f, 0.0f, 40.49, 1.0},
        EnvelopeCase{0.5f, 40.0f, 420.0f, 0.0f, decayAt(0.5), 0.5},
        EnvelopeCase{0.5f, 40.0f, 420.0f, 0.0f, decayAt(0.97), 0.03},
        EnvelopeCase{0.5f, 40.0f, 420.0f, 0.0f, decayAt(0.985), 0.015 * 0.5},
        EnvelopeCase{0.5f, 40.0f, 420.0f, 0.0f, 420.0, 0.0},
        EnvelopeCase{0.5f, 40.0f, 420.0f, 0.0f, 500.0, 0.0},
        // len shorter than att + hold: the decay lasts exactly 1 ms
        EnvelopeCase{0.5f, 40.0f, 10.0f, 0.0f, 41.0, 0.5},
        EnvelopeCase{0.5f, 40.0f, 10.0f, 0.0f, 41.5, 0.0}));

TEST(AmpEnvelope, PositiveBodyFallsFastAndNegativeHoldsTheLevelUp)
{
    KickParams p;
    // A quarter into the decay, at 135.375 ms, a straight line would be at 0.75; the limits 0.6
    // and 0.9 lie on either side of it.
    const double quarter = decayAt(0.25);
    p.body = 0.8f;
    EXPECT_LT(ampEnvelope(p, quarter), 0.6);
    p.body = -0.8f;
    EXPECT_GT(ampEnvelope(p, quarter), 0.9);
}
} // namespace

namespace
{
// The voice computes the curves a block at a time; the editor draws them point by point.
TEST(CurveShape, BlockFormGivesThePointValues)
{
    std::vector<double> x;
    for (double v = -0.5; v <= 1.5; v += 0.0037)
        x.push_back(v);
    for (const double bend : {-1.0, -0.45, 0.0, 0.0001, 0.2, 1.0})
    {
        const CurveShape shape(bend);
        std::vector<double> out(x.size());
        shape.ofBlock(x.data(), out.data(), x.size());
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_NEAR(out[i], shape(x[i]), 1e-15) << "x " << x[i] << " bend " << bend;
        // Input and output are the same buffer, already holding shaped values, so the expected
        // result is the curve applied twice.
        shape.ofBlock(out.data(), out.data(), out.size()); // in place
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_NEAR(out[i], shape(shape(x[i])), 1e-15) << "x " << x[i] << " bend " << bend;
    }
}

TEST(AmpEnvelope, BlockFormGivesThePointValues)
{
    // The first record keeps the defaults; the others cover both signs of body, a zero attack and
    // the 1 ms decay, which ends at 41.5 ms.
    std::vector<KickParams> records(4);
    records[1].body = 0.6f;
    records[2].body = -1.0f;
    records[2].att = 0.0f;
    records[3].len = 10.0f; // shorter than attack and hold
    records[3].body = 0.3f;
    for (const auto& p : records)
    {
        // Every stage and its edges, unordered too (an 808 release jumps back to its hold point).
        std::vector<double> times = {-1.0, 0.0, 0.005, 0.5, 40.5, 420.0, 41.5, 12.0, 0.25, 419.99};
        for (double t = -2.0; t < 440.0; t += 0.29)
            times.push_back(t);
        const AmpEnvelope envelope(p);
        std::vector<double> out(times.size());
        envelope.ofBlock(times.data(), out.data(), times.size());
        for (size_t i = 0; i < times.size(); ++i)
            ASSERT_NEAR(out[i], envelope(times[i]), 1e-15) << "t " << times[i] << " body " << p.body;
        // This overwrites times, so it must follow the loop above, which still reads the original
        // values.
        envelope.ofBlock(times.data(), times.data(), times.size()); // in place
        EXPECT_EQ(times, out);
    }
}
} // namespace
