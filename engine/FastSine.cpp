/*
 * Fills buffers with sines, or with the sines of the single, double and triple angle. Each entry
 * point picks a build once per call, runs the polynomial over every element and gets back a count
 * of the arguments beyond its range. If that count is not zero, a second pass overwrites just
 * those elements with library results. This pass reads the phases again, so an output buffer must
 * not overlap them.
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
        // The limit applies to the scaled value: a phase of 600000 with scale 2 gives 1200000,
        // which is out of range.
        const double x = scale * phases[i];
        out[i] = fast_math::sinOfModerate(x);
        // Written as a negated "less than" so that NaN, which fails every comparison, is counted
        // too. Summing instead of branching keeps the loop vectorisable.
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
BOMBO_ALWAYS_INLINE int harmonicsLoop(const double* phases, double* sines, double* doubleSines,
                                      double* tripleSines, size_t count) noexcept
{
    int outOfRange = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const double x = phases[i];
        double s, c;
        fast_math::sinCosOfModerate(x, s, c);
        sines[i] = s;
        doubleSines[i] = 2.0 * s * c;
        // At x = pi/2, s is 1 and this gives 1 x (3 - 4) = -1, which is sin(3 pi/2).
        tripleSines[i] = s * (3.0 - 4.0 * s * s);
        outOfRange += (int)!(std::abs(x) < moderateLimit);
    }
    return outOfRange;
}

int harmonicsPlain(const double* phases, double* sines, double* doubleSines, double* tripleSines,
                   size_t count) noexcept
{
    return harmonicsLoop(phases, sines, doubleSines, tripleSines, count);
}

BOMBO_AVX2_FMA_TARGET int harmonicsAvx2Fma(const double* phases, double* sines, double* doubleSines,
                                           double* tripleSines, size_t count) noexcept
{
    return harmonicsLoop(phases, sines, doubleSines, tripleSines, count);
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
        // The same product and test as in the loop, so that the elements counted there are the
        // ones replaced here.
        const double x = scale * phases[i];
        if (!(std::abs(x) < moderateLimit))
            out[i] = std::sin(x);
    }
}

void sineAndHarmonicsOfBlock(const double* phases, double* sines, double* doubleSines, double* tripleSines,
                             size_t count) noexcept
{
    const int outOfRange = cpuHasAvx2AndFma()
                               ? harmonicsAvx2Fma(phases, sines, doubleSines, tripleSines, count)
                               : harmonicsPlain(phases, sines, doubleSines, tripleSines, count);
    if (outOfRange == 0)
        return;
    for (size_t i = 0; i < count; ++i)
    {
        const double x = phases[i];
        if (!(std::abs(x) < moderateLimit))
        {
            // All three outputs are replaced, because the double and triple were built from the
            // same unusable s and c.
            sines[i] = std::sin(x);
            doubleSines[i] = std::sin(2.0 * x);
            tripleSines[i] = std::sin(3.0 * x);
        }
    }
}
