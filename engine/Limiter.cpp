#include "engine/Limiter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int delayRingSize = 1024; // more than the longest lookahead

// The largest output magnitude. The gains keep the output at the ceiling only up to rounding (ceiling / |x|
// times |x| can come out one float step above it), so the output is held to it as well.
float outputLimit(bool enabled) noexcept
{
    return enabled ? Limiter::ceiling : std::numeric_limits<float>::infinity();
}
} // namespace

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

float Limiter::getGainReductionDb() const noexcept
{
    return -20.0f * std::log10(std::max(averageGain, 1e-6f));
}

// Nothing in the block asks for less than unity gain, the queue's minimum is unity, the smoothed gain has
// come to rest and the whole averaging window holds it: every sample then leaves the loop below with the
// same average gain and changes only the positions.
bool Limiter::isSteadyFor(const float* input, int numSamples, bool enabled) const noexcept
{
    if (enabled)
    {
        int overCeiling = 0;
        for (int i = 0; i < numSamples; ++i)
            overCeiling += std::abs(input[i]) > ceiling ? 1 : 0;
        if (overCeiling != 0)
            return false;
    }
    if (queueCount > 1 || (queueCount == 1 && minQueue[(size_t)queueHead].gain != 1.0f))
        return false;
    if (limiterGain > 1.0f || limiterGain != 1.0f + (limiterGain - 1.0f) * limiterRelease)
        return false;
    if (averageGain != (float)(gainSum / (double)lookahead))
        return false;
    for (const float g : gainHistory)
        if (g != limiterGain)
            return false;
    return true;
}

float Limiter::processSteady(const float* input, float* left, float* right, int numSamples,
                             bool enabled) noexcept
{
    float* const ring = delayRing.data();
    const float average = averageGain;
    const float limit = outputLimit(enabled);
    const int64_t delay = lookahead - 1;
    float peak = 0.0f;
    // In runs no longer than the delay, every sample read was written before the run starts, so the reads
    // and the writes of a run are two plain loops; runs also stop where the ring wraps.
    for (int done = 0; done < numSamples;)
    {
        const int64_t index = writeIndex + done;
        const auto writeAt = (int)((uint64_t)index & (delayRingSize - 1));
        const auto readAt = (int)((uint64_t)(index - delay) & (delayRingSize - 1));
        const int run =
            std::min({numSamples - done, (int)delay, delayRingSize - writeAt, delayRingSize - readAt});
        float runPeak = 0.0f;
        for (int i = 0; i < run; ++i)
        {
            const float out = average * ring[readAt + i];
            left[done + i] = out;
            runPeak = std::max(runPeak, std::abs(out));
        }
        // Rounding can only rarely lift a sample above the limit: the clamp is a pass of its own, so that the
        // loop above stays as light as it was.
        if (runPeak > limit)
        {
            for (int i = 0; i < run; ++i)
                left[done + i] = std::clamp(left[done + i], -limit, limit);
            runPeak = limit;
        }
        peak = std::max(peak, runPeak);
        if (right != nullptr)
            std::copy(left + done, left + done + run, right + done);
        std::copy(input + done, input + done + run, ring + writeAt);
        done += run;
    }
    if (numSamples > 0)
    {
        writeIndex += numSamples;
        minQueue[(size_t)queueHead] = {writeIndex - 1, 1.0f};
        queueCount = 1;
        historySlot = (int)((historySlot + (int64_t)numSamples) % lookahead);
    }
    return peak;
}

float Limiter::process(const float* input, float* left, float* right, int numSamples, bool enabled,
                       bool allowSteadyPath) noexcept
{
    if (delayRing.empty())
        return 0.0f;
    if (allowSteadyPath && isSteadyFor(input, numSamples, enabled))
        return processSteady(input, left, right, numSamples, enabled);

    // The state lives in locals for the loop: the output pointers could otherwise alias the float members
    // and force a reload of each on every sample.
    const int queueSize = lookahead + 2;
    const int64_t window = lookahead;
    float* const ring = delayRing.data();
    float* const history = gainHistory.data();
    QueueEntry* const queue = minQueue.data();
    int64_t index = writeIndex;
    int head = queueHead, count = queueCount, slot = historySlot;
    float gain = limiterGain, average = averageGain;
    double sum = gainSum;
    const float release = limiterRelease;
    const float limit = outputLimit(enabled);
    const auto ringIndex = [](int64_t at) { return (size_t)((uint64_t)at & (delayRingSize - 1)); };
    const auto queueSlot = [&head, queueSize](int offset)
    {
        const int at = head + offset;
        return (size_t)(at >= queueSize ? at - queueSize : at);
    };
    float peak = 0.0f;

    for (int i = 0; i < numSamples; ++i)
    {
        const float x = input[i];
        ring[ringIndex(index)] = x;
        const float targetGain = enabled && std::abs(x) > ceiling ? ceiling / std::abs(x) : 1.0f;

        // Sliding minimum over the last `lookahead` target gains.
        while (count > 0 && queue[queueSlot(count - 1)].gain >= targetGain)
            --count;
        queue[queueSlot(count)] = {index, targetGain};
        ++count;
        while (queue[(size_t)head].index <= index - window)
        {
            head = head + 1 == queueSize ? 0 : head + 1;
            --count;
        }
        const float minimumGain = queue[(size_t)head].gain;

        // Instant attack, 50 ms release.
        if (gain > minimumGain)
            gain = minimumGain;
        else
            gain = minimumGain + (gain - minimumGain) * release;

        // The moving average reaches a peak's gain exactly when the peak leaves the delay line.
        sum += (double)gain - (double)history[(size_t)slot];
        history[(size_t)slot] = gain;
        slot = slot + 1 == lookahead ? 0 : slot + 1;
        average = (float)(sum / (double)window);

        const float out = std::clamp(average * ring[ringIndex(index - window + 1)], -limit, limit);
        ++index;
        left[i] = out;
        if (right != nullptr)
            right[i] = out;
        peak = std::max(peak, std::abs(out));
    }

    writeIndex = index;
    queueHead = head;
    queueCount = count;
    historySlot = slot;
    limiterGain = gain;
    averageGain = average;
    gainSum = sum;
    return peak;
}
