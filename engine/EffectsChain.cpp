#include "engine/EffectsChain.h"

#include "engine/Silence.h"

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
    // Each stage is told when its input is silent, so that it can do only what keeps its state exact; a
    // stage that left the samples alone leaves that answer standing.
    const auto silent = [&] { return shortcuts && isSilentBlock(samples, numSamples); };
    Meters meters;
    bool inputSilent = silent();
    if (equaliser.process(samples, numSamples, params, inputSilent))
        inputSilent = silent();
    if (distortion.process(samples, numSamples, params, inputSilent))
        inputSilent = silent();
    meters.compGainReductionDb = compressor.process(samples, numSamples, sampleRate, params, inputSilent);
    meters.blockPeak = limiter.process(samples, left, right, numSamples, params.lim_on, shortcuts);
    meters.limiterGainReductionDb = limiter.getGainReductionDb();
    return meters;
}
