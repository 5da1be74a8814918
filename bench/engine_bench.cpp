// Real-time factor of the kick engine: seconds of audio rendered per second of CPU ("x_realtime").
#include "engine/CpuDispatch.h"
#include "engine/KickEngine.h"
#include "processor/BomboProcessor.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Every effect on: distortion, all four equaliser bands, compressor and limiter; both click layers.
KickParams everyEffectOn(KickParams p = {})
{
    p.cb_on = true;
    p.eq_lo = 3.0f;
    p.eq_lm = -2.0f;
    p.eq_hm = 1.5f;
    p.eq_hi = 2.0f;
    p.dist_on = p.comp_on = p.lim_on = true;
    return p;
}

// The costliest voice on top: harmonics and a waveform character that needs the triangle.
KickParams richVoice(KickParams p)
{
    p.harm = 0.5f;
    p.character = 0.2f;
    return p;
}

// The sound a new processor starts on (its start-up preset): a sweep bent in all three segments down to
// the note, and a bent decay.
KickParams startupPreset()
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const BomboProcessor processor;
    return processor.readKickParams();
}

void reportRealtimeFactor(benchmark::State& state, double audioSecondsPerIteration)
{
    state.counters["x_realtime"] = benchmark::Counter(audioSecondsPerIteration * (double)state.iterations(),
                                                      benchmark::Counter::kIsRate);
}

void renderBlocks(benchmark::State& state, bool voiceSounding, const KickParams& p,
                  double sampleRate = 48000.0)
{
    constexpr int blockSize = 512;
    KickEngine engine;
    engine.prepare(sampleRate, blockSize);
    std::vector<float> left(blockSize), right(blockSize);
    // Retrigger every 400 ms (about as long as the kicks), so a voice sounds in nearly every block.
    const int blocksPerKick = (int)(0.4 * sampleRate) / blockSize;
    int block = 0;
    for (auto _ : state)
    {
        if (voiceSounding && block++ % blocksPerKick == 0)
            engine.noteOn(33, 1.0f, p);
        engine.renderBlock(left.data(), right.data(), blockSize, p);
        benchmark::DoNotOptimize(left.data());
    }
    reportRealtimeFactor(state, blockSize / sampleRate);
}

void BM_BlocksOneVoiceEveryEffect(benchmark::State& state)
{
    renderBlocks(state, true, everyEffectOn());
}
BENCHMARK(BM_BlocksOneVoiceEveryEffect);

void BM_BlocksRichVoiceEveryEffect(benchmark::State& state)
{
    renderBlocks(state, true, richVoice(everyEffectOn()));
}
BENCHMARK(BM_BlocksRichVoiceEveryEffect);

void BM_BlocksStartupPresetEveryEffect(benchmark::State& state)
{
    renderBlocks(state, true, everyEffectOn(startupPreset()));
}
BENCHMARK(BM_BlocksStartupPresetEveryEffect);

void BM_BlocksStartupPresetRichVoiceEveryEffect(benchmark::State& state)
{
    renderBlocks(state, true, richVoice(everyEffectOn(startupPreset())));
}
BENCHMARK(BM_BlocksStartupPresetRichVoiceEveryEffect);

void BM_BlocksStartupPresetEveryEffect96k(benchmark::State& state)
{
    renderBlocks(state, true, everyEffectOn(startupPreset()), 96000.0);
}
BENCHMARK(BM_BlocksStartupPresetEveryEffect96k);

// A processor without AVX2 and FMA runs the plain builds of the vectorised loops.
void BM_BlocksStartupPresetEveryEffectPlainBuild(benchmark::State& state)
{
    forcePlainBuildsForTesting(true);
    renderBlocks(state, true, everyEffectOn(startupPreset()));
    forcePlainBuildsForTesting(false);
}
BENCHMARK(BM_BlocksStartupPresetEveryEffectPlainBuild);

// What a host gets: the start-up preset with every effect on through the processor's audio callback, a note
// every 400 ms.
void BM_ProcessBlockStartupPresetEveryEffect(benchmark::State& state)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    const juce::ScopedJuceInitialiser_GUI juce;
    BomboProcessor processor;
    processor.setParameterValue("cb_on", 1.0f);
    processor.setParameterValue("eq_lo", 3.0f);
    processor.setParameterValue("eq_lm", -2.0f);
    processor.setParameterValue("eq_hm", 1.5f);
    processor.setParameterValue("eq_hi", 2.0f);
    processor.setParameterValue("dist_on", 1.0f);
    processor.setParameterValue("comp_on", 1.0f);
    processor.setParameterValue("lim_on", 1.0f);
    processor.prepareToPlay(sampleRate, blockSize);
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    const int blocksPerKick = (int)(0.4 * sampleRate) / blockSize;
    int block = 0;
    for (auto _ : state)
    {
        midi.clear();
        if (block++ % blocksPerKick == 0)
            midi.addEvent(juce::MidiMessage::noteOn(1, 33, (juce::uint8)127), 0);
        processor.processBlock(buffer, midi);
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
    }
    processor.releaseResources();
    reportRealtimeFactor(state, blockSize / sampleRate);
}
BENCHMARK(BM_ProcessBlockStartupPresetEveryEffect);

void BM_BlocksIdleChainRunning(benchmark::State& state)
{
    renderBlocks(state, false, everyEffectOn());
}
BENCHMARK(BM_BlocksIdleChainRunning);

void offlineKick(benchmark::State& state, double sampleRate, const KickParams& p)
{
    for (auto _ : state)
    {
        auto kick = renderKickToBuffer(p, sampleRate, true);
        benchmark::DoNotOptimize(kick.data());
    }
    reportRealtimeFactor(state, ((double)p.len + 20.0) / 1000.0);
}

void BM_OfflineDefaultKick24k(benchmark::State& state)
{
    offlineKick(state, 24000.0, KickParams{});
}
BENCHMARK(BM_OfflineDefaultKick24k)->Unit(benchmark::kMillisecond);

void BM_OfflineDefaultKick44k(benchmark::State& state)
{
    offlineKick(state, 44100.0, KickParams{});
}
BENCHMARK(BM_OfflineDefaultKick44k)->Unit(benchmark::kMillisecond);

void BM_OfflineEveryEffectKick44k(benchmark::State& state)
{
    offlineKick(state, 44100.0, everyEffectOn());
}
BENCHMARK(BM_OfflineEveryEffectKick44k)->Unit(benchmark::kMillisecond);

// The export of the start-up preset.
void BM_OfflineStartupPresetKick44k(benchmark::State& state)
{
    offlineKick(state, 44100.0, startupPreset());
}
BENCHMARK(BM_OfflineStartupPresetKick44k)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
