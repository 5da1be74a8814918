/*
 * Shapes each block with one of four curves at the raised rate, then filters it and applies the
 * output gain at the base rate. After preparation, a block takes one of three paths: the delay
 * alone when skipped, the two output filters alone while they ring out after silence, or the full
 * chain. Skipped and active blocks pass through the same ring of recent inputs, so either path can
 * take over from the other. Until prepare has run, process leaves the samples untouched.
 */
#include "engine/Distortion.h"

#include "engine/FastTanh.h"
#include "engine/Silence.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr double pi = juce::MathConstants<double>::pi;

// The cast truncates: drive 0 gives 1, 0.5 gives 8 and 1 gives 15.
int bitHoldLength(const KickParams& p) noexcept
{
    return (int)(14.0f * p.drive + 1.0f);
}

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
    oversampler.prepare(maximumBlockLength);
    tanhScratch.assign((size_t)HalfBandOversampler::factor * (size_t)std::max(maximumBlockLength, 1), 0.0);
    toneFilter.resetState();
    bitHeld = 0.0;
    bitCounter = 0;
    designDcBlocker(dcBlocker, sampleRate);
    dcBlocker.resetState();
    // Must follow the oversampler's prepare, since the latency reads 0 before it and the ring
    // would be empty.
    bypassDelay.assign((size_t)std::lround(getLatencyInSamples()), 0.0f);
    bypassIndex = 0;
}

void Distortion::designTone(double sampleRate, const KickParams& p) noexcept
{
    designLowPass(toneFilter, sampleRate, p.dtone, 0.7071);
}

double Distortion::getLatencyInSamples() const noexcept
{
    return oversampler.getLatencyInSamples();
}

bool Distortion::process(float* samples, int numSamples, const KickParams& p, bool inputSilent) noexcept
{
    if (!oversampler.isPrepared() || numSamples <= 0)
        return false;
    // Written as a negated comparison so that a NaN mix also takes the bypass.
    if (!p.dist_on || !(p.dmix > 0.001f))
        return delayBypassed(samples, numSamples, inputSilent);
    // Has to come before the shaping, which overwrites the dry input in place.
    feedBypassDelay(samples, numSamples);

    const auto oversampledLength = (size_t)numSamples * HalfBandOversampler::factor;
    // Zeros into a resting oversampler come out as zeros, since every curve maps 0 to 0 (BIT once its held
    // value is 0): only the filters after it may still be ringing out.
    if (inputSilent && oversampler.isAtRest() && (p.dist_type != 3 || bitHeld == 0.0))
    {
        // Keeps the hold phase where the full path would have left it, so the next sounding block
        // is sampled at the same points.
        if (p.dist_type == 3)
            advanceBitCounter(oversampledLength, p);
        if (dcBlocker.isAtRest() && toneFilter.isAtRest())
            return false;
    }
    else
    {
        shapeOversampled(oversampler.processUp(samples, numSamples), oversampledLength, p);
        oversampler.processDown(samples, numSamples);
    }

    const double outputGain = std::pow(10.0, (double)p.dout / 20.0);
    for (int i = 0; i < numSamples; ++i)
        samples[i] = (float)(toneFilter.process(dcBlocker.process(samples[i])) * outputGain);
    return true;
}

void Distortion::feedBypassDelay(const float* samples, int numSamples) noexcept
{
    const size_t length = bypassDelay.size();
    if (length == 0)
        return;
    // Only the last `length` samples stay in the ring; skip the rest, keeping the ring's rotation.
    const size_t skipped = (size_t)numSamples > length ? (size_t)numSamples - length : 0;
    // With a ring of 4 at index 0 and 10 samples, 6 are skipped and the index moves to 2; the 4
    // writes bring it round to 2 again, just where 10 single steps would end.
    bypassIndex = (bypassIndex + skipped) % length;
    for (size_t i = skipped; i < (size_t)numSamples; ++i)
    {
        bypassDelay[bypassIndex] = samples[i];
        bypassIndex = bypassIndex + 1 == length ? 0 : bypassIndex + 1;
    }
}

bool Distortion::delayBypassed(float* samples, int numSamples, bool inputSilent) noexcept
{
    const size_t length = bypassDelay.size();
    if (length == 0)
        return false;
    // Swapping zeros for zeros would change nothing but the index, so only that moves.
    if (inputSilent && isSilentBlock(bypassDelay.data(), (int)length))
    {
        bypassIndex = (bypassIndex + (size_t)numSamples) % length;
        return false;
    }
    for (int i = 0; i < numSamples; ++i)
    {
        // One slot serves as output and input: it gives up the sample stored a full ring length
        // ago and takes the new one.
        std::swap(samples[i], bypassDelay[bypassIndex]);
        bypassIndex = bypassIndex + 1 == length ? 0 : bypassIndex + 1;
    }
    return true;
}

// The BIT curve's counter over a silent stretch, as the per-sample loop would move it; a value sampled in
// the stretch is 0.
void Distortion::advanceBitCounter(size_t oversampledSamples, const KickParams& p) noexcept
{
    const size_t holdLength = (size_t)std::max(bitHoldLength(p), 1);
    const size_t counter = (size_t)std::max(bitCounter, 0);
    // Number of samples up to and including the next one sampled. With a hold of 8 and the counter
    // at 5 it is 3; a counter already past a shortened hold samples at once.
    const size_t untilSample = counter + 1 >= holdLength ? 1 : holdLength - counter;
    if (oversampledSamples < untilSample)
    {
        bitCounter = (int)(counter + oversampledSamples);
        return;
    }
    // Continuing that case over 20 samples: the third resets the counter, and the 17 left give 17
    // mod 8 = 1.
    bitCounter = (int)((oversampledSamples - untilSample) % holdLength);
    bitHeld = 0.0;
}

void Distortion::shapeOversampled(float* samples, size_t numSamples, const KickParams& p) noexcept
{
    const double mix = p.dmix;
    // The gain into the curves grows with the square of the drive: 1 at drive 0, 8.5 at 0.5 and 31
    // at 1.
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
        tuboCurveInPlace(samples, tanhScratch.data(), numSamples, g, mix, std::tanh(0.9 * g + 0.1));
        break;
    case 1: // CLIP
        blend([&](double x) { return std::clamp(g * x, -1.0, 1.0); });
        break;
    case 2: // FOLD
        // Rises to 1 at g * x = 1, then turns back, reaching 0 at 2 and -1 at 3.
        blend([&](double x) { return std::sin(g * x * pi / 2.0); });
        break;
    case 3: // BIT: quantise, then hold each value for 1 to 15 oversampled samples
    {
        // From 32768 steps per unit at drive 0 down to 8 at drive 1, where 0.3 becomes round(2.4)
        // / 8 = 0.25.
        const double steps = std::pow(2.0, 15.0 - 12.0 * (double)p.drive);
        const int holdLength = bitHoldLength(p);
        blend(
            [&](double x)
            {
                // Counting before the test makes a hold of 1 sample every value; the counter and
                // held value are members, so a hold can span blocks.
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
