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

    // Opaque panels cover their inside completely, so the background there is never seen: leaving it out
    // saves copying most of the frame twice. The margin keeps clear of the rounded corners and the outline.
    const juce::Graphics::ScopedSaveState state(g);
    if (t.panelTop.isOpaque() && t.panelBottom.isOpaque())
        for (const auto* panel : {&layout::kickColumn, &layout::curvePanel, &layout::clickPanel,
                                  &layout::limitStrip, &layout::eqPanel, &layout::distortionPanel,
                                  &layout::compressorPanel, &layout::actionsPanel, &layout::keyboardPanel})
            g.excludeClipRegion(panel->reduced(t.cornerRadius + 2.0f).getSmallestIntegerContainer());

    paintCache.drawBackground(
        g, t, getLocalBounds(),
        [this, &t, width = getWidth(), height = (float)getHeight()](juce::Graphics& target)
        {
            if (t.backgroundRadial)
                target.setGradientFill(juce::ColourGradient(t.backgroundFrom, 420.0f, 200.0f, t.backgroundTo,
                                                            1500.0f, 1000.0f, true));
            else
                target.setGradientFill(
                    juce::ColourGradient(t.backgroundFrom, 0.0f, 0.0f, t.backgroundTo, 0.0f, height, false));
            target.fillAll();

            // The top bar's static parts lie on the background alone and are drawn before anything else,
            // so they belong to the same opaque layer.
            if (t.darkHeader)
            {
                target.setGradientFill(juce::ColourGradient(juce::Colour(0xFF151112), 0.0f, 0.0f,
                                                            juce::Colour(0xFF0B0809), 0.0f, 86.0f, false));
                target.fillRect(juce::Rectangle<int>(0, 0, width, 82));
                target.setColour(juce::Colour(0x40000000));
                target.fillRect(0, 82, width, 4);
            }
            target.setOpacity(1.0f);
            if (productMark.isValid())
                target.drawImage(productMark, {22.0f, 14.0f, 56.0f, 56.0f},
                                 juce::RectanglePlacement::centred);
            if (productLogo.isValid())
                target.drawImage(productLogo, {90.0f, 24.0f, 180.0f, 40.0f},
                                 juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yMid);
        });
}
} // namespace bui
