// The panel's two costs on the message thread: the kick preview's refresh after a change (inside one 33 ms
// timer tick) and a full paint of the 1600 x 1000 panel (on every mouse move of a drag).
#include "editor/Content.h"
#include "processor/BomboProcessor.h"

#include "bench/GuiBenchmarkMain.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <string>

namespace
{
// A processor on the default kick, with its length set.
struct Kick
{
    explicit Kick(float lengthMs)
    {
        for (auto* parameter : processor.getParameters())
            parameter->setValueNotifyingHost(parameter->getDefaultValue());
        processor.setParameterValue("len", lengthMs);
        content.refreshPreview();
    }

    // Moves a parameter between two values, as a drag does.
    void change(const char* id, float a, float b)
    {
        auto* parameter = processor.parameters.getParameter(id);
        const auto& range = parameter->getNormalisableRange();
        toggled = !toggled;
        parameter->setValueNotifyingHost(range.convertTo0to1(toggled ? a : b));
    }

    BomboProcessor processor;
    bui::Content content{processor};
    bool toggled = false;
};

// All three previews: the kick with its effects, and each click layer alone.
void BM_PreviewRefreshAllThree(benchmark::State& state)
{
    Kick kick((float)state.range(0));
    for (auto _ : state)
    {
        kick.change("pc3", 0.1f, 0.2f);
        kick.content.lastPreviewHash = -1.0;
        kick.content.refreshPreview();
        benchmark::DoNotOptimize(kick.content.previewMax.data());
    }
}
BENCHMARK(BM_PreviewRefreshAllThree)->Arg(420)->Arg(3000)->Unit(benchmark::kMillisecond);

// A pitch or volume handle dragged: only the kick preview renders again.
void BM_PreviewRefreshKickChange(benchmark::State& state)
{
    Kick kick((float)state.range(0));
    for (auto _ : state)
    {
        kick.change("pc3", 0.1f, 0.2f);
        kick.content.refreshPreview();
        benchmark::DoNotOptimize(kick.content.previewMax.data());
    }
}
BENCHMARK(BM_PreviewRefreshKickChange)->Arg(420)->Arg(3000)->Unit(benchmark::kMillisecond);

// A click handle dragged: the kick and that layer render again.
void BM_PreviewRefreshClickChange(benchmark::State& state)
{
    Kick kick((float)state.range(0));
    for (auto _ : state)
    {
        kick.change("ca_start", 2.0f, 3.0f);
        kick.content.refreshPreview();
        benchmark::DoNotOptimize(kick.content.clickAPreviewMax.data());
    }
}
BENCHMARK(BM_PreviewRefreshClickChange)->Arg(420)->Arg(3000)->Unit(benchmark::kMillisecond);

// Every timer tick at rest.
void BM_PreviewRefreshNothingChanged(benchmark::State& state)
{
    Kick kick(420.0f);
    for (auto _ : state)
        kick.content.refreshPreview();
}
BENCHMARK(BM_PreviewRefreshNothingChanged)->Unit(benchmark::kMicrosecond);

// One full paint per theme (0..2) and tab (0 PITCH .. 3 DRIVE).
void BM_PanelPaint(benchmark::State& state)
{
    Kick kick(420.0f);
    kick.processor.themeIndex = (int)state.range(0);
    kick.content.curveTab = (int)state.range(1);
    juce::Image image(juce::Image::ARGB, bui::Content::designWidth, bui::Content::designHeight, true);
    for (auto _ : state)
    {
        juce::Graphics g(image);
        kick.content.paint(g);
    }
}
BENCHMARK(BM_PanelPaint)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}})
    ->ArgNames({"theme", "tab"})
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return runGuiBenchmarksInScratchHome(argc, argv);
}
