#pragma once

#include "engine/Biquad.h"
#include "engine/HalfBandOversampler.h"
#include "engine/KickParams.h"

#include <cstddef>
#include <vector>

// Four waveshaping curves (TUBO, CLIP, FOLD, BIT) run at four times the sample rate, blended with the dry
// signal, then the tone low-pass and the output gain at the base rate. When skipped, the signal is delayed
// by the oversampler's whole-sample latency instead, so the chain's delay never depends on the switch.
class Distortion
{
public:
    // Allocates the oversampler for blocks of up to maximumBlockLength samples and clears every state.
    void prepare(int maximumBlockLength);

    void designTone(double sampleRate, const KickParams& params) noexcept;

    // In place. Skipped (curve and tone states kept, the signal only delayed) when the distortion is off or
    // its mix is at most 0.001. inputSilent: every sample is +0; once every state is back at zero, such a
    // block comes out as it went in and only the BIT curve's hold counter moves. Returns whether it rewrote
    // the samples.
    bool process(float* samples, int numSamples, const KickParams& params, bool inputSilent = false) noexcept;

    // Delay of the half-band filters in base-rate samples (fractional); 0 before prepare.
    double getLatencyInSamples() const noexcept;

    bool isPrepared() const noexcept { return oversampler.isPrepared(); }
    // The oversampler's and the tone filter's states are all zero.
    bool isAtRest() const noexcept { return oversampler.isAtRest() && toneFilter.isAtRest(); }

    Biquad toneFilter;

private:
    void shapeOversampled(float* samples, size_t numSamples, const KickParams& params) noexcept;
    void advanceBitCounter(size_t oversampledSamples, const KickParams& params) noexcept;
    void feedBypassDelay(const float* samples, int numSamples) noexcept;
    bool delayBypassed(float* samples, int numSamples, bool inputSilent) noexcept;

    HalfBandOversampler oversampler;
    std::vector<double> tanhScratch; // one oversampled block
    double bitHeld = 0.0;
    int bitCounter = 0;

    // The last inputs, as many as the oversampler's latency rounded to whole samples; always fed, so that
    // switching the distortion off continues from the recent signal.
    std::vector<float> bypassDelay;
    size_t bypassIndex = 0;
};
