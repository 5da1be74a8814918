#include "engine/Distortion.h"

#include "engine/FastTanh.h"

#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846264338327950;

} // namespace

void Distortion::prepare(int maximumBlockLength)
{
    using Oversampling = juce::dsp::Oversampling<float>;
    oversampler = std::make_unique<Oversampling>(1, 2, Oversampling::filterHalfBandPolyphaseIIR, true, false);
    oversampler->initProcessing((size_t)maximumBlockLength);
    tanhScratch.assign(oversampler->getOversamplingFactor() * (size_t)maximumBlockLength, 0.0);
    toneFilter.resetState();
    bitHeld = 0.0;
    bitCounter = 0;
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
    if (!p.dist_on || !(p.dmix > 0.001f) || oversampler == nullptr || numSamples <= 0)
        return;

    float* channels[] = {samples};
    juce::dsp::AudioBlock<float> block(channels, 1, (size_t)numSamples);
    auto oversampled = oversampler->processSamplesUp(block);
    shapeOversampled(oversampled.getChannelPointer(0), oversampled.getNumSamples(), p);
    oversampler->processSamplesDown(block);

    const double outputGain = std::pow(10.0, (double)p.dout / 20.0);
    for (int i = 0; i < numSamples; ++i)
        samples[i] = (float)(toneFilter.process(samples[i]) * outputGain);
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
