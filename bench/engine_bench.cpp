// Real-time factor of the kick engine: seconds of audio rendered per second of CPU ("x_realtime").
#include "engine/KickEngine.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Every effect on: distortion, all four equaliser bands, compressor and limiter; both click layers.
KickParams everyEffectOn()
{
    KickParams p;
    p.cb_on = true;
    p.eq_lo = 3.0f;
    p.eq_lm = -2.0f;
    p.eq_hm = 1.5f;
    p.eq_hi = 2.0f;
    p.dist_on = p.comp_on = p.lim_on = true;
    return p;
}

// The costliest voice on top: harmonics and a waveform character that needs the triangle.
KickParams richVoiceEveryEffectOn()
{
    KickParams p = everyEffectOn();
    p.harm = 0.5f;
    p.character = 0.2f;
    return p;
}

void reportRealtimeFactor(benchmark::State& state, double audioSecondsPerIteration)
{
    state.counters["x_realtime"] = benchmark::Counter(audioSecondsPerIteration * (double)state.iterations(),
                                                      benchmark::Counter::kIsRate);
}

void renderBlocks(benchmark::State& state, bool voiceSounding, const KickParams& p)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    KickEngine engine;
    engine.prepare(sampleRate, blockSize);
    std::vector<float> left(blockSize), right(blockSize);
    // Retrigger every 400 ms (shorter than the 420 ms kick), so a voice sounds in every block.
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
    renderBlocks(state, true, richVoiceEveryEffectOn());
}
BENCHMARK(BM_BlocksRichVoiceEveryEffect);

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
} // namespace

BENCHMARK_MAIN();
