#pragma once

#include "engine/Biquad.h"
#include "engine/HalfBandOversampler.h"
#include "engine/KickParams.h"

#include <cstddef>
#include <vector>

// Four waveshaping curves (TUBO, CLIP, FOLD, BIT) run at four times the sample rate, blended with the dry
// signal, then a DC blocker, the tone low-pass and the output gain at the base rate. When skipped, the
// signal is delayed by the oversampler's whole-sample latency instead, so the chain's delay never depends on
// the switch.
class Distortion
{
public:
    // Corner of the DC blocker: well below the lowest kick fundamental (25 Hz).
    static constexpr double dcBlockerHz = 5.0;

    // Allocates the oversampler for blocks of up to maximumBlockLength samples and clears every state.
    void prepare(double sampleRate, int maximumBlockLength);

    void designTone(double sampleRate, const KickParams& params) noexcept;

    // In place. Skipped (curve, DC blocker and tone states kept, the signal only delayed) when the distortion
    // is off or its mix is at most 0.001. inputSilent: every sample is +0; once the oversampler is back at
    // rest, such a block skips the oversampler and the curve (only the BIT curve's hold counter moves), and
    // once the DC blocker and the tone filter are too, it comes out as it went in. Returns whether it
    // rewrote the samples.
    bool process(float* samples, int numSamples, const KickParams& params, bool inputSilent = false) noexcept;

    // Delay of the half-band filters in base-rate samples (fractional); 0 before prepare.
    double getLatencyInSamples() const noexcept;

    bool isPrepared() const noexcept { return oversampler.isPrepared(); }
    // Every state of the oversampler is zero: silence then skips it and the curve.
    bool isOversamplerAtRest() const noexcept { return oversampler.isAtRest(); }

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

    // High-pass after the down-sampler: the TUBO curve's asymmetry leaves a DC offset. Second order, because
    // a first-order one lets through the area of the offset's onset, leaving a mean over a short kick.
    Biquad dcBlocker;

    // The last inputs, as many as the oversampler's latency rounded to whole samples; always fed, so that
    // switching the distortion off continues from the recent signal.
    std::vector<float> bypassDelay;
    size_t bypassIndex = 0;
};
