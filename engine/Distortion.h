#pragma once

#include "engine/Biquad.h"
#include "engine/KickParams.h"

#include <juce_dsp/juce_dsp.h>

#include <memory>
#include <vector>

// Four waveshaping curves (TUBO, CLIP, FOLD, BIT) run at four times the sample rate, blended with the dry
// signal, then the tone low-pass and the output gain at the base rate.
class Distortion
{
public:
    // Allocates the oversampler for blocks of up to maximumBlockLength samples and clears every state.
    void prepare(int maximumBlockLength);

    void designTone(double sampleRate, const KickParams& params) noexcept;

    // In place. Skipped entirely (states kept) when the distortion is off or its mix is at most 0.001.
    void process(float* samples, int numSamples, const KickParams& params) noexcept;

    // Delay of the half-band filters in base-rate samples (fractional); 0 before prepare.
    double getLatencyInSamples() const noexcept;

    bool isPrepared() const noexcept { return oversampler != nullptr; }

    Biquad toneFilter;

private:
    void shapeOversampled(float* samples, size_t numSamples, const KickParams& params) noexcept;

    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
    std::vector<double> tanhScratch; // one oversampled block
    double bitHeld = 0.0;
    int bitCounter = 0;
};
