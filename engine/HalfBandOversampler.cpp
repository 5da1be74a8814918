#include "engine/HalfBandOversampler.h"

#include "engine/CpuDispatch.h"
#include "engine/FastMath.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>

namespace
{
using Design = juce::dsp::FilterDesign<float>;

// The coefficient list of one filter as JUCE's stage builds it: the direct path's allpasses, then the
// delayed path's without its leading pure delay.
template <int Direct, int Delayed>
void design(float (&coefficients)[Direct + Delayed], float transitionWidth, float stopbandDb)
{
    const auto structure =
        Design::designIIRLowpassHalfBandPolyphaseAllpassMethod(transitionWidth, stopbandDb);
    jassert(structure.directPath.size() == Direct && structure.delayedPath.size() == Delayed + 1);
    int n = 0;
    // The bounds on n keep the writes inside the array in builds where jassert does nothing.
    for (int i = 0; i < structure.directPath.size() && n < Direct; ++i)
        coefficients[n++] = structure.directPath.getObjectPointer(i)->coefficients[0];
    // Starts at 1 to skip the pure delay: processUp gets it by writing this path to the odd output
    // positions, processDown by holding the path's output for one sample.
    for (int i = 1; i < structure.delayedPath.size() && n < Direct + Delayed; ++i)
        coefficients[n++] = structure.delayedPath.getObjectPointer(i)->coefficients[0];
}

// One first-order allpass section, in JUCE's order of operations.
BOMBO_ALWAYS_INLINE float allpass(float input, float alpha, float& state) noexcept
{
    // One state gives (alpha + z^-1) / (1 + alpha z^-1). With alpha 0.5 and a zero state, input 1
    // gives output 0.5 and state 0.75; a following 0 gives output 0.75 and state -0.375. The state
    // needs the new output, so the order is fixed.
    const float output = alpha * input + state;
    state = input - alpha * output;
    return output;
}

// A filter's direct and delayed paths are independent chains of sections: their n-th sections run as one
// pair, the direct path's in lane 0 and the delayed path's in lane 1, with the same operations as one at a
// time, so the same results.
using Lanes = float __attribute__((vector_size(16)));

BOMBO_ALWAYS_INLINE Lanes lanes(float direct, float delayed) noexcept
{
    return Lanes{direct, delayed, 0.0f, 0.0f};
}

template <int Pairs>
BOMBO_ALWAYS_INLINE Lanes pairedChain(Lanes value, const Lanes* alpha, Lanes* states) noexcept
{
    for (int n = 0; n < Pairs; ++n)
    {
        const Lanes output = alpha[n] * value + states[n];
        states[n] = value - alpha[n] * output;
        value = output;
    }
    return value;
}

// The values of a filter (direct path first, then delayed) as the pairs of its first `Pairs` sections.
template <int Direct, int Pairs> struct PairedValues
{
    explicit PairedValues(const float* values) noexcept
    {
        for (int n = 0; n < Pairs; ++n)
            pairs[n] = lanes(values[n], values[Direct + n]);
    }
    void storeInto(float* values) const noexcept
    {
        for (int n = 0; n < Pairs; ++n)
        {
            values[n] = pairs[n][0];
            values[Direct + n] = pairs[n][1];
        }
    }
    Lanes pairs[Pairs];
};

using Oversampler = HalfBandOversampler;
static_assert(Oversampler::upFirstDirect == Oversampler::upFirstDelayed + 1 &&
                  Oversampler::upSecondDirect == Oversampler::upSecondDelayed + 1,
              "the up-sampler's direct paths have one section more than the delayed ones");
static_assert(Oversampler::downFirstDirect == Oversampler::downFirstDelayed &&
                  Oversampler::downSecondDirect == Oversampler::downSecondDelayed,
              "the down-sampler's paths have as many sections each");

// Both stages per input sample: each filter still sees its samples in order, so the result is the
// stage-by-stage one. The direct paths' last sections run alone.
BOMBO_ALWAYS_INLINE void upLoop(const float* input, float* out, int numSamples, const float* a1, float* s1,
                                const float* a2, float* s2) noexcept
{
    constexpr int firstPairs = Oversampler::upFirstDelayed, secondPairs = Oversampler::upSecondDelayed;
    const PairedValues<Oversampler::upFirstDirect, firstPairs> alpha1(a1);
    PairedValues<Oversampler::upFirstDirect, firstPairs> state1(s1);
    const PairedValues<Oversampler::upSecondDirect, secondPairs> alpha2(a2);
    PairedValues<Oversampler::upSecondDirect, secondPairs> state2(s2);
    const float lastAlpha1 = a1[firstPairs], lastAlpha2 = a2[secondPairs];
    float lastState1 = s1[firstPairs], lastState2 = s2[secondPairs];

    for (int i = 0; i < numSamples; ++i)
    {
        const float x = input[i];
        const Lanes first = pairedChain<firstPairs>(lanes(x, x), alpha1.pairs, state1.pairs);
        const float even = allpass(first[0], lastAlpha1, lastState1);
        const float odd = first[1];
        const Lanes fromEven = pairedChain<secondPairs>(lanes(even, even), alpha2.pairs, state2.pairs);
        out[4 * i] = allpass(fromEven[0], lastAlpha2, lastState2);
        out[4 * i + 1] = fromEven[1];
        const Lanes fromOdd = pairedChain<secondPairs>(lanes(odd, odd), alpha2.pairs, state2.pairs);
        out[4 * i + 2] = allpass(fromOdd[0], lastAlpha2, lastState2);
        out[4 * i + 3] = fromOdd[1];
    }

    state1.storeInto(s1);
    s1[firstPairs] = lastState1;
    state2.storeInto(s2);
    s2[secondPairs] = lastState2;
}

// The second stage takes the 4x samples in pairs (direct path, delayed path), the first stage the pair of
// the 2x samples that it made.
BOMBO_ALWAYS_INLINE void downLoop(const float* in, float* output, int numSamples, const float* a2, float* s2,
                                  float& delay2, const float* a1, float* s1, float& delay1) noexcept
{
    constexpr int secondPairs = Oversampler::downSecondDirect, firstPairs = Oversampler::downFirstDirect;
    const PairedValues<secondPairs, secondPairs> alpha2(a2);
    PairedValues<secondPairs, secondPairs> state2(s2);
    const PairedValues<firstPairs, firstPairs> alpha1(a1);
    PairedValues<firstPairs, firstPairs> state1(s1);

    for (int i = 0; i < numSamples; ++i)
    {
        const Lanes first =
            pairedChain<secondPairs>(lanes(in[4 * i], in[4 * i + 1]), alpha2.pairs, state2.pairs);
        const Lanes second =
            pairedChain<secondPairs>(lanes(in[4 * i + 2], in[4 * i + 3]), alpha2.pairs, state2.pairs);
        const float even = (delay2 + first[0]) * 0.5f;
        const float odd = (first[1] + second[0]) * 0.5f;
        delay2 = second[1];

        const Lanes paths = pairedChain<firstPairs>(lanes(even, odd), alpha1.pairs, state1.pairs);
        output[i] = (delay1 + paths[0]) * 0.5f;
        delay1 = paths[1];
    }

    state2.storeInto(s2);
    state1.storeInto(s1);
}

void upPlain(const float* input, float* out, int numSamples, const float* a1, float* s1, const float* a2,
             float* s2) noexcept
{
    upLoop(input, out, numSamples, a1, s1, a2, s2);
}

// AVX2 without FMA: the wider encoding saves the copies between registers, and without fused
// multiply-adds the results stay those of the plain build and of JUCE.
BOMBO_AVX2_TARGET void upAvx2(const float* input, float* out, int numSamples, const float* a1, float* s1,
                              const float* a2, float* s2) noexcept
{
    upLoop(input, out, numSamples, a1, s1, a2, s2);
}

void downPlain(const float* in, float* output, int numSamples, const float* a2, float* s2, float& delay2,
               const float* a1, float* s1, float& delay1) noexcept
{
    downLoop(in, output, numSamples, a2, s2, delay2, a1, s1, delay1);
}

BOMBO_AVX2_TARGET void downAvx2(const float* in, float* output, int numSamples, const float* a2, float* s2,
                                float& delay2, const float* a1, float* s1, float& delay1) noexcept
{
    downLoop(in, output, numSamples, a2, s2, delay2, a1, s1, delay1);
}

// JUCE clears tiny allpass states after every block (not the down-samplers' delays).
template <int Count> void snapToZero(float (&states)[Count]) noexcept
{
    for (auto& state : states)
        juce::dsp::util::snapToZero(state);
}

template <int Count> bool allZero(const float (&states)[Count]) noexcept
{
    // Negative zero counts as zero; NaN does not, so a filter holding NaN is never reported at
    // rest.
    for (const float state : states)
        if (state != 0.0f)
            return false;
    return true;
}
} // namespace

