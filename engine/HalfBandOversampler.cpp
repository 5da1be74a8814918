/*
 * Raises a block to four times its rate and brings it back down through cascaded half-band
 * filters, each made of two parallel allpass chains. prepare designs the filters and sizes the
 * buffer; processUp fills that buffer, the caller may change it, and processDown then reads it for
 * the same number of samples. The filter states carry over from block to block, so blocks must
 * come in order until a reset. Both process calls rely on prepare having run and on a count within
 * its maximum.
 */
#include "engine/HalfBandOversampler.h"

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

template <int From, int To>
BOMBO_ALWAYS_INLINE float chain(float input, const float* alpha, float* states) noexcept
{
    // Both paths of a filter share one array: sections 0 to Direct - 1 are the direct path, the
    // rest the delayed one.
    for (int n = From; n < To; ++n)
        input = allpass(input, alpha[n], states[n]);
    return input;
}

template <int Count> BOMBO_ALWAYS_INLINE void copy(const float* from, float* to) noexcept
{
    for (int n = 0; n < Count; ++n)
        to[n] = from[n];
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
    constexpr int firstCount = upFirstDirect + upFirstDelayed;
    constexpr int secondCount = upSecondDirect + upSecondDelayed;
    // Local copies, because out is a float pointer that the compiler would otherwise have to
    // assume may point at the member states, forcing loads and stores on each sample.
    float a1[firstCount], s1[firstCount], a2[secondCount], s2[secondCount];
    copy<firstCount>(upFirst.coefficients, a1);
    copy<firstCount>(upFirst.states, s1);
    copy<secondCount>(upSecond.coefficients, a2);
    copy<secondCount>(upSecond.states, s2);

    // Both stages per input sample: each filter still sees its samples in order, so the result is the
    // stage-by-stage one.
    float* out = buffer.data();
    for (int i = 0; i < numSamples; ++i)
    {
        const float x = input[i];
        // Both paths take the same input, one giving the even and the other the odd sample at
        // twice the rate. No gain is needed: the half of the two-path average cancels the doubling
        // that makes up for inserted zeros.
        const float even = chain<0, upFirstDirect>(x, a1, s1);
        const float odd = chain<upFirstDirect, firstCount>(x, a1, s1);
        out[4 * i] = chain<0, upSecondDirect>(even, a2, s2);
        out[4 * i + 1] = chain<upSecondDirect, secondCount>(even, a2, s2);
        // even has to pass through the second stage before odd, since both advance the same states
        // in time order.
        out[4 * i + 2] = chain<0, upSecondDirect>(odd, a2, s2);
        out[4 * i + 3] = chain<upSecondDirect, secondCount>(odd, a2, s2);
    }

    copy<firstCount>(s1, upFirst.states);
    copy<secondCount>(s2, upSecond.states);
    snapToZero(upFirst.states);
    snapToZero(upSecond.states);
    return buffer.data();
}

void HalfBandOversampler::processDown(float* output, int numSamples) noexcept
{
    constexpr int secondCount = downSecondDirect + downSecondDelayed;
    constexpr int firstCount = downFirstDirect + downFirstDelayed;
    float a2[secondCount], s2[secondCount], a1[firstCount], s1[firstCount];
    copy<secondCount>(downSecond.coefficients, a2);
    copy<secondCount>(downSecond.states, s2);
    copy<firstCount>(downFirst.coefficients, a1);
    copy<firstCount>(downFirst.states, s1);
    float delay2 = downSecondDelay, delay1 = downFirstDelay;

    const float* in = buffer.data();
    for (int i = 0; i < numSamples; ++i)
    {
        const float direct0 = chain<0, downSecondDirect>(in[4 * i], a2, s2);
        // Averages the direct path with the delayed path's output for the previous odd sample, so
        // delay2 must be used before the next line replaces it. A constant 1 that settles to 1 on
        // both paths gives (1 + 1) * 0.5 = 1.
        const float even = (delay2 + direct0) * 0.5f;
        delay2 = chain<downSecondDirect, secondCount>(in[4 * i + 1], a2, s2);
        const float direct1 = chain<0, downSecondDirect>(in[4 * i + 2], a2, s2);
        const float odd = (delay2 + direct1) * 0.5f;
        delay2 = chain<downSecondDirect, secondCount>(in[4 * i + 3], a2, s2);

        const float direct = chain<0, downFirstDirect>(even, a1, s1);
        output[i] = (delay1 + direct) * 0.5f;
        delay1 = chain<downFirstDirect, firstCount>(odd, a1, s1);
    }

    copy<secondCount>(s2, downSecond.states);
    copy<firstCount>(s1, downFirst.states);
    downSecondDelay = delay2;
    downFirstDelay = delay1;
    snapToZero(downSecond.states);
    snapToZero(downFirst.states);
}
