#include "engine/Distortion.h"

#include "engine/FastTanh.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr double pi = 3.14159265358979323846264338327950;

// Butterworth high-pass at dcBlockerHz (audio-EQ cookbook); its numerator sums to exactly 0, no DC at all.
void designDcBlocker(Biquad& filter, double sampleRate) noexcept
{
    const double w0 = 2.0 * pi * Distortion::dcBlockerHz / sampleRate;
    const double cosW0 = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * 0.7071067811865476);
    const double a0 = 1.0 + alpha;
    filter.b0 = filter.b2 = (1.0 + cosW0) / 2.0 / a0;
    filter.b1 = -2.0 * filter.b0;
    filter.a1 = -2.0 * cosW0 / a0;
    filter.a2 = (1.0 - alpha) / a0;
}
} // namespace

void Distortion::prepare(double sampleRate, int maximumBlockLength)
{
    using Oversampling = juce::dsp::Oversampling<float>;
    oversampler = std::make_unique<Oversampling>(1, 2, Oversampling::filterHalfBandPolyphaseIIR, true, false);
    oversampler->initProcessing((size_t)maximumBlockLength);
    tanhScratch.assign(oversampler->getOversamplingFactor() * (size_t)maximumBlockLength, 0.0);
    toneFilter.resetState();
    bitHeld = 0.0;
    bitCounter = 0;
    designDcBlocker(dcBlocker, sampleRate);
    dcBlocker.resetState();
    bypassDelay.assign((size_t)std::lround(getLatencyInSamples()), 0.0f);
    bypassIndex = 0;
}

void Distortion::designTone(double sampleRate, const KickParams& p) noexcept
{
    designLowPass(toneFilter, sampleRate, p.dtone, 0.7071);
}

double Distortion::getLatencyInSamples() const noexcept
{
    return oversampler != nullptr ? (double)oversampler->getLatencyInSamples() : 0.0;
}

void Distortion::process(float* samples, int numSamples, const KickParams& p) noexcept
{
    if (oversampler == nullptr || numSamples <= 0)
        return;
    if (!p.dist_on || !(p.dmix > 0.001f))
    {
        delayBypassed(samples, numSamples);
        return;
    }
    feedBypassDelay(samples, numSamples);

    float* channels[] = {samples};
    juce::dsp::AudioBlock<float> block(channels, 1, (size_t)numSamples);
    auto oversampled = oversampler->processSamplesUp(block);
    shapeOversampled(oversampled.getChannelPointer(0), oversampled.getNumSamples(), p);
    oversampler->processSamplesDown(block);

    const double outputGain = std::pow(10.0, (double)p.dout / 20.0);
    for (int i = 0; i < numSamples; ++i)
        samples[i] = (float)(toneFilter.process(dcBlocker.process(samples[i])) * outputGain);
}

void Distortion::feedBypassDelay(const float* samples, int numSamples) noexcept
{
    const size_t length = bypassDelay.size();
    if (length == 0)
        return;
    // Only the last `length` samples stay in the ring; skip the rest, keeping the ring's rotation.
    const size_t skipped = (size_t)numSamples > length ? (size_t)numSamples - length : 0;
    bypassIndex = (bypassIndex + skipped) % length;
    for (size_t i = skipped; i < (size_t)numSamples; ++i)
    {
        bypassDelay[bypassIndex] = samples[i];
        bypassIndex = bypassIndex + 1 == length ? 0 : bypassIndex + 1;
    }
}

void Distortion::delayBypassed(float* samples, int numSamples) noexcept
{
    const size_t length = bypassDelay.size();
    if (length == 0)
        return;
    for (int i = 0; i < numSamples; ++i)
    {
        std::swap(samples[i], bypassDelay[bypassIndex]);
        bypassIndex = bypassIndex + 1 == length ? 0 : bypassIndex + 1;
    }
}

void Distortion::shapeOversampled(float* samples, size_t numSamples, const KickParams& p) noexcept
{
    const double mix = p.dmix;
    const double g = 30.0 * (double)(p.drive * p.drive) + 1.0;

    const auto blend = [&](auto curve)
    {
        for (size_t i = 0; i < numSamples; ++i)
        {
            const double x = samples[i];
            samples[i] = (float)((1.0 - mix) * x + mix * curve(x));
        }
    };

    switch (p.dist_type)
    {
    case 0: // TUBO: asymmetric soft saturation, 0 at 0
    {
        const double offset = std::tanh(0.25);
        const double norm = std::tanh(0.9 * g + 0.1);
        double* shaped = tanhScratch.data();
        for (size_t i = 0; i < numSamples; ++i)
            shaped[i] = g * (double)samples[i] + 0.25;
        tanhInPlace(shaped, numSamples);
        for (size_t i = 0; i < numSamples; ++i)
        {
            const double x = samples[i];
            samples[i] = (float)((1.0 - mix) * x + mix * ((shaped[i] - offset) / norm));
        }
        break;
    }
    case 1: // CLIP
        blend([&](double x) { return std::clamp(g * x, -1.0, 1.0); });
        break;
    case 2: // FOLD
        blend([&](double x) { return std::sin(g * x * pi / 2.0); });
        break;
    case 3: // BIT: quantise, then hold each value for 1 to 15 oversampled samples
    {
        const double steps = std::pow(2.0, 15.0 - 12.0 * (double)p.drive);
        const int holdLength = (int)(14.0f * p.drive + 1.0f);
        blend(
            [&](double x)
            {
                if (++bitCounter >= holdLength)
                {
                    bitCounter = 0;
                    bitHeld = std::round(steps * x) / steps;
                }
                return bitHeld;
            });
        break;
    }
    default:
        blend([](double x) { return x; });
        break;
    }
}
