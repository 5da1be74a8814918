// Cost of what the program reads back at start, as written and when it is huge.
// - A settings file ("tema.txt" read by the processor, "ventana.txt" by the editor): a small one as the
//   program writes it, and a sparse file of 1 GiB whose first bytes hold the same value. Only the first
//   few bytes are read, so the huge one costs what the small one does.
// - The state's texts (the preset name and the key detection line), which the panel draws on every paint:
//   the whole panel painted after restoring a state whose texts are short, and one whose texts are 10 MB.
#include "editor/BomboEditor.h"
#include "processor/BomboProcessor.h"
#include "processor/ThemeFile.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
constexpr juce::int64 hugeFileBytes = juce::int64(1) << 30;

// The file holds the text, then (for the huge case) zero bytes up to 1 GiB, which take no disk space.
juce::File makeSettingsFile(const juce::String& name, const char* text, bool huge)
{
    const auto file = getUserDataFolder().getChildFile(name);
    file.replaceWithText(text);
    if (huge)
    {
        juce::FileOutputStream stream(file);
        stream.setPosition(hugeFileBytes - 1);
        stream.writeByte(0);
    }
    return file;
}

void BM_ReadThemeFile(benchmark::State& state)
{
    const auto file = makeSettingsFile("tema.txt", "1", state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(readThemeIndex());
    file.deleteFile();
}
BENCHMARK(BM_ReadThemeFile)->Arg(0)->Arg(1)->ArgName("huge")->Unit(benchmark::kMicrosecond);

void BM_ReadScaleFile(benchmark::State& state)
{
    const auto file = makeSettingsFile("ventana.txt", "0.800", state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(BomboEditor::readScaleFile(file));
    file.deleteFile();
}
BENCHMARK(BM_ReadScaleFile)->Arg(0)->Arg(1)->ArgName("huge")->Unit(benchmark::kMicrosecond);

void BM_PaintPanelAfterRestoringTexts(benchmark::State& state)
{
    const bool huge = state.range(0) != 0;
    juce::MemoryBlock block;
    {
        BomboProcessor source;
        source.presetManager->currentName = huge ? juce::String::repeatedString("p", 10000000) : "Mi kick";
        source.keyStatusText = huge ? juce::String::repeatedString("k", 10000000) : "tonalidad E mayor";
        source.getStateInformation(block);
    }
    BomboProcessor processor;
    processor.setStateInformation(block.getData(), (int)block.getSize());
    bui::Content content(processor);
    constexpr float windowScale = 0.8f;
    juce::Image window(juce::Image::RGB, 1280, 800, true);
    for (auto _ : state)
    {
        juce::Graphics g(window);
        g.addTransform(juce::AffineTransform::scale(windowScale));
        content.paintEntireComponent(g, false);
    }
}
BENCHMARK(BM_PaintPanelAfterRestoringTexts)->Arg(0)->Arg(1)->ArgName("huge")->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // A private user data folder: the benchmark never touches the real user's settings.
    const auto home = juce::File::createTempFile("bombo-bench-home");
    home.getChildFile("Documents").createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);

    int result = 0;
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            result = 1;
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    home.deleteRecursively();
    return result;
}
