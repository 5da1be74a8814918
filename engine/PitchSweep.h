#pragma once

#include "engine/Curves.h"
#include "engine/KickParams.h"

#include <cstddef>

// The body's pitch in Hz at the effective time: three bent segments in log frequency from pf0 through pf1
// and pf2 to the note, then the note.
class PitchSweep
{
public:
    explicit PitchSweep(const KickParams& params) noexcept;

    // hzOut[i] = the pitch at timesMs[i], with vectorised exponentials. The buffers must not overlap.
    void ofBlock(const double* timesMs, double* hzOut, size_t count) const noexcept;

private:
    // One bent segment in log frequency; a flat one (same start and end) is a constant.
    struct Segment
    {
        Segment(double startHz, double endHz, double bend) noexcept;
        // x = (time - fromMs) / lengthMs, the position along the segment.
        void ofBlock(const double* timesMs, double* hzOut, size_t count, double fromMs,
                     double lengthMs) const noexcept;

        double logStart, logSpan;
        CurveShape shape;
        double flatFrequency;
    };

    int segmentAt(double timeMs) const noexcept;

    double t1, t2, t3;
    Segment first, second, third;
    double note;
};
