// Cost of painting the panel, with the static parts (background, panels and their shadows, knob shadows)
// drawn directly or from their cached images: the whole frame; one region the way the timer repaints it
// (the LIMIT strip with its meter); what the timer repaints on a tick while a kick plays; and the whole
// window as the standalone paints it (the editor, the panel and its 26 knobs) at the default and the
// largest window size.
#include "editor/BomboEditor.h"
#include "editor/Content.h"
#include "editor/PaintCache.h"
#include "editor/PanelLayout.h"
#include "processor/BomboProcessor.h"
#include "tests/editor/EditorTestSupport.h"

#include "bench/GuiBenchmarkMain.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <string>

namespace
{
constexpr float windowScale = 0.8f;

// Paints the panel with its knobs into the window's image as the window does, within `clip` (design pixels).
void paintPanel(bui::Content& content, juce::Image& window, const juce::RectangleList<int>& clip)
{
    juce::RectangleList<int> deviceClip;
    for (const auto& area : clip)
        deviceClip.add((area.toFloat() * windowScale).getSmallestIntegerContainer());
    juce::Graphics g(window);
    g.reduceClipRegion(deviceClip);
    g.addTransform(juce::AffineTransform::scale(windowScale));
    content.paintEntireComponent(g, false);
}

// Arguments: cached (0 or 1), theme index.
void paintArea(benchmark::State& state, juce::Rectangle<float> area)
{
    BomboProcessor processor;
    processor.themeIndex = (int)state.range(1);
    bui::Content content(processor);
    juce::Image window(juce::Image::RGB, juce::roundToInt(1600 * windowScale),
                       juce::roundToInt(1000 * windowScale), true);
    const juce::RectangleList<int> clip(area.getSmallestIntegerContainer());

    bui::setPaintCachingEnabled(state.range(0) != 0);
    paintPanel(content, window, content.getLocalBounds()); // the cached images are made once
    for (auto _ : state)
        paintPanel(content, window, clip);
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

// A kick plays: each tick the playhead moves and the output meter falls. What the tick asks to repaint is
// painted as JUCE paints it, as one clip of all the rectangles. Argument: theme index.
void BM_PaintPlayingTick(benchmark::State& state)
{
    BomboProcessor processor;
    processor.themeIndex = (int)state.range(0);
    bui::Content content(processor);
    editor_test::RepaintRecorder repaints(content);
    juce::Image window(juce::Image::RGB, juce::roundToInt(1600 * windowScale),
                       juce::roundToInt(1000 * windowScale), true);
    content.tick();
    paintPanel(content, window, content.getLocalBounds());

    double elapsedMs = 0.0;
    bool louder = false;
    for (auto _ : state)
    {
        state.PauseTiming();
        elapsedMs = elapsedMs > 350.0 ? 20.0 : elapsedMs + 33.0; // within the default kick's 420 ms
        content.triggerTimeMs = juce::Time::getMillisecondCounterHiRes() - elapsedMs;
        louder = !louder;
        processor.outputPeak = louder ? 0.5f : 0.4f;
        repaints.clear();
        content.tick();
        juce::RectangleList<int> clip;
        for (const auto& area : repaints.areas)
            clip.add(area);
        if (repaints.whole)
            clip.add(content.getLocalBounds());
        state.ResumeTiming();
        paintPanel(content, window, clip);
    }
}
BENCHMARK(BM_PaintPlayingTick)->Arg(0)->Arg(2)->ArgName("theme")->Unit(benchmark::kMicrosecond);

// The whole window repainted, as after a preset load or a theme change: the editor at each window size of the
// settings menu (percent of the design size: 80 the default, 115 the largest, 1840 x 1150), with the panel
// and every knob. Each paint follows a change of the kick's shape.
void BM_PaintWindow(benchmark::State& state)
{
    BomboProcessor processor;
    processor.themeIndex = (int)state.range(0);
    BomboEditor editor(processor);
    editor.setUiScale((float)state.range(1) / 100.0f);
    juce::Image window(juce::Image::RGB, editor.getWidth(), editor.getHeight(), true);
    auto* bend = processor.parameters.getParameter("pc3");
    bool bent = false;
    const auto paint = [&]
    {
        bent = !bent;
        bend->setValueNotifyingHost(bent ? 0.45f : 0.55f);
        juce::Graphics g(window);
        editor.paintEntireComponent(g, false);
    };
    paint(); // the cached images are made once per size and theme
    for (auto _ : state)
        paint();
}
BENCHMARK(BM_PaintWindow)
    ->ArgsProduct({{0, 1, 2}, {50, 60, 70, 80, 90, 100, 115}})
    ->ArgNames({"theme", "size"})
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return runGuiBenchmarksInScratchHome(argc, argv);
}
