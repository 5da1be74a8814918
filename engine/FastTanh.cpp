#include "engine/FastTanh.h"

#include <cstdint>
#include <cstring>

namespace
{
// e^z for |z| <= 40: z = n ln 2 + r with |r| <= ln 2 / 2, e^r by its Taylor series to r^12 (error below
// 2e-16), 2^n put straight into the exponent bits.
inline double expOfSmall(double z) noexcept
{
    constexpr double log2e = 1.4426950408889634074;
    constexpr double ln2High = 6.93147180369123816490e-01;
    constexpr double ln2Low = 1.90821492927058770002e-10;
    constexpr double roundingShift = 6755399441055744.0; // 1.5 x 2^52: adding it rounds to an integer

    const double shifted = z * log2e + roundingShift;
    const double n = shifted - roundingShift;
    const double r = (z - n * ln2High) - n * ln2Low;

    double p = 1.0 / 479001600.0;
    p = p * r + 1.0 / 39916800.0;
    p = p * r + 1.0 / 3628800.0;
    p = p * r + 1.0 / 362880.0;
    p = p * r + 1.0 / 40320.0;
    p = p * r + 1.0 / 5040.0;
    p = p * r + 1.0 / 720.0;
    p = p * r + 1.0 / 120.0;
    p = p * r + 1.0 / 24.0;
    p = p * r + 1.0 / 6.0;
    p = p * r + 0.5;
    p = p * r + 1.0;
    p = p * r + 1.0;

    // The low bits of `shifted` hold n; moved into the exponent field they make 2^n.
    int64_t bits;
    std::memcpy(&bits, &shifted, sizeof bits);
    bits = (bits + 1023) << 52;
    double scale;
    std::memcpy(&scale, &bits, sizeof scale);
    return p * scale;
}
} // namespace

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
        const double e = expOfSmall(2.0 * values[i]);
        values[i] = (e - 1.0) / (e + 1.0);
    }
}
