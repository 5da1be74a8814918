#include "engine/FastExp.h"

#include "engine/CpuDispatch.h"
#include "engine/FastMath.h"

#include <cmath>

namespace
{
constexpr double polynomialLimit = 700.0; // e^700 is still a normal double

// Returns how many arguments were out of the polynomial's range.
BOMBO_ALWAYS_INLINE int expLoop(const double* arguments, double* out, size_t count) noexcept
{
    int outOfRange = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const double x = arguments[i];
        out[i] = fast_math::exp(x);
        outOfRange += (int)!(std::abs(x) <= polynomialLimit);
    }
    return outOfRange;
}

int expPlain(const double* arguments, double* out, size_t count) noexcept
{
    return expLoop(arguments, out, count);
}

BOMBO_AVX2_FMA_TARGET int expAvx2Fma(const double* arguments, double* out, size_t count) noexcept
{
    return expLoop(arguments, out, count);
}
} // namespace

void expOfBlock(const double* arguments, double* out, size_t count) noexcept
{
    const int outOfRange =
        cpuHasAvx2AndFma() ? expAvx2Fma(arguments, out, count) : expPlain(arguments, out, count);
    if (outOfRange == 0)
        return;
    // Huge or non-finite arguments (a runaway parameter) are rare: the library takes them.
    for (size_t i = 0; i < count; ++i)
        if (!(std::abs(arguments[i]) <= polynomialLimit))
            out[i] = std::exp(arguments[i]);
}
