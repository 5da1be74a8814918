/*
 * Computes the sines of a buffer in two passes. A polynomial loop, built for the plain instruction
 * set and again for AVX2 with FMA, fills every output and counts the arguments outside its range.
 * Only if that count is not zero does a second pass replace those entries with std::sin.
 */
#include "engine/FastSine.h"

#include "engine/CpuDispatch.h"
#include "engine/FastMath.h"

#include <cmath>

namespace
{
constexpr double moderateLimit = 1048576.0; // 2^20

// Returns how many arguments were out of the polynomial's range.
BOMBO_ALWAYS_INLINE int sineLoop(const double* phases, double* out, size_t count, double scale) noexcept
{
    int outOfRange = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const double x = scale * phases[i];
        out[i] = fast_math::sinOfModerate(x);
        // Written as a negated less-than so that NaN, which fails every comparison, counts as out
        // of range too.
        outOfRange += (int)!(std::abs(x) < moderateLimit);
    }
    return outOfRange;
}

int sinePlain(const double* phases, double* out, size_t count, double scale) noexcept
{
    return sineLoop(phases, out, count, scale);
}

BOMBO_AVX2_FMA_TARGET int sineAvx2Fma(const double* phases, double* out, size_t count, double scale) noexcept
{
    return sineLoop(phases, out, count, scale);
}
} // namespace

void sineOfBlock(const double* phases, double* out, size_t count, double scale) noexcept
{
    const int outOfRange =
        cpuHasAvx2AndFma() ? sineAvx2Fma(phases, out, count, scale) : sinePlain(phases, out, count, scale);
    if (outOfRange == 0)
        return;
    // Huge or non-finite arguments (a runaway phase) are rare: the library takes them.
    for (size_t i = 0; i < count; ++i)
    {
        // phases is read again here, so out must not overlap it.
        const double x = scale * phases[i];
        if (!(std::abs(x) < moderateLimit))
            out[i] = std::sin(x);
    }
}
