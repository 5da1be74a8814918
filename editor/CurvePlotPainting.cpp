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

const juce::Image& Content::frameImage(juce::Graphics&)
{
    // Every paint from the caches draws the frame first, at the same scale.
    return paintCache.image();
}

void Content::drawCurvePlot(juce::Graphics& g)
{
    // The well's outline reaches half a pixel past the plot's area.
    const auto bounds = curveArea.getSmallestIntegerContainer().expanded(2);

    // What a kick playing changes is the playhead alone: the rest of the PITCH and VOLUMEN editors is
    // kept as an image over the well's, so the playhead's columns repaint as a blit and a line.
    if (showsPlayhead(curveTab) && drawsFromCache(g))
    {
        if (auto key = readCurvePlotKey(); key != curvePlotKey)
        {
            curvePlotKey = std::move(key);
            curvePlotLayer.invalidate();
        }
        const auto backdropKey = readCurveBackdropKey();
        curvePlotLayer.draw(
            g, bounds,
            [this, bounds, backdropKey](juce::Graphics& target) -> const juce::Image&
            {
                if (backdropKey != curveBackdropKey)
                {
                    curveBackdropKey = backdropKey;
                    curveBackdropLayer.invalidate();
                }
                return curveBackdropLayer.prepare(
                    target, bounds,
                    [this](juce::Graphics& under) -> const juce::Image& { return frameImage(under); },
                    [this, grid = backdropKey.grid](juce::Graphics& well)
                    { paintCurveBackdrop(well, grid); });
            },
            [this](juce::Graphics& target) { drawCurveEditor(target); });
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

CurveBackdropKey Content::readCurveBackdropKey() const
{
    return {&theme(), curveTab == 0 ? 2 : curveTab == 1 ? 1 : 0, visibleSpanMs()};
}

void Content::drawCurveBackdrop(juce::Graphics& g)
{
    // The well and its grid change only with the theme, the editor's kind of grid and the time span.
    const auto key = readCurveBackdropKey();
    if (key != curveBackdropKey)
    {
        curveBackdropKey = key;
        curveBackdropLayer.invalidate();
    }
    curveBackdropLayer.draw(
        g, curveArea.getSmallestIntegerContainer().expanded(2),
        [this](juce::Graphics& under) -> const juce::Image& { return frameImage(under); },
        [this, grid = key.grid](juce::Graphics& target) { paintCurveBackdrop(target, grid); });
}

void Content::paintCurveBackdrop(juce::Graphics& g, int grid)
{
    drawInset(g, curveArea, 12.0f);
    if (grid > 0)
    {
        const juce::Graphics::ScopedSaveState state(g);
        g.reduceClipRegion(curveArea.toNearestInt());
        drawCurveGrid(g, grid == 2);
    }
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
