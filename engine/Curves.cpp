#include "engine/Curves.h"
#include "engine/TimeRuns.h"

#include "engine/FastExp.h"

#include <algorithm>
#include <cmath>

CurveShape::CurveShape(double bend) noexcept
    : k(7.0 * bend), denominator(std::exp(k) - 1.0), straight(std::abs(k) < 0.001)
{
}

namespace
{
// The block passes work on the stack in chunks of this many values.
constexpr size_t chunkLength = 64;
} // namespace

void CurveShape::ofBlock(const double* x, double* out, size_t count) const noexcept
{
    if (straight)
    {
        for (size_t i = 0; i < count; ++i)
            out[i] = std::clamp(x[i], 0.0, 1.0);
        return;
    }
    double arguments[chunkLength];
    for (size_t start = 0; start < count; start += chunkLength)
    {
        const size_t length = std::min(chunkLength, count - start);
        for (size_t i = 0; i < length; ++i)
            arguments[i] = k * std::clamp(x[start + i], 0.0, 1.0);
        double* const chunk = out + start;
        expOfBlock(arguments, chunk, length);
        for (size_t i = 0; i < length; ++i)
            chunk[i] = (chunk[i] - 1.0) / denominator;
    }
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

void AmpEnvelope::ofBlock(const double* timesMs, double* out, size_t count) const noexcept
{
    forEachRunOfOneKind(
        timesMs, count, [this](double timeMs) { return stageAt(timeMs); },
        [&](Stage stage, size_t start, size_t runEnd)
        {
            switch (stage)
            {
            case Stage::before:
            case Stage::after:
                std::fill(out + start, out + runEnd, 0.0);
                break;
            case Stage::attack:
                for (size_t i = start; i < runEnd; ++i)
                    out[i] = timesMs[i] / attackEnd;
                break;
            case Stage::hold:
                std::fill(out + start, out + runEnd, 1.0);
                break;
            case Stage::decay:
                decayOfBlock(timesMs + start, out + start, runEnd - start);
                break;
            }
        });
}

void AmpEnvelope::decayOfBlock(const double* timesMs, double* out, size_t count) const noexcept
{
    const double span = end - holdEnd;
    double progress[chunkLength], closingFade[chunkLength];
    for (size_t start = 0; start < count; start += chunkLength)
    {
        const size_t length = std::min(chunkLength, count - start);
        for (size_t i = 0; i < length; ++i)
            progress[i] = (timesMs[start + i] - holdEnd) / span;
        double* const chunk = out + start;
        decay.ofBlock(progress, chunk, length);
        // The closing fade over the last 3 %, as a factor of 1 before it (y x 1 is y). Products taken on
        // every sample and conditions on values, not branches or std::clamp's references, so that the loops
        // vectorise.
        for (size_t i = 0; i < length; ++i)
        {
            const double fade = (1.0 - progress[i]) / 0.03;
            closingFade[i] = progress[i] > 0.97 ? fade : 1.0;
        }
        for (size_t i = 0; i < length; ++i)
        {
            const double shaped = (1.0 - chunk[i]) * closingFade[i];
            const double atLeastZero = shaped < 0.0 ? 0.0 : shaped;
            chunk[i] = 1.0 < atLeastZero ? 1.0 : atLeastZero;
        }
    }
}
