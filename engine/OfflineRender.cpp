#include "engine/OfflineRender.h"

#include "engine/KickEngine.h"
#include "engine/NoteNumbers.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
// Fades what follows the voice's end to exactly 0. Only the chain's tails sound there, and not all of them
// die away by themselves: the DC blocker gives back the offset it took during the kick as a slow swing, and a
// one-shot that stops on it clicks where the host stops playing it. A raised cosine, so that the fade itself
// neither starts nor ends on a corner.
void fadeOutAfterTheVoice(std::vector<float>& kick, double lengthMs, double sampleRate) noexcept
{
    if (kick.empty())
        return;
    const auto last = kick.size() - 1;
    const double voiceEndMs = lengthMs + KickVoice::endAfterLengthMs;
    const auto fadeStart = std::min((size_t)std::ceil(voiceEndMs * sampleRate / 1000.0), last);
    const double fadeLength = (double)(last - fadeStart);
    for (size_t i = fadeStart + 1; i < last; ++i)
    {
        const double gain =
            0.5 + 0.5 * std::cos(juce::MathConstants<double>::pi * (double)(i - fadeStart) / fadeLength);
        kick[i] = (float)((double)kick[i] * gain);
    }
    kick[last] = 0.0f;
}
} // namespace

std::vector<float> renderKickToBuffer(KickParams params, double sampleRate, bool withProcessing,
                                      const std::vector<float> (*samples)[2])
{
    constexpr int blockLength = 1024;

    params.m808 = false; // an offline kick is never held
    if (!withProcessing)
    {
        params.dist_on = params.comp_on = params.lim_on = false;
        params.eq_lo = params.eq_lm = params.eq_hm = params.eq_hi = 0.0f;
    }

    KickEngine engine;
    engine.prepare(sampleRate, blockLength);
    if (samples != nullptr)
    {
        engine.userSamples[0] = (*samples)[0];
        engine.userSamples[1] = (*samples)[1];
    }

    engine.noteOn(midiNoteFromFrequency(params.nota), 1.0f, params);

    const int delay = engine.getLatencySamples();
    const auto kickLength = (size_t)(((double)params.len + 20.0) * sampleRate / 1000.0);
    std::vector<float> output((size_t)delay + kickLength, 0.0f);
    for (size_t position = 0; position < output.size(); position += blockLength)
    {
        const int length = (int)std::min(output.size() - position, (size_t)blockLength);
        engine.renderBlock(output.data() + position, nullptr, length, params);
    }

    output.erase(output.begin(), output.begin() + delay);
    fadeOutAfterTheVoice(output, params.len, sampleRate);
    return output;
}
