#include "engine/KickVoice.h"

#include "engine/BodyWaveform.h"
#include "engine/Curves.h"
#include "engine/FastSine.h"
#include "engine/PitchSweep.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// One click layer's settings, converted once per render call. A null source marks a layer that is
// off or has nothing to play.
struct ClickLayerBlock
{
    const std::vector<float>* source = nullptr;
    double startMs = 0.0, lengthMs = 0.0, fadeMs = 0.0, gain = 0.0, step = 0.0;
};
} // namespace

namespace
{
// std::clamp(x, 0, 1), NaN and -0 included, on values: std::clamp picks between references, which keeps
// the loop that calls it from vectorising.
double clampToUnit(double x) noexcept
{
    const double atLeastZero = x < 0.0 ? 0.0 : x;
    return 1.0 < atLeastZero ? 1.0 : atLeastZero;
}
} // namespace

ClickLayerParams clickLayerParams(const KickParams& p, int layer) noexcept
{
    // The values are matched by position, so their order must follow the fields of
    // ClickLayerParams.
    if (layer == 0)
        return {p.ca_on, p.ca_type, p.ca_pitch, p.ca_len, p.ca_filt, p.ca_lvl, p.ca_start};
    return {p.cb_on, p.cb_type, p.cb_pitch, p.cb_len, p.cb_filt, p.cb_lvl, p.cb_start};
}

void KickVoice::start(int newNote, float velocity, const KickParams& p, bool legato) noexcept
{
    double startRatio;
    if (p.keytrk)
    {
        const float playedSemitones = (float)newNote + p.tone;
        // The ratio scales the whole sweep so that its final pitch, nota, lands on the played
        // note. Note 33 is 55 Hz, so with nota 55 and no tone offset the ratio is 1, and note 45
        // gives 2. The floor of 1 avoids dividing by zero.
        startRatio =
            440.0 * std::pow(2.0, ((double)playedSemitones - 69.0) / 12.0) / std::max((double)p.nota, 1.0);
    }
    else
    {
        startRatio = std::pow(2.0, (double)p.tone / 12.0);
    }

    note = newNote;
    gate = true;
    released = false;

    // Time, phase and releaseLevel are kept, so the sound goes on while render moves ratio towards
    // the new target. An inactive voice falls through to a full start.
    if (legato && active && p.m808)
    {
        targetRatio = startRatio;
        return;
    }

    ratio = targetRatio = startRatio;
    timeMs = 0.0;
    phase = 0.0;
    releaseLevel = 1.0;
    fade = 0.0;
    active = true;
    // vel sets how much velocity matters: with vel 0.3, velocity 0.5 gives 1 - 0.5 * 0.3 = 0.85,
    // and vel 0 gives full level.
    velocityGain = 1.0 - (1.0 - (double)velocity) * (double)p.vel;
    clickPos[0] = clickPos[1] = 0.0;
}

void KickVoice::prepareClickFilters(double sampleRate, const KickParams& p) noexcept
{
    designLowPass(clickFilter[0], sampleRate, p.ca_filt, 0.8);
    designLowPass(clickFilter[1], sampleRate, p.cb_filt, 0.8);
}

