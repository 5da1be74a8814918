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
    if (t.backgroundRadial)
        g.setGradientFill(
            juce::ColourGradient(t.backgroundFrom, 420.0f, 200.0f, t.backgroundTo, 1500.0f, 1000.0f, true));
    else
        g.setGradientFill(juce::ColourGradient(t.backgroundFrom, 0.0f, 0.0f, t.backgroundTo, 0.0f,
                                               (float)getHeight(), false));
    g.fillAll();
}
} // namespace bui
