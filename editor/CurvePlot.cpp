/*
 * Maps plot heights to frequencies and back on a logarithmic axis, and evaluates the pitch sweep
 * drawn over it. Building a PitchSweep fixes the segment boundaries and the logarithms once, so
 * at() only has to pick a segment and interpolate.
 */
#include "editor/CurvePlot.h"

#include <algorithm>
#include <cmath>

namespace bui::curves
{
double yToFrequency(const Plot& plot, float y) noexcept
{
    // Halfway down the plot this gives 20 * sqrt(600), about 490 Hz.
    return lowestFrequencyHz * std::pow(frequencyRatio, 1.0 - (double)(y - plot.y0) / (double)plot.h);
}

float frequencyToY(const Plot& plot, double hz) noexcept
{
    return plot.y0 + plot.h * (float)(1.0 - std::log(hz / lowestFrequencyHz) / std::log(frequencyRatio));
}

double timeGridStepMs(double spanMs) noexcept
{
    if (spanMs > 1500.0)
        return 250.0;
    if (spanMs > 700.0)
        return 100.0;
    return 50.0;
}

double snapToSemitone(double hz) noexcept
{
    // Notes are numbered with A 440 as 69, so 450 Hz gives 69.39 and snaps back to 440. The floor
    // of 1 Hz keeps the logarithm finite for zero or negative input.
    const double note = std::round(12.0 * std::log2(std::max(hz, 1.0) / 440.0) + 69.0);
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

PitchSweep::Segment::Segment(double fromHz, double toHz, double bend) noexcept
    : logFrom(std::log(fromHz)), logSpan(std::log(toHz) - logFrom), shape(bend)
{
}

double PitchSweep::Segment::at(double x) const noexcept
{
    return std::exp(logFrom + shape(x) * logSpan);
}

// Each boundary lies at least 0.1 ms after the one before, so at() never divides by zero when
// points coincide. The initialisers rely on t1, t2 and t3 being declared in that order.
PitchSweep::PitchSweep(const KickParams& p) noexcept
    : t1(std::max((double)p.pt1, 0.1)), t2(std::max((double)p.pt2, t1 + 0.1)),
      t3(std::max((double)p.len, t2 + 0.1)), first(p.pf0, p.pf1, p.pc1), second(p.pf1, p.pf2, p.pc2),
      third(p.pf2, p.nota, p.pc3), note(p.nota)
{
}

double PitchSweep::at(double ms) const noexcept
{
    if (ms <= t1)
        return first.at(ms / t1);
    if (ms <= t2)
        return second.at((ms - t1) / (t2 - t1));
    if (ms <= t3)
        return third.at((ms - t2) / (t3 - t2));
    return note;
}

double PitchSweep::segmentMiddleMs(const KickParams& p, int segment) noexcept
{
    switch (segment)
    {
    case 1:
        return (double)p.pt1 / 2.0;
    case 2:
        return (double)(p.pt1 + p.pt2) / 2.0;
    default:
        return (double)(p.pt2 + p.len) / 2.0;
    }
}
} // namespace bui::curves
