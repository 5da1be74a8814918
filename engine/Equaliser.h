#pragma once

#include "engine/Biquad.h"
#include "engine/KickParams.h"

// Four fixed bands: 60 Hz low shelf, 250 Hz and 2500 Hz peaks (Q 0.8), 8000 Hz high shelf.
struct Equaliser
{
    void design(double sampleRate, const KickParams& params) noexcept;

    // Filters the block in place; with all four gains exactly 0 the block and the states are left alone.
    // inputSilent: every sample is +0; with every state at zero too, the filters would only write zeros.
    // Returns whether it rewrote the samples.
    bool process(float* samples, int numSamples, const KickParams& params, bool inputSilent = false) noexcept;

    void resetState() noexcept;
    bool isAtRest() const noexcept;

    Biquad low, lowMid, highMid, high;
};
