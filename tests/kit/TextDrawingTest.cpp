/*
 * Checks the two spaced-text routines by rendering to a blank image and measuring the ink. For
 * drawTextTracked a shared helper returns the image together with the reported width, so that the
 * number can be set against what was drawn. For drawLetterSpacedText the tests read the font left
 * on the Graphics or compare the ink at two spacings.
 */
#include "kit/TextDrawing.h"
#include "KitTestSupport.h"
#include "kit/SharedGfx.h"

#include <gtest/gtest.h>

namespace
{
struct TrackedRender
{
    juce::Image image;
    float width;
};

// The default area leaves 20 pixels free at the sides and 10 above and below, so text placed
// outside it still shows up in the ink bounds. The justification is an int so that flags can be
// joined with |.
TrackedRender drawTracked(const juce::String& text, float tracking, int justification,
                          juce::Rectangle<float> area = {20, 10, 260, 40})
{
    auto image = kit_test::blankImage(300, 60);
    juce::Graphics g(image);
    g.setColour(juce::Colours::white);
    const float width = kez::drawTextTracked(g, text, area, kez::font(16.0f, 2), tracking, justification);
    // juce::Image is a handle to shared pixels, so the returned copy holds what was drawn through
    // g.
    return {image, width};
}

struct TrackingCase
{
    const char* text;
    float tracking;
};

class TrackedWidth : public testing::TestWithParam<TrackingCase>
{
};
} // namespace

TEST_P(TrackedWidth, IsNaturalWidthPlusTrackingBetweenCharacters)
{
    // Decoding as UTF-8 makes each accented letter or symbol count once: "AÑADIR ▾" has 8
    // characters and so 7 gaps, not one per byte.
    const auto text = juce::String::fromUTF8(GetParam().text);
    const float tracking = GetParam().tracking;
    const auto natural = kez::font(16.0f, 2).getStringWidthFloat(text);
    // Tracking goes between characters, so 7 letters at 2.2 add 6 * 2.2 = 13.2. The jmax keeps
    // empty text at 0 gaps instead of -1.
    const auto n = (float)juce::jmax(text.length() - 1, 0);

    const auto result = drawTracked(text, tracking, juce::Justification::centredLeft);
    EXPECT_NEAR(result.width, natural + n * tracking, 0.01f);

    // The ink spreads by exactly the tracking between first and last character.
    if (text.length() > 1)
    {
        // The same text without tracking is the reference; subtracting its width cancels the blank
        // margins around the outer letters.
        const auto plain =
            kit_test::inkBounds(drawTracked(text, 0.0f, juce::Justification::centredLeft).image);
        const auto tracked = kit_test::inkBounds(result.image);
        // Ink bounds are whole pixels, hence the wider tolerance than for the reported width.
        EXPECT_NEAR((float)(tracked.getWidth() - plain.getWidth()), n * tracking, 1.5f);
        // An unmoved left edge shows that no tracking is added before the first character.
        EXPECT_EQ(tracked.getX(), plain.getX());
    }
}

// "X" and the empty string have no gaps, so their tracking must add nothing to the width.
INSTANTIATE_TEST_SUITE_P(Texts, TrackedWidth,
                         testing::Values(TrackingCase{"GUARDAR", 2.2f}, TrackingCase{"A/B", 5.0f},
                                         TrackingCase{u8"AÑADIR ▾", 2.2f}, TrackingCase{"X", 10.0f},
                                         TrackingCase{"", 2.2f}));

TEST(TrackedText, EmptyTextDrawsNothing)
{
    const auto result = drawTracked("", 2.2f, juce::Justification::centred);
    EXPECT_FLOAT_EQ(result.width, 0.0f);
    EXPECT_EQ(kit_test::countInkPixels(result.image), 0);
}

