#include "engine/FastTanh.h"

#include "engine/CpuDispatch.h"
#include "engine/FastMath.h"

namespace
{
BOMBO_ALWAYS_INLINE void tanhLoop(double* values, size_t count) noexcept
{
    // Beyond +-20, tanh is 1 in double precision; the limit keeps e^2x in range. A separate pass, since
    // the comparisons would keep the main loop from vectorising.
    for (size_t i = 0; i < count; ++i)
    {
        const double x = values[i];
        values[i] = x > 20.0 ? 20.0 : (x < -20.0 ? -20.0 : x);
    }
    for (size_t i = 0; i < count; ++i)
    {
        const double e = fast_math::exp(2.0 * values[i]);
        values[i] = (e - 1.0) / (e + 1.0);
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
} // namespace

void tanhInPlace(double* values, size_t count) noexcept
{
    if (cpuHasAvx2AndFma())
        tanhAvx2Fma(values, count);
    else
        tanhPlain(values, count);
}
