// Key detection of a whole 90 s track, as the interface waits for it after a drop: target at most 300 ms
// for a stereo 44.1 kHz WAV. The MP3 of the same track is made with Debian's lame when it is installed.
#include "processor/KeyDetection.h"

#include <benchmark/benchmark.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <memory>

namespace
{
constexpr double rate = 44100.0;
constexpr int seconds = 90;

// A minor chords over a quiet noise floor, a little different on each channel.
juce::File writeTrack(const juce::File& file)
{
    const int frames = (int)rate * seconds;
    juce::AudioBuffer<float> audio(2, frames);
    juce::Random noise(1);
    const double notes[] = {220.0, 261.63, 329.63};
    for (int i = 0; i < frames; ++i)
    {
        double x = 0.0;
        for (double hz : notes)
            x += std::sin(juce::MathConstants<double>::twoPi * hz * i / rate);
        const float n = 0.02f * (noise.nextFloat() - 0.5f);
        audio.setSample(0, i, (float)(0.2 * x) + n);
        audio.setSample(1, i, (float)(0.18 * x) - n);
    }
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(stream.get(), rate, 2, 16, {}, 0));
    if (writer == nullptr)
        return {};
    stream.release();
    writer->writeFromAudioSampleBuffer(audio, 0, frames);
    return file;
}

juce::File encodeMp3(const juce::File& wav)
{
    const auto mp3 = wav.withFileExtension("mp3");
    juce::ChildProcess lame;
    if (!lame.start(
            juce::StringArray{"lame", "--quiet", "-b", "192", wav.getFullPathName(), mp3.getFullPathName()}))
        return {};
    lame.waitForProcessToFinish(120000);
    return lame.getExitCode() == 0 && mp3.existsAsFile() ? mp3 : juce::File();
}

struct Fixtures
{
    Fixtures()
    {
        folder.createDirectory();
        wav = writeTrack(folder.getChildFile("track.wav"));
        mp3 = encodeMp3(wav);
    }
    ~Fixtures() { folder.deleteRecursively(); }

    juce::File folder = juce::File::createTempFile("bombo-key-bench");
    juce::File wav, mp3;
};

Fixtures& fixtures()
{
    static Fixtures instance;
    return instance;
}

void detect(benchmark::State& state, const juce::File& file)
{
    if (file == juce::File())
    {
        state.SkipWithError("fixture missing (the MP3 needs Debian's lame)");
        return;
    }
    for (auto _ : state)
    {
        int key = -1;
        bool minor = false;
        const bool found = detectKey(file, key, minor);
        benchmark::DoNotOptimize(found);
        if (!found || key != 9 || !minor)
            state.SkipWithError("wrong key");
    }
}

void BM_KeyDetectionWav90s(benchmark::State& state)
{
    detect(state, fixtures().wav);
}
void BM_KeyDetectionMp390s(benchmark::State& state)
{
    detect(state, fixtures().mp3);
}
BENCHMARK(BM_KeyDetectionWav90s)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_KeyDetectionMp390s)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

BENCHMARK_MAIN();
