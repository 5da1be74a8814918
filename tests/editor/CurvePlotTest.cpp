#include "editor/CurvePlot.h"
#include "editor/DriveTransfer.h"
#include "editor/PanelLayout.h"
#include "engine/Curves.h"
#include "engine/Distortion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace bui::curves;

namespace
{
const Plot plot = Plot::of(bui::layout::curvePlot);

TEST(CurvePlot, TheFixedDisplayHoldsThePlotItsLabelsLeaveFree)
{
    EXPECT_FLOAT_EQ(plot.x0, 408.0f);
    EXPECT_FLOAT_EQ(plot.w, 794.0f);
    EXPECT_FLOAT_EQ(plot.y0, 170.0f);
    EXPECT_FLOAT_EQ(plot.h, 334.0f);
    // Left and top edges inside, right and bottom outside.
    EXPECT_TRUE(plot.contains({408.0f, 170.0f}));
    EXPECT_FALSE(plot.contains({1202.0f, 300.0f}));
    EXPECT_FALSE(plot.contains({600.0f, 504.0f}));
}

TEST(CurvePlot, TheDefaultKickSpansItsLengthAndALittleMore)
{
    const double span = spanForLength(420.0f);
    EXPECT_NEAR(span, 436.8, 1e-9);
    EXPECT_NEAR(timeToX(plot, span, 420.0), 1171.5f, 0.1f);
    EXPECT_FLOAT_EQ(timeToX(plot, span, 0.0), 408.0f);
    for (double ms : {0.0, 3.5, 120.0, 436.8})
        EXPECT_NEAR(xToTime(plot, span, timeToX(plot, span, ms)), ms, 1e-3) << ms;
}

TEST(CurvePlot, TheFrequencyAxisIsLogarithmicFrom12kHzDownTo20Hz)
{
    EXPECT_NEAR(yToFrequency(plot, plot.y0), 12000.0, 1e-6);
    EXPECT_NEAR(yToFrequency(plot, plot.y0 + plot.h), 20.0, 1e-9);
    EXPECT_NEAR((frequencyToY(plot, 1000.0) - plot.y0) / plot.h, 0.388, 0.001);
    // Beyond the plot it extrapolates.
    EXPECT_NEAR(yToFrequency(plot, plot.y0 + 2.0f * plot.h), 20.0 / 600.0, 1e-9);
    for (double hz : {20.0, 55.0, 234.0, 2393.0, 12000.0})
        EXPECT_NEAR(yToFrequency(plot, frequencyToY(plot, hz)) / hz, 1.0, 1e-5) << hz;
}

TEST(CurvePlot, TheTimeGridStepGrowsWithTheSpan)
{
    const struct
    {
        double span, step;
    } cases[] = {{50.0, 50.0},    {436.8, 50.0},   {700.0, 50.0},  {700.01, 100.0},
                 {1500.0, 100.0}, {1500.1, 250.0}, {3120.0, 250.0}};
    for (const auto& c : cases)
        EXPECT_EQ(timeGridStepMs(c.span), c.step) << c.span;
}

TEST(CurvePlot, SnapFindsTheNearestEqualTemperedNote)
{
    const struct
    {
        double in, out;
    } cases[] = {{100.0, 97.998859}, {234.0, 233.081881}, {55.0, 55.0},     {56.0, 55.0},
                 {440.0, 440.0},     {0.0, 1.021975},     {-5.0, 1.021975}, {12000.0, 11839.821527}};
    for (const auto& c : cases)
        EXPECT_NEAR(snapToSemitone(c.in), c.out, 1e-5) << c.in;
    // Halfway between A1 and A#1 (a quarter tone up) rounds up.
    EXPECT_NEAR(snapToSemitone(55.0 * std::pow(2.0, 0.5 / 12.0)), 55.0 * std::pow(2.0, 1.0 / 12.0), 1e-6);
}

TEST(CurvePlot, TheClickAxisIsAFixed120Milliseconds)
{
    EXPECT_FLOAT_EQ(clickTimeToX(plot, 0.0), 408.0f);
    EXPECT_FLOAT_EQ(clickTimeToX(plot, 120.0), 1202.0f);
    EXPECT_NEAR(clickXToTime(plot, clickTimeToX(plot, 45.0)), 45.0, 1e-4);
}

TEST(CurvePlot, FullLevelLeavesTheTopFifthForThePunch)
{
    EXPECT_FLOAT_EQ(levelToY(plot, 0.0), 504.0f);
    EXPECT_NEAR(levelToY(plot, 1.0), 170.0f + 0.2f * 334.0f, 1e-3f);
}

// The sweep as the voice computes it: three bent segments in log frequency from the engine's curve shape.
double sweepByFormula(const KickParams& p, double t)
{
    const double t1 = std::max((double)p.pt1, 0.1), t2 = std::max((double)p.pt2, t1 + 0.1),
                 t3 = std::max((double)p.len, t2 + 0.1);
    const auto segment = [](double from, double to, double x, double bend)
    { return std::exp(std::log(from) + curveShape(x, bend) * (std::log(to) - std::log(from))); };
    if (t <= t1)
        return segment(p.pf0, p.pf1, t / t1, p.pc1);
    if (t <= t2)
        return segment(p.pf1, p.pf2, (t - t1) / (t2 - t1), p.pc2);
    if (t <= t3)
        return segment(p.pf2, p.nota, (t - t2) / (t3 - t2), p.pc3);
    return p.nota;
}

TEST(PitchSweep, FollowsTheThreeSegmentsAndThenTheNote)
{
    KickParams shapes;
    shapes.pc1 = 0.8f;
    shapes.pc2 = -1.0f;
    shapes.pc3 = 0.35f;
    KickParams crossed; // pt2 before pt1: the second segment lasts 0.1 ms
    crossed.pt1 = 40.0f;
    crossed.pt2 = 20.0f;
    for (const KickParams& p : {KickParams{}, shapes, crossed})
    {
        const PitchSweep sweep(p);
        for (double t = 0.0; t <= 460.0; t += 0.7)
            EXPECT_NEAR(sweep.at(t) / sweepByFormula(p, t), 1.0, 1e-12) << t;
        EXPECT_NEAR(sweep.at(0.0), p.pf0, 1e-3);
        EXPECT_NEAR(sweep.at(p.pt1), p.pf1, 1e-3);
        EXPECT_EQ(sweep.at(p.len + 1.0), p.nota);
    }
}

TEST(PitchSweep, DiamondsSitHalfwayAlongTheirSegments)
{
    KickParams p;
    EXPECT_DOUBLE_EQ(PitchSweep::segmentMiddleMs(p, 1), 3.0);
    EXPECT_DOUBLE_EQ(PitchSweep::segmentMiddleMs(p, 2), 48.0);
    EXPECT_DOUBLE_EQ(PitchSweep::segmentMiddleMs(p, 3), 255.0);
    // pt2 before pt1: the middle of the second segment lies on the first.
    p.pt1 = 40.0f;
    p.pt2 = 20.0f;
    EXPECT_DOUBLE_EQ(PitchSweep::segmentMiddleMs(p, 2), 30.0);
    EXPECT_LT(PitchSweep::segmentMiddleMs(p, 2), p.pt1);
}

TEST(DriveTransfer, TheCurvesOfTheFourTypes)
{
    const struct
    {
        int type;
        double drive, mix, in, out;
    } cases[] = {
        {0, 0.25, 1.0, 0.0, 0.0},   // TUBO passes the centre...
        {0, 0.25, 1.0, 1.0, 0.758}, // ...and is not symmetric
        {0, 0.25, 1.0, -1.0, -1.246},
        {1, 1.0, 1.0, 1.0 / 31.0, 1.0}, // CLIP at full drive: flat beyond 1/31
        {1, 1.0, 1.0, 0.5 / 31.0, 0.5},
        {1, 1.0, 1.0, -0.7, -1.0},
        {2, 1.0, 1.0, 1.0 / 31.0, 1.0}, // FOLD: a quarter period
        {2, 1.0, 1.0, 2.0 / 31.0, 0.0},
        {3, 1.0, 1.0, 0.07, 0.125}, // BIT at full drive: steps of 1/8
        {3, 1.0, 1.0, 0.06, 0.0},
        {3, 0.25, 1.0, 0.3, std::round(0.3 * 4096.0) / 4096.0},
        {7, 0.9, 1.0, 0.42, 0.42}, // an unknown type is the identity
        {1, 1.0, 0.5, 0.5, 0.75},  // half dry
    };
    for (const auto& c : cases)
        EXPECT_NEAR(driveTransfer(c.type, c.drive, c.mix, c.in), c.out, 1e-3)
            << "type " << c.type << " drive " << c.drive << " in " << c.in;
}

TEST(DriveTransfer, NoMixIsTheDiagonalForEveryTypeAndDrive)
{
    for (int type = 0; type < 4; ++type)
        for (double drive : {0.0, 0.25, 1.0})
            for (double x = -1.0; x <= 1.0; x += 0.125)
                EXPECT_DOUBLE_EQ(driveTransfer(type, drive, 0.0, x), x);
}

TEST(DriveTransfer, BitAtFullDriveShowsSeventeenLevels)
{
    std::set<double> levels;
    for (int i = 0; i <= 300; ++i)
        levels.insert(driveTransfer(3, 1.0, 1.0, 2.0 * i / 300.0 - 1.0));
    EXPECT_EQ(levels.size(), 17u);
}

// What is drawn is what sounds: a step through the engine's distortion settles on the curve. At a very high
// rate the half-band and tone filters settle within one block while the 5 Hz DC blocker has barely moved.
TEST(DriveTransfer, MatchesTheEnginesDistortionForAStep)
{
    constexpr double rate = 1.0e7;
    for (int type : {0, 1, 2, 3})
        for (float input : {-0.6f, -0.02f, 0.3f, 0.9f})
        {
            KickParams p;
            p.dist_on = true;
            p.dist_type = type;
            p.drive = 0.4f;
            p.dmix = 0.7f;
            p.dtone = 1.0e6f; // far above the step, so that it settles at once
            p.dout = 0.0f;
            Distortion distortion;
            distortion.prepare(rate, 512);
            distortion.designTone(rate, p);
            std::vector<float> block(512, input);
            distortion.process(block.data(), (int)block.size(), p);
            EXPECT_NEAR(block.back(), driveTransfer(type, p.drive, p.dmix, input), 4e-3)
                << "type " << type << " input " << input;
        }
}
} // namespace
