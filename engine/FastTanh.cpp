#include "engine/FastTanh.h"

#include "engine/FastMath.h"

void tanhInPlace(double* values, size_t count) noexcept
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