void KickVoice::render(float* output, int numSamples, const KickParams& p, double sr,
                       const std::vector<float>* const clickSources[2]) noexcept
{
    if (!active)
        return;

    const double glideCoefficient =
        p.glide > 0.5f ? std::exp(-1.0 / ((double)p.glide * sr * 0.001 * 0.35)) : 0.0;
    const double punchAmount = std::pow(10.0, (double)p.punch / 20.0) - 1.0;
    const double releaseCoefficient = std::exp(-1.0 / (0.15 * sr));
    const double dt = 1000.0 / sr;
    const double attack = p.att, hold = p.hold, length = p.len;
    const double hold808Ms = (attack + hold) + 0.35 * (length - attack - hold);
    const AmpEnvelope volumeCurve(p);
    const double fadeStep = 1.0 / (0.004 * sr);
    const PitchSweep sweep(p);
    const double sweepStart = p.pt1;
    const double sweepSpan = std::max((double)p.pt2 - (double)p.pt1, 1.0);
    const double sub = p.sub, harmonics = p.harm, character = p.character;
    const double endMs = length + endAfterLengthMs;

    ClickLayerBlock layers[2];
    for (int k = 0; k < 2; ++k)
    {
        const auto layer = clickLayerParams(p, k);
        if (!layer.on || clickSources[k] == nullptr)
            continue;
        layers[k].source = clickSources[k];
        layers[k].startMs = layer.startMs;
        layers[k].lengthMs = layer.lengthMs;
        layers[k].fadeMs = std::min(0.3 * (double)layer.lengthMs, 6.0);
        layers[k].gain = std::pow(10.0, (double)layer.levelDb / 20.0);
        layers[k].step = std::pow(2.0, (double)layer.pitch / 12.0) * sourceRate / sr;
    }

    // The punch boost e^(-t / 14) decays with the real time; stepped per sample from its value at the
    // block start.
    double punchDecay = punchAmount != 0.0 ? std::exp(-timeMs / 14.0) : 0.0;
    const double punchStep = std::exp(-dt / 14.0);

    // In chunks: a first pass runs everything that carries state from sample to sample and keeps the times
    // that drive pitch and volume; the pitch and the volume curve of those times then come from vectorised
    // passes, a short pass accumulates the phase, the sines of the phases and the waveform come from more
    // vectorised passes, and a last pass mixes.
    constexpr int chunkLength = 64;
    double sweepTimes[chunkLength], envelopeTimes[chunkLength], levels[chunkLength], ratios[chunkLength];
    double frequencies[chunkLength], envelopes[chunkLength];
    double increments[chunkLength], phases[chunkLength], bodies[chunkLength], sines[chunkLength],
        waveforms[chunkLength], doubleSines[chunkLength], tripleSines[chunkLength];
    double punches[chunkLength], fades[chunkLength];
    double clicks[2][chunkLength];

    for (int chunkStart = 0; chunkStart < numSamples && active; chunkStart += chunkLength)
    {
        const int chunkEnd = std::min(numSamples, chunkStart + chunkLength);
        int count = 0;
        while (chunkStart + count < chunkEnd)
        {
            const int j = count++;
            const double t = timeMs;
            ratio = targetRatio + (ratio - targetRatio) * glideCoefficient;
            ratios[j] = ratio;

            double te = t;
            if (p.m808)
            {
                if (gate)
                    te = std::min(t, hold808Ms);
                else if (!released && t > hold808Ms)
                    released = true;
            }
            sweepTimes[j] = te;

            // In 808 mode the volume stops at the hold point (te is held there while the gate is on); a
            // released voice then decays from that level.
            envelopeTimes[j] = released ? hold808Ms : te;
            levels[j] = 1.0;
            if (released)
            {
                releaseLevel *= releaseCoefficient;
                levels[j] = releaseLevel;
            }
            else if (releaseLevel < 1.0)
            {
                // A legato note has brought a releasing voice back to held: return to the held level over at
                // most the steal fade's 4 ms instead of jumping to it.
                releaseLevel = std::min(releaseLevel + fadeStep, 1.0);
                levels[j] = releaseLevel;
            }
            punches[j] = 1.0 + punchAmount * punchDecay;

            for (int k = 0; k < 2; ++k)
            {
                clicks[k][j] = 0.0;
                const ClickLayerBlock& layer = layers[k];
                if (layer.source == nullptr)
                    continue;
                const double tau = t - layer.startMs;
                if (tau < 0.0 || tau > layer.lengthMs)
                    continue;
                const std::vector<float>& source = *layer.source;
                const double position = clickPos[k];
                const auto i0 = (size_t)position;
                if (i0 + 1 >= source.size())
                    continue;
                const double frac = position - (double)i0;
                double v = source[i0] * (1.0 - frac) + source[i0 + 1] * frac;
                if (tau > layer.lengthMs - layer.fadeMs)
                    v *= (layer.lengthMs - tau) / layer.fadeMs;
                clicks[k][j] = layer.gain * clickFilter[k].process(v);
                clickPos[k] += layer.step;
            }

            fades[j] = 1.0;
            if (fade > 0.0)
            {
                fades[j] = fade;
                fade -= fadeStep;
                if (fade <= 0.0)
                {
                    active = false;
                    fade = 0.0;
                }
            }

            punchDecay *= punchStep;
            timeMs = t + dt;

            if (!p.m808)
            {
                if (timeMs > endMs)
                    active = false;
            }
            else if ((released && releaseLevel < 0.0001) || (!gate && !released && timeMs > endMs))
            {
                active = false;
            }

            // A voice that has ended adds nothing more, also in the middle of a block.
            if (!active)
                break;
        }

        sweep.ofBlock(sweepTimes, frequencies, (size_t)count);
        volumeCurve.ofBlock(envelopeTimes, envelopes, (size_t)count);
        // The increments in a pass of their own, so that the running sum waits on nothing else.
        for (int j = 0; j < count; ++j)
            increments[j] = frequencies[j] * ratios[j] * twoPi / sr;
        for (int j = 0; j < count; ++j)
        {
            phase += increments[j];
            if (phase > twoPi)
                phase -= twoPi;
            phases[j] = phase;
        }

        // The body of every sample first, then the sum with the clicks: loops without conditions in them
        // vectorise.
        if (p.clickOnly)
        {
            std::fill(bodies, bodies + count, 0.0);
        }
        else
        {
            if (harmonics != 0.0)
                sineAndHarmonicsOfBlock(phases, sines, doubleSines, tripleSines, (size_t)count);
            else
                sineOfBlock(phases, sines, (size_t)count, 1.0);
            waveformOfBlock(sines, waveforms, (size_t)count, character);

            // The sub is the pure sine, fading in as the sweep reaches its third point; harmonics ride on
            // it.
            const auto mixBodies = [&, count, sub, harmonics, sweepStart, sweepSpan](auto withHarmonics)
            {
                for (int j = 0; j < count; ++j)
                {
                    double subLayer = sines[j];
                    if constexpr (decltype(withHarmonics)::value)
                        subLayer += harmonics * (0.5 * doubleSines[j] + 0.25 * tripleSines[j]);
                    const double progress = clampToUnit((sweepTimes[j] - sweepStart) / sweepSpan);
                    const double envelope = envelopes[j] * levels[j];
                    const double body =
                        envelope * ((1.0 - sub / 2.0) * waveforms[j] + sub * progress * subLayer);
                    bodies[j] = body * punches[j];
                }
            };
            if (harmonics != 0.0)
                mixBodies(std::true_type{});
            else
                mixBodies(std::false_type{});
        }

        // Read into a local: the stores to output could otherwise alias it, which keeps this loop scalar.
        const double gain = velocityGain;
        float* const chunkOutput = output + chunkStart;
        for (int j = 0; j < count; ++j)
        {
            // A silent click layer adds 0, which changes nothing that reaches the output.
            double body = bodies[j];
            body += clicks[0][j];
            body += clicks[1][j];
            chunkOutput[j] += (float)(body * gain * fades[j]);
        }
    }
}
