#include "engine/PitchSweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The sweep as the voice plays it: three bent segments in log frequency, then the note.
double sweepHz(const KickParams& p, double te)
{
    const double t1 = std::max((double)p.pt1, 0.1), t2 = std::max((double)p.pt2, t1 + 0.1),
                 t3 = std::max((double)p.len, t2 + 0.1);
    const auto segment = [](double fromHz, double toHz, double x, double bend)
    { return std::exp(std::log(fromHz) + curveShape(x, bend) * (std::log(toHz) - std::log(fromHz))); };
    if (te <= t1)
        return segment(p.pf0, p.pf1, te / t1, p.pc1);
    if (te <= t2)
        return segment(p.pf1, p.pf2, (te - t1) / (t2 - t1), p.pc2);
    if (te <= t3)
        return segment(p.pf2, p.nota, (te - t2) / (t3 - t2), p.pc3);
    return p.nota;
}

KickParams bentInEverySegment()
{
    KickParams p;
    p.pf0 = 2400.0f;
    p.pt1 = 5.0f;
    p.pf1 = 220.0f;
    p.pc1 = -0.45f;
    p.pt2 = 70.0f;
    p.pf2 = 58.0f;
    p.pc2 = 0.8f;
    p.pc3 = -1.0f;
    p.len = 380.0f;
    return p;
}

KickParams flatAndTooShort()
{
    KickParams p;
    p.pf1 = p.pf0; // a flat first segment
    p.pt1 = 0.0f;  // lasts 0.1 ms
    p.pt2 = 0.0f;  // the second one 0.1 ms more
    p.pf2 = p.nota;
    return p;
}

TEST(PitchSweep, BlockFollowsTheSegmentsWithinAFewUnitsOfTheLastPlace)
{
    for (const KickParams& p : {KickParams{}, bentInEverySegment(), flatAndTooShort()})
    {
        // Every segment, its ends and beyond the kick; unordered too, as after an 808 release.
        std::vector<double> times = {-1.0, 0.0, 0.1, 0.2, p.pt1, p.pt2, p.len, p.len + 1.0, 3.0, 90.0, 1.0};
        for (double t = 0.0; t < p.len + 20.0; t += 0.37)
            times.push_back(t);
        std::vector<double> hz(times.size());
        PitchSweep(p).ofBlock(times.data(), hz.data(), times.size());
        for (size_t i = 0; i < times.size(); ++i)
        {
            const double expected = sweepHz(p, times[i]);
            ASSERT_NEAR(hz[i], expected, 1e-14 * expected) << "t " << times[i];
        }
    }
}

TEST(PitchSweep, EndsExactlyOnTheNote)
{
    const KickParams p = bentInEverySegment();
    const double times[] = {p.len + 0.01, 1000.0};
    double hz[2];
    PitchSweep(p).ofBlock(times, hz, 2);
    EXPECT_EQ(hz[0], (double)p.nota);
    EXPECT_EQ(hz[1], (double)p.nota);
}
} // namespace
