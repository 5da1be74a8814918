#pragma once

// Exponential, logarithm and sine within a few units of the last place of the library's, written without
// library calls or branches so that the compiler can vectorise the loops that call them (one at a time they
// are slower than the library's). Always inlined: the CPU-specific copies of those loops must get their own
// copy of the maths.

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__GNUC__)
#define BOMBO_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define BOMBO_ALWAYS_INLINE inline
#endif

namespace fast_math
{
namespace detail
{
constexpr double roundingShift = 6755399441055744.0; // 1.5 x 2^52: adding it rounds to an integer
constexpr double ln2High = 6.93147180369123816490e-01;
constexpr double ln2Low = 1.90821492927058770002e-10;

BOMBO_ALWAYS_INLINE uint64_t bitsOf(double x) noexcept
{
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

BOMBO_ALWAYS_INLINE double fromBits(uint64_t bits) noexcept
{
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}
} // namespace detail

// e^z for |z| <= 700: z = n ln 2 + r with |r| <= ln 2 / 2, e^r by its Taylor series to r^12 (error below
// 2e-16), 2^n put straight into the exponent bits.
BOMBO_ALWAYS_INLINE double exp(double z) noexcept
{
    using namespace detail;
    constexpr double log2e = 1.4426950408889634074;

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
    return p * fromBits((bitsOf(shifted) + 1023u) << 52);
}

// ln x for positive normal x: x = 2^e m with m in [sqrt(1/2), sqrt(2)), ln m = 2 atanh((m - 1) / (m + 1))
// by its series to the 23rd power (error below 1e-16).
BOMBO_ALWAYS_INLINE double log(double x) noexcept
{
    using namespace detail;
    // Offsetting the bits by those of sqrt(1/2) moves the exponent's step from 1 to sqrt(1/2), so that the
    // split needs no comparison.
    constexpr uint64_t sqrtHalfBits = 0x3fe6a09e00000000u;
    constexpr uint64_t oneBits = 0x3ff0000000000000u;
    constexpr uint64_t mantissaBits = (uint64_t(1) << 52) - 1;

    const uint64_t shifted = bitsOf(x) + (oneBits - sqrtHalfBits);
    const double m = fromBits((shifted & mantissaBits) + sqrtHalfBits);
    // The biased exponent, turned into a double through the bits of 2^52 + e.
    const double e = fromBits((shifted >> 52) | bitsOf(4503599627370496.0)) - (4503599627370496.0 + 1023.0);

    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double p = 2.0 / 23.0;
    p = p * s2 + 2.0 / 21.0;
    p = p * s2 + 2.0 / 19.0;
    p = p * s2 + 2.0 / 17.0;
    p = p * s2 + 2.0 / 15.0;
    p = p * s2 + 2.0 / 13.0;
    p = p * s2 + 2.0 / 11.0;
    p = p * s2 + 2.0 / 9.0;
    p = p * s2 + 2.0 / 7.0;
    p = p * s2 + 2.0 / 5.0;
    p = p * s2 + 2.0 / 3.0;
    const double lnM = 2.0 * s + s * s2 * p;
    return e * ln2High + (lnM + e * ln2Low);
}

namespace detail
{
// x = q pi/2 + r with |r| <= pi/4 (pi/2 in three parts, each product with q exact), and the minimax sine
// and cosine of r; the low bits of `quadrant` hold q.
struct ReducedAngle
{
    double sinR, cosR;
    uint64_t quadrant;
};

BOMBO_ALWAYS_INLINE ReducedAngle reduceAngle(double x) noexcept
{
    constexpr double twoOverPi = 6.36619772367581382433e-01;
    constexpr double pio2Part1 = 1.57079632673412561417e+00;
    constexpr double pio2Part2 = 6.07710050630396597660e-11;
    constexpr double pio2Part3 = 2.02226624871116645580e-21;

    const double shifted = x * twoOverPi + roundingShift;
    const double q = shifted - roundingShift;
    const double r = ((x - q * pio2Part1) - q * pio2Part2) - q * pio2Part3;

    const double z = r * r;
    const double w = z * z;
    const double sinPoly = 8.33333333332248946124e-03 +
                           z * (-1.98412698298579493134e-04 + z * 2.75573137070700676789e-06) +
                           z * w * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10);
    const double sinR = r + z * r * (-1.66666666666666324348e-01 + z * sinPoly);
    const double cosPoly = z * (4.16666666666666019037e-02 +
                                z * (-1.38888888888741095749e-03 + z * 2.48015872894767294178e-05)) +
                           w * w *
                               (-2.75573143513906633035e-07 +
                                z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11));
    const double halfZ = 0.5 * z;
    const double oneMinusHalfZ = 1.0 - halfZ;
    const double cosR = oneMinusHalfZ + (((1.0 - oneMinusHalfZ) - halfZ) + z * cosPoly);
    return {sinR, cosR, bitsOf(shifted)};
}

// The sine of q pi/2 + r: odd quadrants take the cosine, the upper two the negative; both chosen on the
// bits, without a branch.
BOMBO_ALWAYS_INLINE double sineInQuadrant(double sinR, double cosR, uint64_t quadrant) noexcept
{
    const uint64_t takeCosine = uint64_t(0) - (quadrant & 1u);
    const uint64_t magnitude = (bitsOf(cosR) & takeCosine) | (bitsOf(sinR) & ~takeCosine);
    return fromBits(magnitude ^ ((quadrant & 2u) << 62));
}
} // namespace detail

