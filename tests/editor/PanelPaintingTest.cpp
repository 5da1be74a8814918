/*
 * Paints the panel, a knob or a single drawing routine into a transparent image and compares
 * chosen pixels with colours worked out from the theme. Expected colours are built as the layers
 * lie, background first, then shadow, panel and display, because translucent layers give another
 * colour in another order. The theme index is set on the processor before the content is made and
 * painted. The last panel test uses the same painting to show that each frame also replaces the
 * zones that take clicks.
 */
#include "editor/Content.h"
#include "editor/Knob.h"
#include "editor/Theme.h"
#include "processor/BomboProcessor.h"

#include <gtest/gtest.h>

namespace
{
// Calling paint() directly leaves out child components. There is no scaling, so image pixels are
// panel coordinates.
juce::Image paintPanel(bui::Content& content)
{
    juce::Image image(juce::Image::ARGB, 1600, 1000, true);
    juce::Graphics g(image);
    content.paint(g);
    return image;
}

// Alpha is not compared; tests that depend on it check it themselves.
void expectNear(juce::Colour actual, juce::Colour expected, int tolerance, const std::string& where)
{
    EXPECT_NEAR(actual.getRed(), expected.getRed(), tolerance) << where;
    EXPECT_NEAR(actual.getGreen(), expected.getGreen(), tolerance) << where;
    EXPECT_NEAR(actual.getBlue(), expected.getBlue(), tolerance) << where;
}

juce::Colour between(juce::Colour from, juce::Colour to, float t)
{
    return from.interpolatedWith(to, t);
}

// The background where no panel or shadow reaches: top to bottom on the light theme, radial from
// (420, 200) to (1500, 1000) on the dark ones.
juce::Colour expectedBackground(const bui::Theme& t, juce::Point<float> p)
{
    if (!t.backgroundRadial)
        return between(t.backgroundFrom, t.backgroundTo, p.y / 1000.0f);
    // The end colour is reached about 1344 px from the centre. The point (800, 5) is 427 px away,
    // so it gets 0.32 of the way from the first colour to the second.
    const juce::Point<float> centre(420.0f, 200.0f);
    return between(t.backgroundFrom, t.backgroundTo,
                   centre.getDistanceFrom(p) / centre.getDistanceFrom({1500, 1000}));
}

class EveryTheme : public testing::TestWithParam<int>
{
protected:
    // Runs before the test body, so the content made there already finds its theme.
    void SetUp() override { processor.themeIndex = GetParam(); }

