// Cost of painting the panel at the default window scale, with the static parts (background, panels and
// their shadows, knob shadows) drawn directly or from their cached images: the whole frame, and one region
// the way the timer repaints it (the LIMIT strip with its meter).
#include "editor/Content.h"
#include "editor/PaintCache.h"
#include "editor/PanelLayout.h"
#include "processor/BomboProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
constexpr float windowScale = 0.8f;

// Arguments: cached (0 or 1), theme index.
void paintArea(benchmark::State& state, juce::Rectangle<float> area)
{
    BomboProcessor processor;
    processor.themeIndex = (int)state.range(1);
    bui::Content content(processor);
    juce::Image window(juce::Image::RGB, juce::roundToInt(1600 * windowScale),
                       juce::roundToInt(1000 * windowScale), true);
    const auto deviceArea = (area * windowScale).getSmallestIntegerContainer();

    bui::setPaintCachingEnabled(state.range(0) != 0);
    for (auto _ : state)
    {
        juce::Graphics g(window);
        g.reduceClipRegion(deviceArea);
        g.addTransform(juce::AffineTransform::scale(windowScale));
        content.paintEntireComponent(g, false);
    }
    bui::setPaintCachingEnabled(true);
}

void BM_PaintWholePanel(benchmark::State& state)
{
    paintArea(state, {0.0f, 0.0f, 1600.0f, 1000.0f});
}
BENCHMARK(BM_PaintWholePanel)
    ->ArgsProduct({{0, 1}, {0, 2}})
    ->ArgNames({"cached", "theme"})
    ->Unit(benchmark::kMillisecond);

void BM_PaintLimitStrip(benchmark::State& state)
{
    paintArea(state, bui::layout::limitStrip);
}
BENCHMARK(BM_PaintLimitStrip)
    ->ArgsProduct({{0, 1}, {0, 2}})
    ->ArgNames({"cached", "theme"})
    ->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
