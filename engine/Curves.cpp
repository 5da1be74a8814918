#include "engine/Curves.h"

#include <algorithm>
#include <cmath>

double curveShape(double x, double bend) noexcept
{
    x = std::clamp(x, 0.0, 1.0);
    const double k = 7.0 * bend;
    if (std::abs(k) < 0.001)
        return x;
    return (std::exp(k * x) - 1.0) / (std::exp(k) - 1.0);
}

double ampEnvelope(const KickParams& params, double timeMs) noexcept
{
    if (timeMs < 0.0)
        return 0.0;

    const double attackEnd = std::max((double)params.att, 0.01);
    if (timeMs < attackEnd)
        return timeMs / attackEnd;

    const double holdEnd = std::max((double)params.att + (double)params.hold, attackEnd);
    if (timeMs < holdEnd)
        return 1.0;

    const double end = std::max((double)params.len, holdEnd + 1.0);
    if (timeMs >= end)
        return 0.0;

    // A positive body makes the decay drop fast and then flatten, hence the flipped sign.
    const double u = (timeMs - holdEnd) / (end - holdEnd);
    double y = 1.0 - curveShape(u, -0.9 * (double)params.body);
    if (u > 0.97)
        y *= (1.0 - u) / 0.03;
    return std::clamp(y, 0.0, 1.0);
}
