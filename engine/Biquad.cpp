/*
 * Computes the coefficients of the low-pass, shelf and peak sections. Each design limits its
 * frequency, works out the six raw coefficients and passes them to setNormalised, which stores
 * five. The sample rate and, where there is one, q must be above zero, since both are divisors.
 */
#include "engine/Biquad.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// At 48000 Hz the limit is 21600 Hz; at 8000 Hz it is 3600 Hz.
double belowNyquistMargin(double sampleRate, double frequency) noexcept
{
    return std::min(frequency, 0.45 * sampleRate);
}

// Biquad::process has no a0 term, so everything is divided by it here.
void setNormalised(Biquad& filter, double b0, double b1, double b2, double a0, double a1, double a2) noexcept
{
    filter.b0 = b0 / a0;
    filter.b1 = b1 / a0;
    filter.b2 = b2 / a0;
    filter.a1 = a1 / a0;
    filter.a2 = a2 / a0;
}
} // namespace

void designLowPass(Biquad& filter, double sampleRate, double frequency, double q) noexcept
{
    // At 0 Hz cosW0 would be 1 and all three b coefficients zero, which mutes the signal; the
    // floor prevents that.
    frequency = frequency < 20.0 ? 20.0 : belowNyquistMargin(sampleRate, frequency);
    const double w0 = twoPi * frequency / sampleRate;
    const double cosW0 = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    setNormalised(filter, (1.0 - cosW0) / 2.0, 1.0 - cosW0, (1.0 - cosW0) / 2.0, 1.0 + alpha, -2.0 * cosW0,
                  1.0 - alpha);
}

void designShelf(Biquad& filter, double sampleRate, double frequency, double gainDb, bool high) noexcept
{
    frequency = belowNyquistMargin(sampleRate, frequency);
    // The divisor is 40 because a is the square root of the linear gain: +6 dB gives a = 1.41, and
    // the shelf settles at a * a = 2.0.
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w0 = twoPi * frequency / sampleRate;
    const double cosW0 = std::cos(w0);
    const double alpha = std::sin(w0) / 2.0 * std::sqrt(2.0); // shelf slope S = 1
    const double twoSqrtAAlpha = 2.0 * std::sqrt(a) * alpha;

    // The two shelves mirror each other: the sign of cosW0 flips, and the middle coefficients
    // change sign.
    if (high)
        setNormalised(filter, a * ((a + 1.0) + (a - 1.0) * cosW0 + twoSqrtAAlpha),
                      -2.0 * a * ((a - 1.0) + (a + 1.0) * cosW0),
                      a * ((a + 1.0) + (a - 1.0) * cosW0 - twoSqrtAAlpha),
                      (a + 1.0) - (a - 1.0) * cosW0 + twoSqrtAAlpha, 2.0 * ((a - 1.0) - (a + 1.0) * cosW0),
                      (a + 1.0) - (a - 1.0) * cosW0 - twoSqrtAAlpha);
    else
        setNormalised(filter, a * ((a + 1.0) - (a - 1.0) * cosW0 + twoSqrtAAlpha),
                      2.0 * a * ((a - 1.0) - (a + 1.0) * cosW0),
                      a * ((a + 1.0) - (a - 1.0) * cosW0 - twoSqrtAAlpha),
                      (a + 1.0) + (a - 1.0) * cosW0 + twoSqrtAAlpha, -2.0 * ((a - 1.0) + (a + 1.0) * cosW0),
                      (a + 1.0) + (a - 1.0) * cosW0 - twoSqrtAAlpha);
}

void designPeak(Biquad& filter, double sampleRate, double frequency, double q, double gainDb) noexcept
{
    frequency = belowNyquistMargin(sampleRate, frequency);
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w0 = twoPi * frequency / sampleRate;
    const double cosW0 = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    // At the centre the gain is (alpha * a) / (alpha / a) = a * a. At 0 dB a is 1, so both halves
    // match and the signal passes unchanged.
    setNormalised(filter, 1.0 + alpha * a, -2.0 * cosW0, 1.0 - alpha * a, 1.0 + alpha / a, -2.0 * cosW0,
                  1.0 - alpha / a);
}
