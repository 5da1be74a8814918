#include "editor/Content.h"
#include "editor/PanelLayout.h"

namespace bui
{
void Content::paint(juce::Graphics& g)
{
    // Every paint registers the zones of the frame it draws; clicks are judged against the last one.
    hitZones.clear();
    sliderZones.clear();

    paintFrame(g);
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

void Content::paintFrame(juce::Graphics& g)
{
    const Theme& t = theme();
    // Painted directly, the panels are drawn by their regions; from the cache the frame holds them.
    paintCache.drawFrame(
        g, t, getLocalBounds(),
        [this, &t, withPanels = drawsFromCache(g), width = getWidth(),
         height = (float)getHeight()](juce::Graphics& target)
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

            // The section panels in the order the regions draw them. No region draws where a later panel's
            // shadow falls, so drawing them all before the regions' contents gives the same picture.
            if (withPanels)
                for (const auto* panel : layout::sectionPanels)
                    paintPanelBody(target, *panel);
        });
}
} // namespace bui
