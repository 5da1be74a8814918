#include "engine/Compressor.h"

#include "engine/CpuDispatch.h"
#include "engine/FastMath.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int chunkLength = 256; // envelope levels held on the stack between the two passes

struct Curve
{
    double thresholdLevel; // linear level of the threshold
    double slope;          // 1 - 1 / ratio
    double thresholdDb;
    double makeUp;
    double reductionScale;
};

// Scales the samples by the gain of their envelope levels: above the threshold level^-slope x scale, else
// the make-up gain; then the output level. The reduced gain is computed for every sample, so that the loop
// vectorises.
struct GainPass
{
    double thresholdLevel, slope, reductionScale, makeUp, levelGain;
};

BOMBO_ALWAYS_INLINE void gainLoop(const double* levels, float* x, int count, const GainPass& g) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        const double level = levels[i];
        const double reduced = fast_math::exp(-g.slope * fast_math::log(level)) * g.reductionScale;
        // Chosen on the bits: a plain condition here is compiled as a branch around the maths.
        const uint64_t above = uint64_t(0) - (uint64_t)(level > g.thresholdLevel);
        const double gain = fast_math::detail::fromBits((fast_math::detail::bitsOf(reduced) & above) |
                                                        (fast_math::detail::bitsOf(g.makeUp) & ~above));
        x[i] = (float)((double)x[i] * gain * g.levelGain);
    }
}

void applyGainsPlain(const double* levels, float* x, int count, const GainPass& g) noexcept
{
    gainLoop(levels, x, count, g);
}

BOMBO_AVX2_FMA_TARGET void applyGainsAvx2Fma(const double* levels, float* x, int count,
                                             const GainPass& g) noexcept
{
    gainLoop(levels, x, count, g);
}

void applyGains(const double* levels, float* x, int count, const GainPass& g) noexcept
{
    if (cpuHasAvx2AndFma())
        applyGainsAvx2Fma(levels, x, count, g);
    else
        applyGainsPlain(levels, x, count, g);
}

// The reduction grows with the level, so a block's largest is that of its loudest envelope.
float reductionDbAt(const Curve& curve, double loudestLevel) noexcept
{
    if (loudestLevel <= 0.0)
        return 0.0f;
    return std::max(0.0f, (float)(curve.slope * (20.0 * std::log10(loudestLevel) - curve.thresholdDb)));
}
} // namespace

float Compressor::process(float* samples, int numSamples, double sr, const KickParams& p,
                          bool inputSilent) noexcept
{
    // Silence times any gain stays +0; at rest the envelope stays 0, a level of 1e-9 below any threshold.
    if (inputSilent && (!p.comp_on || envelope == 0.0))
        return 0.0f;

    const double levelGain = std::pow(10.0, (double)p.level / 20.0);
    if (!p.comp_on)
    {
        for (int i = 0; i < numSamples; ++i)
            samples[i] = (float)((double)samples[i] * levelGain);
        return 0.0f;
    }

    const double attackCoefficient = std::exp(-1.0 / ((double)std::max(p.catt, 0.1f) * sr * 0.001));
    const double releaseCoefficient = std::exp(-1.0 / ((double)std::max(p.crel, 5.0f) * sr * 0.001));
    Curve curve;
    curve.thresholdDb = p.cthr;
    curve.slope = 1.0 - 1.0 / std::max((double)p.crat, 1.0);
    // Make-up restores 40 % of the reduction that a 0 dBFS level would get.
    curve.makeUp = std::pow(10.0, 0.4 * curve.slope * (-curve.thresholdDb) / 20.0);
    // Above the threshold the gain 10^(-slope x (20 log10 L - threshold) / 20) is L^-slope x 10^(slope x
    // threshold / 20): one logarithm and one exponential per sample instead of a logarithm and a power.
    curve.thresholdLevel = std::pow(10.0, curve.thresholdDb / 20.0);
    curve.reductionScale = std::pow(10.0, curve.slope * curve.thresholdDb / 20.0) * curve.makeUp;

    if (inputSilent)
    {
        // With no input the envelope only releases, so its first level is the block's loudest.
        if (numSamples <= 0)
            return 0.0f;
        envelope *= releaseCoefficient;
        const double firstLevel = envelope + 1e-9;
        for (int i = 1; i < numSamples; ++i)
            envelope *= releaseCoefficient;
        return firstLevel > curve.thresholdLevel ? reductionDbAt(curve, firstLevel) : 0.0f;
    }

    double loudestLevel = 0.0;
    double levels[chunkLength];
    for (int start = 0; start < numSamples; start += chunkLength)
    {
        const int length = std::min(chunkLength, numSamples - start);
        float* const x = samples + start;

        // The envelope is one running recurrence; the gains that follow from it are independent, so they
        // get a pass of their own that vectorises.
        double env = envelope;
        double chunkLoudest = 0.0;
        for (int i = 0; i < length; ++i)
        {
            const double a = std::abs((double)x[i]);
            env = a + (env - a) * (a > env ? attackCoefficient : releaseCoefficient);
            const double level = env + 1e-9;
            levels[i] = level;
            if (level > curve.thresholdLevel)
                chunkLoudest = std::max(chunkLoudest, level);
        }
        envelope = env;
        loudestLevel = std::max(loudestLevel, chunkLoudest);

        // Below the threshold every gain is the make-up gain: the reduced ones need not be computed.
        if (chunkLoudest == 0.0)
        {
            for (int i = 0; i < length; ++i)
                x[i] = (float)((double)x[i] * curve.makeUp * levelGain);
            continue;
        }
        applyGains(levels, x, length,
                   {curve.thresholdLevel, curve.slope, curve.reductionScale, curve.makeUp, levelGain});
    }
    return reductionDbAt(curve, loudestLevel);
}