TEST(TrackedText, PlacesTextByHorizontalFlags)
{
    const juce::Rectangle<float> area(20, 10, 260, 40);
    const auto left = kit_test::inkBounds(drawTracked("MENU", 3.0f, juce::Justification::centredLeft).image);
    const auto centred = drawTracked("MENU", 3.0f, juce::Justification::centred);
    const auto right =
        kit_test::inkBounds(drawTracked("MENU", 3.0f, juce::Justification::centredRight).image);

    // The area runs from x 20 to 280. Letters carry a little blank space at their sides, so the
    // ink may sit up to 3 pixels from the edge.
    EXPECT_NEAR(left.getX(), area.getX(), 3);
    EXPECT_NEAR(right.getRight(), area.getRight(), 3);
    EXPECT_NEAR(kit_test::inkBounds(centred.image).getCentreX(), area.getCentreX(), 2);
}

TEST(TrackedText, AlwaysCentresVerticallyWhateverTheVerticalFlags)
{
    const auto centred = drawTracked("HOLA", 2.2f, juce::Justification::centred).image;
    const auto top = drawTracked("HOLA", 2.2f, juce::Justification::centredTop).image;
    const auto bottom =
        drawTracked("HOLA", 2.2f, juce::Justification::horizontallyCentred | juce::Justification::bottom)
            .image;

    // Exact equality, since a vertical flag that had any effect would move the letters.
    EXPECT_TRUE(kit_test::samePixels(centred, top));
    EXPECT_TRUE(kit_test::samePixels(centred, bottom));

    // Capitals sit around the middle of the 10..50 area, not at its top.
    const auto ink = kit_test::inkBounds(centred);
    // The area's middle is y 30, and the limits lie 8 pixels inside its top and bottom.
    EXPECT_GT(ink.getY(), 18);
    EXPECT_LT(ink.getBottom(), 42);
}

TEST(LetterSpacedText, SpacingInPixelsBecomesKerningRelativeToHeight)
{
    auto image = kit_test::blankImage(200, 40);
    juce::Graphics g(image);

    kez::drawLetterSpacedText(g, "TEMA", {0, 0, 200, 40}, 10.0f, 2, juce::Colours::red,
                              juce::Justification::centred, 2.2f);
    // JUCE's kerning factor is a fraction of the font height, so 2.2 pixels at height 10 become
    // 0.22. The check relies on the call leaving its font set on g.
    EXPECT_NEAR(g.getCurrentFont().getExtraKerningFactor(), 0.22f, 1.0e-6f);
    EXPECT_TRUE(g.getCurrentFont().isBold());
    EXPECT_FLOAT_EQ(g.getCurrentFont().getHeight(), 10.0f);

    // Reuses the same Graphics, so kerning left over from the first call would show up here.
    kez::drawLetterSpacedText(g, "TEMA", {0, 0, 200, 40}, 12.0f, 1, juce::Colours::red,
                              juce::Justification::centred, 0.0f);
    EXPECT_FLOAT_EQ(g.getCurrentFont().getExtraKerningFactor(), 0.0f);
    EXPECT_EQ(g.getCurrentFont().getTypefacePtr(), kez::font(12.0f, 1).getTypefacePtr());
}

TEST(LetterSpacedText, SpacingWidensTheDrawnLine)
{
    // Both renders differ only in spacing, and red serves as well as white because the ink test
    // looks at alpha alone.
    const auto draw = [](float spacing)
    {
        auto image = kit_test::blankImage(300, 40);
        juce::Graphics g(image);
        kez::drawLetterSpacedText(g, "CUERPO", {0, 0, 300, 40}, 12.0f, 2, juce::Colours::red,
                                  juce::Justification::centredLeft, spacing);
        return kit_test::inkBounds(image);
    };

    // Six letters: the kerning adds the spacing after each of them, the last one's lands outside the ink.
    EXPECT_NEAR(draw(3.0f).getWidth() - draw(0.0f).getWidth(), 5 * 3, 2);
}