void HalfBandOversampler::prepare(int maximumBlockLength)
{
    // JUCE's maximum-quality settings for two stages: the first one's transition bands are half as wide.
    design<upFirstDirect, upFirstDelayed>(upFirst.coefficients, 0.10f * 0.5f, -90.0f);
    design<downFirstDirect, downFirstDelayed>(downFirst.coefficients, 0.12f * 0.5f, -75.0f);
    design<upSecondDirect, upSecondDelayed>(upSecond.coefficients, 0.10f, -90.0f + 10.0f);
    design<downSecondDirect, downSecondDelayed>(downSecond.coefficients, 0.12f, -75.0f + 10.0f);

    // The latency as JUCE reports it, from the phase of the whole filters.
    juce::dsp::Oversampling<float> reference(1, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR,
                                             true, false);
    latency = (double)reference.getLatencyInSamples();

    // At least one input sample, so that the buffer is never empty after prepare, which is what
    // isPrepared tests.
    buffer.assign((size_t)std::max(maximumBlockLength, 1) * factor, 0.0f);
    reset();
}

void HalfBandOversampler::reset() noexcept
{
    std::fill(std::begin(upFirst.states), std::end(upFirst.states), 0.0f);
    std::fill(std::begin(upSecond.states), std::end(upSecond.states), 0.0f);
    std::fill(std::begin(downSecond.states), std::end(downSecond.states), 0.0f);
    std::fill(std::begin(downFirst.states), std::end(downFirst.states), 0.0f);
    downSecondDelay = downFirstDelay = 0.0f;
}

