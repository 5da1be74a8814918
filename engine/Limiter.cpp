#include "engine/Limiter.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int delayRingSize = 1024; // more than the longest lookahead
}

void Limiter::prepare(double sampleRate)
{
    lookahead = std::clamp((int)std::lround(0.002 * sampleRate), 16, 512);
    delayRing.assign(delayRingSize, 0.0f);
    gainHistory.assign((size_t)lookahead, 1.0f);
    gainSum = lookahead;
    writeIndex = 0;
    limiterGain = 1.0f;
    limiterRelease = (float)std::exp(-1.0 / (0.05 * sampleRate));
    minQueue.assign((size_t)lookahead + 2, QueueEntry{0, 1.0f});
    queueHead = queueCount = 0;
    historySlot = 0;
}

float Limiter::process(const float* input, float* left, float* right, int numSamples, bool enabled) noexcept
{
    if (delayRing.empty())
        return 0.0f;

    const int queueSize = lookahead + 2;
    const auto ringIndex = [](int64_t index) { return (size_t)((uint64_t)index & (delayRingSize - 1)); };
    float peak = 0.0f;

    for (int i = 0; i < numSamples; ++i)
    {
        const float x = input[i];
        delayRing[ringIndex(writeIndex)] = x;
        const float targetGain = enabled && std::abs(x) > ceiling ? ceiling / std::abs(x) : 1.0f;

        // Sliding minimum over the last `lookahead` target gains.
        const auto queueSlot = [this, queueSize](int offset)
        {
            const int slot = queueHead + offset;
            return (size_t)(slot >= queueSize ? slot - queueSize : slot);
        };
        while (queueCount > 0 && minQueue[queueSlot(queueCount - 1)].gain >= targetGain)
            --queueCount;
        minQueue[queueSlot(queueCount)] = {writeIndex, targetGain};
        ++queueCount;
        while (minQueue[(size_t)queueHead].index <= writeIndex - lookahead)
        {
            queueHead = queueHead + 1 == queueSize ? 0 : queueHead + 1;
            --queueCount;
        }
        const float minimumGain = minQueue[(size_t)queueHead].gain;

        // Instant attack, 50 ms release.
        if (limiterGain > minimumGain)
            limiterGain = minimumGain;
        else
            limiterGain = minimumGain + (limiterGain - minimumGain) * limiterRelease;

        // The moving average reaches a peak's gain exactly when the peak leaves the delay line.
        gainSum += (double)limiterGain - (double)gainHistory[(size_t)historySlot];
        gainHistory[(size_t)historySlot] = limiterGain;
        historySlot = historySlot + 1 == lookahead ? 0 : historySlot + 1;
        averageGain = (float)(gainSum / lookahead);

        const float out = averageGain * delayRing[ringIndex(writeIndex - lookahead + 1)];
        ++writeIndex;
        left[i] = out;
        if (right != nullptr)
            right[i] = out;
        peak = std::max(peak, std::abs(out));
    }
    return peak;
}
