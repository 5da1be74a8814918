/*
 * Takes the arcsine of a whole buffer through one shared loop body, built for the baseline CPU and
 * for AVX2 with FMA.
 */
#include "engine/FastAsin.h"

#include "engine/CpuDispatch.h"
#include "engine/FastMath.h"

namespace
{
BOMBO_ALWAYS_INLINE void asinLoop(const double* values, double* out, size_t count) noexcept
{
    for (size_t i = 0; i < count; ++i)
        out[i] = fast_math::asin(values[i]);
}

void asinPlain(const double* values, double* out, size_t count) noexcept
{
    asinLoop(values, out, count);
}

BOMBO_AVX2_FMA_TARGET void asinAvx2Fma(const double* values, double* out, size_t count) noexcept
{
    asinLoop(values, out, count);
}
} // namespace

void asinOfBlock(const double* values, double* out, size_t count) noexcept
{
    // Asked once per call, outside the loop, so that the loop itself stays free of branches.
    if (cpuHasAvx2AndFma())
        asinAvx2Fma(values, out, count);
    else
        asinPlain(values, out, count);
}
