/*
 * Turns a block of times into pitches. Runs of times that share a segment are bent and
 * interpolated together in log frequency, and times past the last segment get the plain note. The
 * constructor fixes boundaries and segments and rendering only reads them, so changed parameters
 * need a new PitchSweep.
 */
#include "engine/PitchSweep.h"
#include "engine/TimeRuns.h"

#include "engine/FastExp.h"

#include <algorithm>
#include <cmath>

PitchSweep::Segment::Segment(double startHz, double endHz, double bend) noexcept
    : logStart(std::log(startHz)), logSpan(std::log(endHz) - logStart), shape(bend),
      flatFrequency(std::exp(logStart))
{
}

void PitchSweep::Segment::ofBlock(const double* timesMs, double* hzOut, size_t count, double fromMs,
                                  double lengthMs) const noexcept
{
    // A zero span gives the same pitch at every position, so the bend and the exponentials are
    // skipped.
    if (logSpan == 0.0)
    {
        std::fill(hzOut, hzOut + count, flatFrequency);
        return;
    }
    constexpr size_t chunkLength = 64;
    double positions[chunkLength];
    for (size_t start = 0; start < count; start += chunkLength)
    {
        const size_t length = std::min(chunkLength, count - start);
        for (size_t i = 0; i < length; ++i)
            positions[i] = (timesMs[start + i] - fromMs) / lengthMs;
        shape.ofBlock(positions, positions, length);
        // Equal steps here are equal musical intervals: from 200 to 50 Hz, a bent position of 0.5
        // gives 100 Hz, not 125.
        for (size_t i = 0; i < length; ++i)
            positions[i] = logStart + positions[i] * logSpan;
        expOfBlock(positions, hzOut + start, length);
    }
}

// Each boundary lies at least 0.1 ms after the previous one, so no segment length divides by zero:
// pt1 = pt2 = 0 gives t1 = 0.1 and t2 = 0.2.
PitchSweep::PitchSweep(const KickParams& p) noexcept
    : t1(std::max((double)p.pt1, 0.1)), t2(std::max((double)p.pt2, t1 + 0.1)),
      t3(std::max((double)p.len, t2 + 0.1)), first(p.pf0, p.pf1, p.pc1), second(p.pf1, p.pf2, p.pc2),
      third(p.pf2, p.nota, p.pc3), note(p.nota)
{
}

int PitchSweep::segmentAt(double timeMs) const noexcept
{
    // A time exactly on a boundary belongs to the segment that ends there.
    if (timeMs <= t1)
        return 0;
    if (timeMs <= t2)
        return 1;
    if (timeMs <= t3)
        return 2;
    return 3;
}

void PitchSweep::ofBlock(const double* timesMs, double* hzOut, size_t count) const noexcept
{
    forEachRunOfOneKind(
        timesMs, count, [this](double timeMs) { return segmentAt(timeMs); },
        [&](int segment, size_t start, size_t end)
        {
            const double* const times = timesMs + start;
            double* const hz = hzOut + start;
            const size_t length = end - start;
            switch (segment)
            {
            case 0:
                first.ofBlock(times, hz, length, 0.0, t1);
                break;
            case 1:
                second.ofBlock(times, hz, length, t1, t2 - t1);
                break;
            case 2:
                third.ofBlock(times, hz, length, t2, t3 - t2);
                break;
            default:
                std::fill(hz, hz + length, note);
                break;
            }
        });
}
