#include "engine/Curves.h"

#include <algorithm>
#include <cmath>

CurveShape::CurveShape(double bend) noexcept
    : k(7.0 * bend), denominator(std::exp(k) - 1.0), straight(std::abs(k) < 0.001)
{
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

double ampEnvelope(const KickParams& params, double timeMs) noexcept
{
    return AmpEnvelope(params)(timeMs);
}
