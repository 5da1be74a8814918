/*
 * Synthesises a bank of clicks, one quarter-second buffer per type. For each type
 * generateClickBank starts a fresh ClickState, calls clickSample once per sample in time order,
 * scales the result to a peak of 1 and fades its end. The noise comes from one generator with a
 * fixed seed, so a given sample rate yields the same bank each time. clickBankAt48k keeps one
 * finished bank for the whole program.
 */
#include "engine/ClickBank.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// Memory of one click between samples. Phases are accumulated rather than computed from t because
// most of the pitches glide; skipping or repeating a sample would shift everything after it.
struct ClickState
{
    double phase1 = 0.0, phase2 = 0.0, lowPass1 = 0.0, lowPass2 = 0.0, highPass = 0.0, previousNoise = 0.0;
};

// One sample of click type `type` at time t (s); `noise` is this sample's value of the shared sequence.
double clickSample(int type, ClickState& st, double t, double noise, double rate) noexcept
{
    // Hz to radians per sample: 700 Hz at 48000 is about 0.092.
    const auto omega = [rate](double frequency) { return twoPi * frequency / rate; };
    // One-pole high-pass on the noise: a steady input dies away and changes pass. Call it once per
    // sample, as it also stores the previous noise value.
    const auto highPass = [&st, noise](double coefficient)
    {
        st.highPass = coefficient * (st.highPass + noise - st.previousNoise);
        st.previousNoise = noise;
    };

    switch (type)
    {
    case 0: // Tok
        // Glides from 2200 Hz down towards 700 Hz.
        st.phase1 += omega(700.0 + 1500.0 * std::exp(-60.0 * t));
        st.lowPass1 += 0.35 * (noise - st.lowPass1);
        return 0.9 * std::exp(-140.0 * t) * std::sin(st.phase1) + 0.5 * std::exp(-400.0 * t) * st.lowPass1;
    case 1: // Snap
        highPass(0.92);
        st.lowPass1 += 0.6 * (st.highPass - st.lowPass1);
        return 1.4 * std::exp(-90.0 * t) * st.lowPass1;
    case 2: // Knock
    {
        const double f = 180.0 + 520.0 * std::exp(-30.0 * t);
        st.phase1 += omega(f);
        // A second partial at 2.76 times the first, not a whole multiple, gliding along with it.
        st.phase2 += omega(2.76 * f);
        return (std::sin(st.phase1) + 0.4 * std::sin(st.phase2)) * std::exp(-70.0 * t);
    }
    case 3: // Tick
        highPass(0.8);
        return 1.6 * std::exp(-900.0 * t) * st.highPass;
    case 4: // Duro
        st.phase1 += omega(900.0 + 3200.0 * std::exp(-300.0 * t));
        // The tanh flattens the sine towards a square wave, which adds harmonics.
        return std::tanh(3.0 * std::sin(st.phase1)) * std::exp(-220.0 * t);
    case 5: // Air
        st.lowPass1 += 0.08 * (noise - st.lowPass1);
        st.lowPass2 += 0.08 * (st.lowPass1 - st.lowPass2);
        // Subtracting the twice-smoothed noise leaves its upper part.
        return 0.5 * std::exp(-45.0 * t) * (noise - st.lowPass2);
    case 6: // Madera
        st.phase1 += omega(900.0);
        st.phase2 += omega(1370.0);
        return (0.7 * std::sin(st.phase1) + 0.5 * std::sin(st.phase2)) * std::exp(-160.0 * t) +
               0.3 * std::exp(-600.0 * t) * noise;
    case 7: // Metal
        st.phase1 += omega(2100.0);
        st.phase2 += omega(3170.0);
        // Multiplying two sines yields their difference and sum, here about 1102 and 5302 Hz.
        return 0.9 * std::sin(st.phase1) * std::sin(1.01 * st.phase2) * std::exp(-50.0 * t);
    case 8: // Thump
        st.phase1 += omega(70.0 + 260.0 * std::exp(-25.0 * t));
        st.lowPass1 += 0.05 * (noise - st.lowPass1);
        return std::exp(-35.0 * t) * std::sin(st.phase1) + 0.8 * std::exp(-120.0 * t) * st.lowPass1;
    case 9: // Zap
        st.phase1 += omega(120.0 + 6000.0 * std::exp(-120.0 * t));
        return std::exp(-60.0 * t) * std::sin(st.phase1);
    case 10: // Pop
        st.phase1 += omega(300.0 + 1100.0 * std::exp(-140.0 * t));
        return std::exp(-120.0 * t) * std::sin(st.phase1);
    case 11: // Clap: three bursts 8 ms apart
    {
        highPass(0.9);
        st.lowPass1 += 0.45 * (st.highPass - st.lowPass1);
        // Before its start a burst must be 0; the bare exponential would be about 2.6 at t = 0.
        const double burst2 = t > 0.008 ? std::exp(-120.0 * (t - 0.008)) : 0.0;
        const double burst3 = t > 0.016 ? std::exp(-60.0 * (t - 0.016)) : 0.0;
        return 0.7 * st.lowPass1 * (std::exp(-120.0 * t) + burst2 + burst3);
    }
    default:
        // An unknown type gives silence, which the peak test in generateClickBank leaves unscaled.
        return 0.0;
    }
}
} // namespace

ClickBank generateClickBank(double sampleRate)
{
    const int length = (int)(0.25 * sampleRate);
    // Since the sequence runs on from type to type, reordering types or changing the length alters
    // the noise of the later ones.
    juce::Random random(777);

    ClickBank bank;
    bank.reserve(numClickTypes);
    for (int type = 0; type < numClickTypes; ++type)
    {
        std::vector<float> click((size_t)length);
        ClickState state;
        for (int i = 0; i < length; ++i)
        {
            // Every type draws one value per sample, used or not, so the sequence runs on across types.
            const float noise = 2.0f * random.nextFloat() - 1.0f;
            click[(size_t)i] = (float)clickSample(type, state, i / sampleRate, noise, sampleRate);
        }

        float peak = 0.0f;
        for (const float sample : click)
            peak = std::max(peak, std::abs(sample));
        if (peak > 0.0f)
            for (float& sample : click)
                sample /= peak;

        // Counts back from the end: the last sample is multiplied by 0 and the 256th from the end
        // by 255 / 256, so the click ends without a step.
        for (int k = 0; k < 256 && k < length; ++k)
            click[(size_t)(length - 1 - k)] *= (float)k / 256.0f;

        bank.push_back(std::move(click));
    }
    return bank;
}

const ClickBank& clickBankAt48k()
{
    // Built on the first call, which therefore takes as long as the whole synthesis; later calls
    // only return the reference.
    static const ClickBank bank = generateClickBank(48000.0);
    return bank;
}
