#include "editor/Content.h"
#include "editor/PanelLayout.h"

#include <iterator>

namespace bui
{
namespace
{
struct PaintedRegion
{
    const juce::Rectangle<float>& area; // everything the region draws over the cached frame
    void (Content::*paint)(juce::Graphics&);
};

// In paint order; a region drawn later covers an earlier one where they overlap.
const PaintedRegion paintedRegions[] = {
    {layout::topBar, &Content::drawTopBar},
    {layout::kickColumn, &Content::drawLeftColumn},
    {layout::curvePanel, &Content::drawCurveArea},
    {layout::clickPanel, &Content::drawClickPanels},
    {layout::limitStrip, &Content::drawLimitStrip},
    {layout::eqPanel, &Content::drawEqPanel},
    {layout::distortionPanel, &Content::drawDistortionPanel},
    {layout::compressorPanel, &Content::drawCompressorPanel},
    {layout::actionsPanel, &Content::drawActionsPanel},
    {layout::keyboardPanel, &Content::drawKeyboard},
};

// Painted directly (nothing cached), a region also draws its panel's drop shadow: 28 px around the panel,
// moved 10 px down.
constexpr int directShadowReach = 40;
} // namespace

void Content::paint(juce::Graphics& g)
{
    static_assert(std::size(paintedRegions) == paintedRegionCount);

    // Every paint registers the zones of the frame it draws; clicks are judged against the last one. A
    // region outside what is being repainted is not drawn and keeps the zones it has on screen.
    hitZonesByRegion.beginPaint(hitZones);
    sliderZonesByRegion.beginPaint(sliderZones);

    paintFrame(g);
    const int reach = drawsFromCache(g) ? 1 : directShadowReach;
    for (size_t i = 0; i < paintedRegionCount; ++i)
    {
        const auto& region = paintedRegions[i];
        // Each region is drawn within its own part of the clip. JUCE culls a drawing by the clip's bounds
        // once the context is scaled, and the bounds of the timer's scattered repaints span most of the
        // panel; narrowed to the region, they hold only what is repainted there.
        const juce::Graphics::ScopedSaveState state(g);
        const bool touched = g.reduceClipRegion(region.area.getSmallestIntegerContainer().expanded(reach));
        if (!touched && hitZonesByRegion.knows(i) && sliderZonesByRegion.knows(i))
        {
            hitZonesByRegion.keepRegion(hitZones, i);
            sliderZonesByRegion.keepRegion(sliderZones, i);
            continue;
        }
        hitZonesByRegion.beginRegion(hitZones, i);
        sliderZonesByRegion.beginRegion(sliderZones, i);
        (this->*region.paint)(g);
        hitZonesByRegion.endRegion(hitZones, i);
        sliderZonesByRegion.endRegion(sliderZones, i);
    }

    hitZonesByRegion.endPaint(hitZones);
    sliderZonesByRegion.endPaint(sliderZones);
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
