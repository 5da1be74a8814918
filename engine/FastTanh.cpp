#include "engine/FastTanh.h"

#include "engine/CpuDispatch.h"
#include "engine/FastMath.h"

namespace
{
// Beyond +-20, tanh is 1 in double precision; the limit keeps e^2x in range. A pass of its own, since the
// comparisons would keep the loops that follow from vectorising.
BOMBO_ALWAYS_INLINE void limitTanhArguments(double* values, size_t count) noexcept
{
    for (size_t i = 0; i < count; ++i)
    {
        const double x = values[i];
        values[i] = x > 20.0 ? 20.0 : (x < -20.0 ? -20.0 : x);
    }
}

BOMBO_ALWAYS_INLINE void tanhLoop(double* values, size_t count) noexcept
{
    limitTanhArguments(values, count);
    for (size_t i = 0; i < count; ++i)
    {
        const double e = fast_math::exp(2.0 * values[i]);
        values[i] = (e - 1.0) / (e + 1.0);
    }
}

BOMBO_ALWAYS_INLINE void tuboLoop(float* samples, double* scratch, size_t count, double g, double mix,
                                  double norm) noexcept
{
    // With e = e^2y and e0 = e^(2 x 0.25): (tanh y - tanh 0.25) / norm = 2 (e - e0) / ((e + 1) (e0 + 1)
    // norm), one division instead of the two that this loop would otherwise wait on. Both exponentials come
    // from the same build, so 0 maps to exactly 0.
    const double e0 = fast_math::exp(2.0 * 0.25);
    const double scale = 2.0 / ((e0 + 1.0) * norm);
    for (size_t i = 0; i < count; ++i)
        scratch[i] = g * (double)samples[i] + 0.25;
    limitTanhArguments(scratch, count);
    for (size_t i = 0; i < count; ++i)
    {
        const double e = fast_math::exp(2.0 * scratch[i]);
        const double curve = scale * (e - e0) / (e + 1.0);
        const double x = samples[i];
        samples[i] = (float)((1.0 - mix) * x + mix * curve);
    }
}

void tanhPlain(double* values, size_t count) noexcept
{
    tanhLoop(values, count);
}

BOMBO_AVX2_FMA_TARGET void tanhAvx2Fma(double* values, size_t count) noexcept
{
    tanhLoop(values, count);
}

void tuboPlain(float* samples, double* scratch, size_t count, double g, double mix, double norm) noexcept
{
    tuboLoop(samples, scratch, count, g, mix, norm);
}

BOMBO_AVX2_FMA_TARGET void tuboAvx2Fma(float* samples, double* scratch, size_t count, double g, double mix,
                                       double norm) noexcept
{
    tuboLoop(samples, scratch, count, g, mix, norm);
}
} // namespace

void tanhInPlace(double* values, size_t count) noexcept
{
    if (cpuHasAvx2AndFma())
        tanhAvx2Fma(values, count);
    else
        tanhPlain(values, count);
}

void tuboCurveInPlace(float* samples, double* scratch, size_t count, double g, double mix,
                      double norm) noexcept
{
    if (cpuHasAvx2AndFma())
        tuboAvx2Fma(samples, scratch, count, g, mix, norm);
    else
        tuboPlain(samples, scratch, count, g, mix, norm);
}
