#pragma once

#include <vector>

// Four-times oversampling of one channel by two cascaded 2x stages of half-band polyphase allpass IIR
// filters: the filters, arithmetic and state handling of juce::dsp::Oversampling<float> (one channel,
// factor 4, filterHalfBandPolyphaseIIR, maximum quality, no integer latency), bit for bit. Its own copy
// runs both stages per sample with the two paths of each filter side by side in vector lanes, and shows
// its states, so that a silent block can be skipped once every state is zero.
class HalfBandOversampler
{
public:
    static constexpr int factor = 4;

    // Message thread: designs the filters, sizes the buffer for maximumBlockLength input samples, clears
    // the states.
    void prepare(int maximumBlockLength);
    void reset() noexcept;

    // Up-samples numSamples input samples into the internal buffer (factor x numSamples) and returns it.
    float* processUp(const float* input, int numSamples) noexcept;
    // Down-samples the internal buffer (as left by processUp and changed in place) into numSamples.
    void processDown(float* output, int numSamples) noexcept;

    // Delay of the filters in base-rate samples (fractional); 0 before prepare.
    double getLatencyInSamples() const noexcept { return latency; }
    bool isPrepared() const noexcept { return !buffer.empty(); }
    // Every filter state is zero: a silent input block then gives a silent output block.
    bool isAtRest() const noexcept;

    // Allpass sections per path of each filter.
    static constexpr int upFirstDirect = 4, upFirstDelayed = 3, upSecondDirect = 3, upSecondDelayed = 2;
    static constexpr int downSecondDirect = 2, downSecondDelayed = 2, downFirstDirect = 3,
                         downFirstDelayed = 3;

private:
    template <int Direct, int Delayed> struct Filter
    {
        float coefficients[Direct + Delayed] = {};
        float states[Direct + Delayed] = {};
    };

    Filter<upFirstDirect, upFirstDelayed> upFirst;
    Filter<upSecondDirect, upSecondDelayed> upSecond;
    Filter<downSecondDirect, downSecondDelayed> downSecond;
    Filter<downFirstDirect, downFirstDelayed> downFirst;
    float downSecondDelay = 0.0f, downFirstDelay = 0.0f; // delayed-path output of the previous sample
    std::vector<float> buffer;
    double latency = 0.0;
};
