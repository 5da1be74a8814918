#pragma once

#include <cstdint>
#include <vector>

// Look-ahead peak limiter with a ceiling of 0.966 (about -0.3 dBFS), which no output sample exceeds while it
// is enabled. It always runs, so the output delay (lookahead - 1 samples) never changes; `enabled` only
// decides whether it may reduce the gain and hold the output to the ceiling.
class Limiter
{
public:
    // lookahead = 2 ms of samples, limited to 16..512. Clears the delay line and the gain state; the
    // gain applied to the last sample (averageGain) is kept.
    void prepare(double sampleRate);

    // Delays `input` into left (and right, when given) with the limiter gain applied; returns the block's
    // output peak. allowSteadyPath: a block that cannot move the gain skips the gain bookkeeping.
    float process(const float* input, float* left, float* right, int numSamples, bool enabled,
                  bool allowSteadyPath = true) noexcept;

    int getLookahead() const noexcept { return lookahead; }
    float getAverageGain() const noexcept { return averageGain; }
    // Reduction of the gain applied to the last sample, in dB; at most 120 dB.
    float getGainReductionDb() const noexcept;

    static constexpr float ceiling = 0.966f;

private:
    bool isSteadyFor(const float* input, int numSamples, bool enabled) const noexcept;
    float processSteady(const float* input, float* left, float* right, int numSamples, bool enabled) noexcept;

    struct QueueEntry
    {
        int64_t index;
        float gain;
    };

    float averageGain = 1.0f;
    int lookahead = 96;
    int64_t writeIndex = 0;
    float limiterGain = 1.0f;
    float limiterRelease = 0.999f;
    double gainSum = 96.0;
    std::vector<float> delayRing;
    std::vector<float> gainHistory;
    int historySlot = 0;              // writeIndex modulo lookahead
    std::vector<QueueEntry> minQueue; // ring storage of a monotonic queue: sliding minimum of target gains
    int queueHead = 0, queueCount = 0;
};
