/*
 * Plays a single full-velocity note through a private KickEngine and collects the output block by
 * block. The engine's latency is rendered as extra samples and cut from the front at the end, so
 * the kick keeps its full length.
 */
#include "engine/OfflineRender.h"

#include "engine/KickEngine.h"
#include "engine/NoteNumbers.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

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
    // The 20 ms tail is added before scaling: a len of 300 at 48000 Hz gives 320 x 48 = 15360
    // samples, with fractions truncated.
    const auto kickLength = (size_t)(((double)params.len + 20.0) * sampleRate / 1000.0);
    std::vector<float> output((size_t)delay + kickLength, 0.0f);
    for (size_t position = 0; position < output.size(); position += blockLength)
    {
        // The last block is shortened to what is left, so the render stops exactly at the buffer's
        // end.
        const int length = (int)std::min(output.size() - position, (size_t)blockLength);
        engine.renderBlock(output.data() + position, nullptr, length, params);
    }

    output.erase(output.begin(), output.begin() + delay);
    return output;
}
