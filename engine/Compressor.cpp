#include "engine/Compressor.h"

#include <algorithm>
#include <cmath>

float Compressor::process(float* samples, int numSamples, double sr, const KickParams& p) noexcept
{
    const double attackCoefficient = std::exp(-1.0 / ((double)std::max(p.catt, 0.1f) * sr * 0.001));
    const double releaseCoefficient = std::exp(-1.0 / ((double)std::max(p.crel, 5.0f) * sr * 0.001));
    const double levelGain = std::pow(10.0, (double)p.level / 20.0);
    const double threshold = p.cthr;
    float largestReduction = 0.0f;

    if (!p.comp_on)
    {
        for (int i = 0; i < numSamples; ++i)
            samples[i] = (float)((double)samples[i] * levelGain);
        return largestReduction;
    }

    const double ratio = std::max((double)p.crat, 1.0);
    const double slope = 1.0 - 1.0 / ratio;
    // Make-up restores 40 % of the reduction that a 0 dBFS level would get.
    const double makeUp = std::pow(10.0, 0.4 * slope * (-threshold) / 20.0);

    for (int i = 0; i < numSamples; ++i)
    {
        double x = samples[i];
        const double a = std::abs(x);
        envelope = a + (envelope - a) * (a > envelope ? attackCoefficient : releaseCoefficient);
        const double levelDb = 20.0 * std::log10(envelope + 1e-9);
        const double reductionDb = levelDb > threshold ? slope * (levelDb - threshold) : 0.0;
        largestReduction = std::max(largestReduction, (float)reductionDb);
        x *= std::pow(10.0, -reductionDb / 20.0) * makeUp;
        x *= levelGain;
        samples[i] = (float)x;
    }
    return largestReduction;
}