bool HalfBandOversampler::isAtRest() const noexcept
{
    // The two delays count as well: each still adds to the next output sample, and processDown
    // does not snap them to zero.
    return allZero(upFirst.states) && allZero(upSecond.states) && allZero(downSecond.states) &&
           allZero(downFirst.states) && downSecondDelay == 0.0f && downFirstDelay == 0.0f;
}

float* HalfBandOversampler::processUp(const float* input, int numSamples) noexcept
{
    float* out = buffer.data();
    if (cpuHasAvx2AndFma())
        upAvx2(input, out, numSamples, upFirst.coefficients, upFirst.states, upSecond.coefficients,
               upSecond.states);
    else
        upPlain(input, out, numSamples, upFirst.coefficients, upFirst.states, upSecond.coefficients,
                upSecond.states);
    snapToZero(upFirst.states);
    snapToZero(upSecond.states);
    return out;
}

void HalfBandOversampler::processDown(float* output, int numSamples) noexcept
{
    if (cpuHasAvx2AndFma())
        downAvx2(buffer.data(), output, numSamples, downSecond.coefficients, downSecond.states,
                 downSecondDelay, downFirst.coefficients, downFirst.states, downFirstDelay);
    else
        downPlain(buffer.data(), output, numSamples, downSecond.coefficients, downSecond.states,
                  downSecondDelay, downFirst.coefficients, downFirst.states, downFirstDelay);
    snapToZero(downSecond.states);
    snapToZero(downFirst.states);
}
