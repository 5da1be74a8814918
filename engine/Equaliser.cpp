/*
 * Runs the block through four filters in series, each feeding the next, with coefficients set by
 * design and states carried from block to block.
 */
#include "engine/Equaliser.h"

void Equaliser::design(double sampleRate, const KickParams& p) noexcept
{
    designShelf(low, sampleRate, 60.0, p.eq_lo, false);
    designPeak(lowMid, sampleRate, 250.0, 0.8, p.eq_lm);
    designPeak(highMid, sampleRate, 2500.0, 0.8, p.eq_hm);
    designShelf(high, sampleRate, 8000.0, p.eq_hi, true);
}

bool Equaliser::isAtRest() const noexcept
{
    return low.isAtRest() && lowMid.isAtRest() && highMid.isAtRest() && high.isAtRest();
}

bool Equaliser::process(float* samples, int numSamples, const KickParams& p, bool inputSilent) noexcept
{
    // One non-zero gain is enough to run all four filters.
    if (p.eq_lo == 0.0f && p.eq_lm == 0.0f && p.eq_hm == 0.0f && p.eq_hi == 0.0f)
        return false;
    // All four must be at rest, because a ringing band would still send its tail through the later
    // ones.
    if (inputSilent && isAtRest())
        return false;
    for (int i = 0; i < numSamples; ++i)
        samples[i] = (float)high.process(highMid.process(lowMid.process(low.process(samples[i]))));
    return true;
}

void Equaliser::resetState() noexcept
{
    low.resetState();
    lowMid.resetState();
    highMid.resetState();
    high.resetState();
}
