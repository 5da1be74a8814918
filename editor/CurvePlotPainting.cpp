#include "editor/Content.h"

namespace bui
{
namespace
{
bool showsPlayhead(int tab)
{
    return tab == 0 || tab == 1;
}
} // namespace

CurvePlotKey Content::readCurvePlotKey() const
{
    CurvePlotKey key;
    key.theme = &theme();
    key.tab = curveTab;
    key.dragHandle = dragHandle;
    key.spanMs = visibleSpanMs();
    key.withSub = previewSub;
    key.withClicks = previewClicks;
    key.parameterValues.reserve(watchedParameters.size());
    for (const auto& watched : watchedParameters)
        key.parameterValues.push_back(watched.value->load());
    key.columnMins = previewMin;
    key.columnMaxs = previewMax;
    return key;
}

void Content::drawCurvePlot(juce::Graphics& g)
{
    // The well's outline reaches half a pixel past the plot's area.
    const auto bounds = curveArea.getSmallestIntegerContainer().expanded(2);
    const auto frameBeneath = [this](juce::Graphics& target) { paintFrame(target); };

    // What a kick playing changes is the playhead alone: the rest of the PITCH and VOLUMEN editors is
    // kept as an image, so the playhead's columns repaint as a blit and a line.
    if (showsPlayhead(curveTab) && drawsFromCache(g))
    {
        if (auto key = readCurvePlotKey(); key != curvePlotKey)
        {
            curvePlotKey = std::move(key);
            curvePlotLayer.invalidate();
        }
        curvePlotLayer.draw(g, bounds, frameBeneath,
                            [this](juce::Graphics& target)
                            {
                                drawCurveBackdrop(target);
                                drawCurveEditor(target);
                            });
    }
    else
    {
        drawCurveBackdrop(g);
        drawCurveEditor(g);
    }

    if (showsPlayhead(curveTab))
    {
        const juce::Graphics::ScopedSaveState state(g);
        g.reduceClipRegion(curveArea.toNearestInt());
        drawPlayhead(g);
    }
}

void Content::drawCurveBackdrop(juce::Graphics& g)
{
    // The well and its grid change only with the theme, the editor's kind of grid and the time span.
    const CurveBackdropKey key{&theme(), curveTab == 0 ? 2 : curveTab == 1 ? 1 : 0, visibleSpanMs()};
    if (key != curveBackdropKey)
    {
        curveBackdropKey = key;
        curveBackdropLayer.invalidate();
    }
    curveBackdropLayer.draw(
        g, curveArea.getSmallestIntegerContainer().expanded(2),
        [this](juce::Graphics& target) { paintFrame(target); },
        [this, grid = key.grid](juce::Graphics& target)
        {
            drawInset(target, curveArea, 12.0f);
            if (grid > 0)
            {
                const juce::Graphics::ScopedSaveState state(target);
                target.reduceClipRegion(curveArea.toNearestInt());
                drawCurveGrid(target, grid == 2);
            }
        });
}

void Content::drawCurveEditor(juce::Graphics& g)
{
    const juce::Graphics::ScopedSaveState state(g);
    g.reduceClipRegion(curveArea.toNearestInt());
    switch (curveTab)
    {
    case 0:
        drawPitchEditor(g);
        break;
    case 1:
        drawVolumeEditor(g);
        break;
    case 2:
        drawClickEditor(g);
        break;
    default:
        drawDriveEditor(g);
        break;
    }
}
} // namespace bui