// sin x for |x| < 2^20 (the caller sends larger or non-finite arguments to the library).
BOMBO_ALWAYS_INLINE double sinOfModerate(double x) noexcept
{
    const auto angle = detail::reduceAngle(x);
    return detail::sineInQuadrant(angle.sinR, angle.cosR, angle.quadrant);
}

// sin x and cos x for |x| < 2^20 from one reduction; the sine is sinOfModerate's, and cos x = sin(x + pi/2)
// is the next quadrant's.
BOMBO_ALWAYS_INLINE void sinCosOfModerate(double x, double& sine, double& cosine) noexcept
{
    const auto angle = detail::reduceAngle(x);
    sine = detail::sineInQuadrant(angle.sinR, angle.cosR, angle.quadrant);
    cosine = detail::sineInQuadrant(angle.sinR, angle.cosR, angle.quadrant + 1u);
}

// asin x for |x| <= 1 (larger or non-finite arguments give NaN): the classic rational approximation, near
// 0 directly and towards +-1 through asin x = pi/2 - 2 asin sqrt((1 - |x|) / 2), with pi/2 and the square
// root split in two parts where the result would otherwise lose bits. One rational on the argument that the
// range needs; the forms are chosen on the bits, so that the loops that call it vectorise.
BOMBO_ALWAYS_INLINE double asin(double x) noexcept
{
    using namespace detail;
    constexpr double pio2High = 1.57079632679489655800e+00;
    constexpr double pio2Low = 6.12323399573676603587e-17;
    constexpr double pio4High = 7.85398163397448278999e-01;
    constexpr uint64_t signBit = uint64_t(1) << 63;
    const auto choose = [](bool condition, double ifTrue, double ifFalse)
    {
        const uint64_t mask = uint64_t(0) - (uint64_t)condition;
        return fromBits((bitsOf(ifTrue) & mask) | (bitsOf(ifFalse) & ~mask));
    };

    const uint64_t sign = bitsOf(x) & signBit;
    const double magnitude = fromBits(bitsOf(x) & ~signBit);
    const bool nearZero = magnitude < 0.5;

    // Near 0 the rational takes t = x^2; towards 1, t = z = (1 - |x|) / 2 with s = sqrt z.
    const double z = (1.0 - magnitude) * 0.5;
    const double t = choose(nearZero, magnitude * magnitude, z);
    const double p =
        t * (1.66666666666666657415e-01 +
             t * (-3.25565818622400915405e-01 +
                  t * (2.01212532134862925881e-01 +
                       t * (-4.00555345006794114027e-02 +
                            t * (7.91534994289814532176e-04 + t * 3.47933107596021167570e-05)))));
    const double q = 1.0 + t * (-2.40339491173441421878e+00 +
                                t * (2.02094576023350569471e+00 +
                                     t * (-6.88283971605453293030e-01 + t * 7.70381505559019352791e-02)));
    const double r = p / q;

    const double small = magnitude + magnitude * r;
    const double s = std::sqrt(z);
    // Close to 1, where s is small, the plain form is exact enough.
    const double nearOne = pio2High - (2.0 * (s + s * r) - pio2Low);
    // Between, s = sHigh + correction with sHigh holding the upper half of the bits.
    const double sHigh = fromBits(bitsOf(s) & 0xffffffff00000000u);
    const double correction = (z - sHigh * sHigh) / (s + sHigh);
    const double between =
        pio4High - ((2.0 * s * r - (pio2Low - 2.0 * correction)) - (pio4High - 2.0 * sHigh));

    const double result = choose(nearZero, small, choose(magnitude >= 0.975, nearOne, between));
    return fromBits(bitsOf(result) | sign);
}
} // namespace fast_math
