#include "engine/Curves.h"

#include <algorithm>
#include <cmath>

CurveShape::CurveShape(double bend) noexcept
    : k(7.0 * bend), denominator(std::exp(k) - 1.0), straight(std::abs(k) < 0.001)
{
}

double CurveShape::operator()(double x) const noexcept
{
    x = std::clamp(x, 0.0, 1.0);
    if (straight)
        return x;
    return (std::exp(k * x) - 1.0) / denominator;
}

double curveShape(double x, double bend) noexcept
{
    return CurveShape(bend)(x);
}

// A positive body makes the decay drop fast and then flatten, hence the flipped sign of its bend.
AmpEnvelope::AmpEnvelope(const KickParams& p) noexcept
    : attackEnd(std::max((double)p.att, 0.01)), holdEnd(std::max((double)p.att + (double)p.hold, attackEnd)),
      end(std::max((double)p.len, holdEnd + 1.0)), decay(-0.9 * (double)p.body)
{
}

double AmpEnvelope::operator()(double timeMs) const noexcept
{
    if (timeMs < 0.0)
        return 0.0;
    if (timeMs < attackEnd)
        return timeMs / attackEnd; // linear attack
    if (timeMs < holdEnd)
        return 1.0;
    if (timeMs >= end)
        return 0.0;

    const double u = (timeMs - holdEnd) / (end - holdEnd);
    double y = 1.0 - decay(u);
    if (u > 0.97)
        y *= (1.0 - u) / 0.03; // closing fade over the last 3 %
    return std::clamp(y, 0.0, 1.0);
}

double ampEnvelope(const KickParams& params, double timeMs) noexcept
{
    return AmpEnvelope(params)(timeMs);
}
