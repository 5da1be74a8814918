#include "editor/Content.h"

namespace bui
{
void Content::paint(juce::Graphics& g)
{
    // Every paint registers the zones of the frame it draws; clicks are judged against the last one.
    hitZones.clear();
    sliderZones.clear();

    paintBackground(g);
    drawTopBar(g);
    drawLeftColumn(g);
    drawCurveArea(g);
    drawClickPanels(g);
    drawLimitStrip(g);
    drawEqPanel(g);
    drawDistortionPanel(g);
    drawCompressorPanel(g);
    drawActionsPanel(g);
    drawKeyboard(g);
}

void Content::paintBackground(juce::Graphics& g)
{
    const Theme& t = theme();
    paintCache.drawBackground(
        g, t, getLocalBounds(),
        [&t, height = (float)getHeight()](juce::Graphics& target)
        {
            if (t.backgroundRadial)
                target.setGradientFill(juce::ColourGradient(t.backgroundFrom, 420.0f, 200.0f, t.backgroundTo,
                                                            1500.0f, 1000.0f, true));
            else
                target.setGradientFill(
                    juce::ColourGradient(t.backgroundFrom, 0.0f, 0.0f, t.backgroundTo, 0.0f, height, false));
            target.fillAll();
        });
}
} // namespace bui
