#include "engine/EffectsChain.h"

#include <algorithm>
#include <cmath>

void EffectsChain::prepare(double newSampleRate, int maximumBlockLength)
{
    sampleRate = newSampleRate;
    distortion.prepare(sampleRate, maximumBlockLength);
    limiter.prepare(sampleRate);
    equaliser.resetState();
    compressor.envelope = 0.0;
}

void EffectsChain::designFilters(const KickParams& params) noexcept
{
    equaliser.design(sampleRate, params);
    distortion.designTone(sampleRate, params);
}

EffectsChain::Meters EffectsChain::process(float* samples, float* left, float* right, int numSamples,
                                           const KickParams& params) noexcept
{
    Meters meters;
    equaliser.process(samples, numSamples, params);
    distortion.process(samples, numSamples, params);
    meters.compGainReductionDb = compressor.process(samples, numSamples, sampleRate, params);
    meters.blockPeak = limiter.process(samples, left, right, numSamples, params.lim_on);
    meters.limiterGainReductionDb = -20.0f * std::log10(std::max(limiter.getAverageGain(), 1e-6f));
    return meters;
}
