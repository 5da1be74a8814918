/*
 * Drives a KickEngine from a list of timed note events and measures the signal that comes back.
 * The render loop applies the events that are due, then renders up to the next event or the block
 * limit, so a note starts on its exact sample. The measuring functions work on windows of that
 * signal and know nothing of the engine's latency, which the caller must add.
 */
#include "EngineTestHelpers.h"

#include <algorithm>
#include <cmath>

namespace engine_test
{
KickParams withNeutralChain(KickParams p)
{
    p.eq_lo = p.eq_lm = p.eq_hm = p.eq_hi = 0.0f;
    p.dist_on = false;
    p.comp_on = false;
    p.lim_on = false;
    p.level = 0.0f;
    return p;
}

void prepareEngine(KickEngine& engine, double sampleRate, int maximumBlock)
{
    engine.prepare(sampleRate, maximumBlock);
}

// The events must be sorted by sample, and one at or after numSamples is never applied. blockSize
// must be at least 1, or position would not advance.
std::vector<float> render(KickEngine& engine, const KickParams& params, int numSamples, int blockSize,
                          const std::vector<NoteEvent>& events)
{
    std::vector<float> output((size_t)numSamples, 0.0f);
    size_t nextEvent = 0;
    int position = 0;
    while (position < numSamples)
    {
        while (nextEvent < events.size() && events[nextEvent].sample <= position)
        {
            const auto& event = events[nextEvent++];
            if (event.kind == NoteEvent::Kind::on)
                engine.noteOn(event.note, event.velocity, params);
            else if (event.kind == NoteEvent::Kind::off)
                engine.noteOff(event.note);
            else
                engine.allNotesOff();
        }
        int end = std::min(position + blockSize, numSamples);
        // With blocks of 512 and an event at 700 the blocks are 0 to 512, 512 to 700 and 700 to
        // 1212.
        if (nextEvent < events.size())
            end = std::min(end, std::max(events[nextEvent].sample, position + 1));
        engine.renderBlock(output.data() + position, nullptr, end - position, params);
        position = end;
    }
    return output;
}

double zeroCrossingFrequency(const std::vector<float>& signal, double sampleRate, double fromMs, double toMs)
{
    const size_t from = std::max<size_t>(msToSample(fromMs, sampleRate), 1);
    const size_t to = std::min(msToSample(toMs, sampleRate), signal.size());
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = from; i < to; ++i)
    {
        const double a = signal[i - 1], b = signal[i];
        if (a < 0.0 && b >= 0.0)
        {
            // Linear interpolation: a = -0.25 and b = 0.75 put the crossing 0.25 samples after i -
            // 1.
            const double at = (double)(i - 1) + a / (a - b);
            if (crossings == 0)
                first = at;
            last = at;
            ++crossings;
        }
    }
    // The crossings enclose one period fewer than their number, so a frequency needs at least two
    // of them.
    if (crossings < 2)
        return 0.0;
    return (crossings - 1) * sampleRate / (last - first);
}

// An empty range gives 0. A NaN does not raise the peak, since std::max keeps its first argument
// when the comparison fails.
float peakBetween(const std::vector<float>& signal, size_t from, size_t to)
{
    float peak = 0.0f;
    for (size_t i = from; i < std::min(to, signal.size()); ++i)
        peak = std::max(peak, std::abs(signal[i]));
    return peak;
}

size_t msToSample(double ms, double sampleRate)
{
    return (size_t)std::llround(ms * sampleRate / 1000.0);
}
} // namespace engine_test
