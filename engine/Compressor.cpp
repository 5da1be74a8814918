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
    // Above the threshold the gain 10^(-slope x (20 log10 L - threshold) / 20) is L^-slope x 10^(slope x
    // threshold / 20): one logarithm and one exponential per sample instead of a logarithm and a power.
    const double thresholdLevel = std::pow(10.0, threshold / 20.0);
    const double reductionScale = std::pow(10.0, slope * threshold / 20.0) * makeUp;
    double loudestLevel = 0.0;

    for (int i = 0; i < numSamples; ++i)
    {
        double x = samples[i];
        const double a = std::abs(x);
        envelope = a + (envelope - a) * (a > envelope ? attackCoefficient : releaseCoefficient);
        const double level = envelope + 1e-9;
        if (level > thresholdLevel)
        {
            x *= std::exp(-slope * std::log(level)) * reductionScale;
            loudestLevel = std::max(loudestLevel, level);
        }
        else
        {
            x *= makeUp;
        }
        x *= levelGain;
        samples[i] = (float)x;
    }

    // The reduction grows with the level, so the block's largest is that of its loudest envelope.
    if (loudestLevel > 0.0)
        largestReduction = std::max(0.0f, (float)(slope * (20.0 * std::log10(loudestLevel) - threshold)));
    return largestReduction;
}
