#pragma once

#include "engine/Compressor.h"
#include "engine/Distortion.h"
#include "engine/Equaliser.h"
#include "engine/KickParams.h"
#include "engine/Limiter.h"

// The fixed chain after the voices: equaliser, oversampled distortion with tone and output gain,
// compressor, output level and look-ahead limiter, in this order.
class EffectsChain
{
public:
    struct Meters
    {
        float compGainReductionDb = 0.0f;
        float limiterGainReductionDb = 0.0f;
        float blockPeak = 0.0f;
    };

    // Message thread: sizes the oversampler for maximumBlockLength and clears every state.
    void prepare(double sampleRate, int maximumBlockLength);

    // Designs the equaliser and the distortion tone filter for the record.
    void designFilters(const KickParams& params) noexcept;

    // Processes `samples` (modified in place) into left and, when given, right. numSamples must not exceed
    // the prepared maximum.
    Meters process(float* samples, float* left, float* right, int numSamples,
                   const KickParams& params) noexcept;

    bool isPrepared() const noexcept { return distortion.isPrepared(); }
    double getOversamplerLatency() const noexcept { return distortion.getLatencyInSamples(); }
    int getLookahead() const noexcept { return limiter.getLookahead(); }

    // The stages' shortcuts for silent or steady blocks, which give the same output bit for bit; off, every
    // stage runs in full (to check the shortcuts against).
    bool shortcuts = true;

    Equaliser equaliser;
    Distortion distortion;
    Compressor compressor;
    Limiter limiter;

private:
    double sampleRate = 48000.0;
};
