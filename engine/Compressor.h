#pragma once

#include "engine/KickParams.h"

// Peak-envelope compressor followed by the output level. Writes the block back as floats; returns the
// largest gain reduction of the block in dB (0 when the compressor is off).
struct Compressor
{
    float process(float* samples, int numSamples, double sampleRate, const KickParams& params) noexcept;

    double envelope = 0.0; // linear
};
