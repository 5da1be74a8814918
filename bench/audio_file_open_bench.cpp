// How long a click load (or a key detection) waits before it decides on a file of an odd shape, on the
// message thread: a 1 GiB WAV of empty chunks (a sparse file), a 1 KB AIFF of a hundred comment chunks
// that each claim 65535 comments, and the opening of a 960 MB MP3 stream without a frame count (made up
// as it is read). Target: each well under 100 ms.
#include "processor/ClickSampleDecoder.h"
#include "processor/Mpg123AudioFormat.h"
#include "tests/extras/TestAudioFiles.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <memory>

namespace
{
using extras_test::ChunkFileBuilder;

struct Fixtures
{
    Fixtures()
    {
        folder.createDirectory();

        // The format chunk, then nothing but zeros: to JUCE an empty chunk, 134 million times over.
        const juce::int64 size = juce::int64(1) << 30;
        const auto header =
            ChunkFileBuilder::wav().pcmFormat(2, 0).writeTo(folder.getChildFile("sparse.wav"), size - 8);
        if (truncate(header.getFullPathName().toRawUTF8(), size) == 0)
            sparseWav = header;

        auto aiff = ChunkFileBuilder::aiff();
        aiff.pcmFormat(1, 16);
        for (int i = 0; i < 100; ++i)
            aiff.begin("COMT").u16(65535).end();
        lyingAiff = aiff.pcmData(1, 16).writeTo(folder.getChildFile("comments.aiff"));
    }
    ~Fixtures() { folder.deleteRecursively(); }

    juce::File folder = juce::File::createTempFile("bombo-open-bench");
    juce::File sparseWav, lyingAiff;
};

Fixtures& fixtures()
{
    static Fixtures instance;
    return instance;
}

void loadClick(benchmark::State& state, const juce::File& file)
{
    if (file == juce::File())
    {
        state.SkipWithError("fixture missing (no sparse file on this filesystem)");
        return;
    }
    for (auto _ : state)
    {
        std::vector<float> sample;
        const bool loaded = decodeClickSample(file, sample);
        benchmark::DoNotOptimize(loaded);
        if (loaded)
            state.SkipWithError("the file loaded");
    }
}

void BM_ClickFromSparse1GiBWav(benchmark::State& state)
{
    loadClick(state, fixtures().sparseWav);
}

void BM_ClickFromAiffOfLyingComments(benchmark::State& state)
{
    loadClick(state, fixtures().lyingAiff);
}

// 960 MB of silent 128 kbit/s frames, about 17 hours; the argument is the seconds read.
void BM_OpenMp3Stream960MB(benchmark::State& state)
{
    const auto seconds = (double)state.range(0);
    Mpg123AudioFormat format(seconds);
    for (auto _ : state)
    {
        auto* stream = new extras_test::SilentMp3Stream(juce::int64(960) * 1000 * 1000 / 417);
        std::unique_ptr<juce::AudioFormatReader> reader(format.createReaderFor(stream, true));
        if (reader == nullptr || reader->lengthInSamples != (juce::int64)(seconds * 44100.0))
            state.SkipWithError("wrong length");
    }
}

BENCHMARK(BM_ClickFromSparse1GiBWav)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ClickFromAiffOfLyingComments)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenMp3Stream960MB)->Arg(1)->Arg(90)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

BENCHMARK_MAIN();
