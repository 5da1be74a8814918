#include "engine/KickEngine.h"

#include <algorithm>
#include <cmath>

void KickEngine::prepare(double newSampleRate, int)
{
    sampleRate = newSampleRate;
    lookahead = std::clamp((int)std::lround(0.002 * sampleRate), 16, 512);
}

void KickEngine::renderBlock(float* left, float* right, int numSamples, const KickParams&) noexcept
{
    std::fill(left, left + numSamples, 0.0f);
    if (right != nullptr)
        std::fill(right, right + numSamples, 0.0f);
    blockPeak = 0.0f;
}

void KickEngine::noteOn(int, float, const KickParams&) noexcept
{
    ++triggerCount;
}
void KickEngine::noteOff(int) noexcept {}
void KickEngine::allNotesOff() noexcept {}

std::vector<float> renderKickToBuffer(KickParams params, double sampleRate, bool,
                                      const std::vector<float> (*)[2])
{
    return std::vector<float>((size_t)((params.len + 20.0f) * sampleRate / 1000.0), 0.0f);
}
