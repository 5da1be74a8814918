#pragma once

#include "engine/KickParams.h"

// Peak-envelope compressor followed by the output level. Writes the block back as floats; returns the
// largest gain reduction of the block in dB (0 when the compressor is off).
struct Compressor
{
    // inputSilent: every sample is +0. The output is then +0 whatever the gain, so only the envelope moves.
    float process(float* samples, int numSamples, double sampleRate, const KickParams& params,
                  bool inputSilent) noexcept;

    double envelope = 0.0; // linear
};