    BomboProcessor processor;
};

TEST_P(EveryTheme, BackgroundFollowsTheTheme)
{
    bui::Content content(processor);
    const auto image = paintPanel(content);
    const auto& t = bui::getTheme(GetParam());
    // Light themes: the right-hand gutter (shadows there are short); dark themes: above the top bar's
    // buttons.
    const juce::Point<int> clear = t.light ? juce::Point<int>(1597, 300) : juce::Point<int>(800, 5);
    expectNear(image.getPixelAt(clear.x, clear.y), expectedBackground(t, clear.toFloat()), 2, t.name);
    // The image starts out transparent, so full alpha shows that the background itself is opaque.
    EXPECT_EQ(image.getPixelAt(clear.x, clear.y).getAlpha(), 255);
}

TEST_P(EveryTheme, PanelsShowTheThemeGradientOverTheirShadow)
{
    bui::Content content(processor);
    const auto image = paintPanel(content);
    const auto& t = bui::getTheme(GetParam());
    // Halfway down the EQ panel (24, 606, 420, 230), inside its drop shadow.
    const juce::Point<int> p(234, 721);
    // This far inside the panel the blur of the shadow has no visible effect, so one flat
    // translucent colour can stand for it.
    const juce::Colour shadow(t.light ? 0x40463228u : 0x70000000u);
    // The point is 721 - 606 = 115 px below the panel's top, half of its height of 230, so the
    // panel's colour is the middle of its gradient.
    const auto expected = expectedBackground(t, p.toFloat())
                              .overlaidWith(shadow)
                              .overlaidWith(between(t.panelTop, t.panelBottom, 115.0f / 230.0f));
    expectNear(image.getPixelAt(p.x, p.y), expected, 3, t.name);
}

TEST_P(EveryTheme, TheCurveAreaIsADisplayWell)
{
    bui::Content content(processor);
    const auto image = paintPanel(content);
    const auto& t = bui::getTheme(GetParam());
    const auto centre = content.curveArea.getCentre().toInt();
    // The panel behind the curve starts at y = 92 and is 498 high, which gives the gradient's
    // fraction at the centre of the well.
    const auto panel = between(t.panelTop, t.panelBottom, (float)(centre.y - 92) / 498.0f);
    const juce::Colour shadow(t.light ? 0x40463228u : 0x70000000u);
    const auto expected = expectedBackground(t, centre.toFloat())
                              .overlaidWith(shadow)
                              .overlaidWith(panel)
                              .overlaidWith(t.display);
    expectNear(image.getPixelAt(centre.x, centre.y), expected, 3, t.name);
}

TEST_P(EveryTheme, OnlyTheDarkHeaderThemeDrawsTheHeaderBand)
{
    // The band's gradient runs over 86 px, so y = 43 must show the exact middle of its two
    // colours. In the other themes the plain background must reach up to y = 5.
    bui::Content content(processor);
    const auto image = paintPanel(content);
    const auto& t = bui::getTheme(GetParam());
    // Between the gear button and the maker's logo nothing is drawn over the band.
    if (t.darkHeader)
        expectNear(image.getPixelAt(1350, 43),
                   between(juce::Colour(0xFF151112), juce::Colour(0xFF0B0809), 43.0f / 86.0f), 2, t.name);
    else
        expectNear(image.getPixelAt(800, 5), expectedBackground(t, {800, 5}), 2, t.name);
}

TEST_P(EveryTheme, KnobsPaintTheirValueArcInTheirAccent)
{
    bui::Content content(processor);
    const auto& t = bui::getTheme(GetParam());
    auto& knob = *content.knobs[0]; // GOLPE, accent 0, not bipolar
    // At its largest value the arc of a knob that is not bipolar runs past the top of the dial,
    // where the pixel is read.
    knob.param->setValueNotifyingHost(1.0f);
    juce::Image image(juce::Image::ARGB, knob.getWidth(), knob.getHeight(), true);
    {
        juce::Graphics g(image);
        knob.paint(g);
    }
    // The top of the arc: radius 28 above the dial centre (53, 50).
    expectNear(image.getPixelAt(53, 22), t.accent, 40, t.name);
    // expectNear ignores alpha, so this line rules out a faint trace in the right colour.
    EXPECT_GT(image.getPixelAt(53, 22).getAlpha(), 200);
}

INSTANTIATE_TEST_SUITE_P(Themes, EveryTheme, testing::Values(0, 1, 2));

TEST(PanelPaint, EveryPaintRebuildsTheZones)
{
    BomboProcessor processor;
    bui::Content content(processor);
    // Both zones are put in by hand at a corner where the panel has none of its own, so finding
    // one after a paint would mean that old zones were kept.
    content.addHitZone({0, 0, 10, 10}, [](const juce::MouseEvent&) {});
    content.sliderZones.push_back({{0, 0, 10, 10}, "ca_lvl"});
    paintPanel(content);
    EXPECT_EQ(content.findSliderZone({5, 5}), nullptr);
    EXPECT_EQ(content.findHitZone({5, 5}), nullptr);
    const size_t zonesPerFrame = content.hitZones.size();
    // A second frame must replace the zones of the first; if it added to them, the count would
    // grow with every repaint.
    paintPanel(content);
    EXPECT_EQ(content.hitZones.size(), zonesPerFrame);
    // The TEMA selector and the settings button take clicks.
    EXPECT_NE(content.findHitZone({1100, 40}), nullptr);
    EXPECT_NE(content.findHitZone({1250, 40}), nullptr);
    // x = 1234 lies in the gap between the selector and the settings button.
    EXPECT_EQ(content.findHitZone({1234, 40}), nullptr);
}
} // namespace

namespace
{
TEST(DrawingRoutines, OnlyTranslucentActiveButtonsOfDarkThemesGetAnAccentOutline)
{
    BomboProcessor processor;
    processor.themeIndex = 2; // NOCHE: active buttons are translucent
    bui::Content content(processor);
    juce::Image image(juce::Image::ARGB, 400, 200, true);
    {
        juce::Graphics g(image);
        // Nothing lies behind the box, so the alpha read back is that of the box alone.
        content.drawButtonBox(g, {100, 100, 200, 40}, {}, true, 11.0f, false);
    }
    EXPECT_LT(image.getPixelAt(200, 120).getAlpha(), 0x60); // the translucent fill
    EXPECT_GT(image.getPixelAt(200, 100).getAlpha(), 0xB0); // the outline on its top edge
}

TEST(DrawingRoutines, InactiveBadgesAreFilledOnlyOnTheLightTheme)
{
    for (int index : {0, 1, 2})
    {
        BomboProcessor processor;
        processor.themeIndex = index;
        bui::Content content(processor);
        juce::Image image(juce::Image::ARGB, 200, 100, true);
        {
            juce::Graphics g(image);
            content.drawBadge(g, {20, 20, 120, 24}, "X", false);
        }
        // On themes that are not light the badge leaves its inside untouched, so the image is
        // still fully transparent there.
        const auto inside = image.getPixelAt(40, 32); // left of the label
        if (bui::getTheme(index).light)
            expectNear(inside, juce::Colour(0xFFECE8E2), 1, "light");
        else
            EXPECT_EQ(inside.getAlpha(), 0) << bui::getTheme(index).name;
    }
}
} // namespace
