#pragma once

#include "engine/KickParams.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// Bends a 0..1 ramp: bend < 0 rises fast then flattens, bend > 0 starts slowly, bend 0 is the straight line.
// x is clamped to 0..1; the result runs from 0 to 1. The pitch segments and the volume decay both use it,
// and the curve editors draw with it, so what is drawn is what sounds.
double curveShape(double x, double bend) noexcept;

// The kick's volume curve at timeMs since the note started: linear attack, hold, bent decay and a linear
// closing fade over the last 3 % of the decay. Result in 0..1.
double ampEnvelope(const KickParams& params, double timeMs) noexcept;

// curveShape with its bend fixed: the same results, with the part that depends only on the bend computed
// once. For the per-sample loops.
class CurveShape
{
public:
    explicit CurveShape(double bend) noexcept;
    double operator()(double x) const noexcept;
    // The same for a whole buffer, with a vectorised exponential (within a few units of the last place of
    // the one above). x and out may be the same buffer.
    void ofBlock(const double* x, double* out, size_t count) const noexcept;

private:
    double k;
    double denominator;
    bool straight;
};

// ampEnvelope of one record: the same results, with the record's constants computed once.
class AmpEnvelope
{
public:
    explicit AmpEnvelope(const KickParams& params) noexcept;
    double operator()(double timeMs) const noexcept;
    // The same for a whole buffer of times, with a vectorised exponential (within a few units of the last
    // place of the one above). timesMs and out may be the same buffer.
    void ofBlock(const double* timesMs, double* out, size_t count) const noexcept;

private:
    enum class Stage
    {
        before,
        attack,
        hold,
        decay,
        after
    };
    Stage stageAt(double timeMs) const noexcept;
    void decayOfBlock(const double* timesMs, double* out, size_t count) const noexcept;

    double attackEnd, holdEnd, end;
    CurveShape decay;
};

// Defined here so that the loops that call them point by point inline them.
inline double CurveShape::operator()(double x) const noexcept
{
    x = std::clamp(x, 0.0, 1.0);
    if (straight)
        return x;
    return (std::exp(k * x) - 1.0) / denominator;
}

inline AmpEnvelope::Stage AmpEnvelope::stageAt(double timeMs) const noexcept
{
    if (timeMs < 0.0)
        return Stage::before;
    if (timeMs < attackEnd)
        return Stage::attack;
    if (timeMs < holdEnd)
        return Stage::hold;
    if (timeMs >= end)
        return Stage::after;
    return Stage::decay;
}

inline double AmpEnvelope::operator()(double timeMs) const noexcept
{
    switch (stageAt(timeMs))
    {
    case Stage::before:
    case Stage::after:
        return 0.0;
    case Stage::attack:
        return timeMs / attackEnd; // linear attack
    case Stage::hold:
        return 1.0;
    case Stage::decay:
        break;
    }

    const double u = (timeMs - holdEnd) / (end - holdEnd);
    double y = 1.0 - decay(u);
    if (u > 0.97)
        y *= (1.0 - u) / 0.03; // closing fade over the last 3 %
    return std::clamp(y, 0.0, 1.0);
}
