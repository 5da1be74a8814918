/*
 * Checks the kit's JUCE look and feel from three sides: the colours it registers, the fonts it
 * hands out, and what its draw methods put on a small image. Each test builds its own LookAndFeel
 * and calls it directly, without installing it as the default. Drawing is checked through a
 * RecordingRenderer, which lists the fills, or by reading pixels back. Expected colours are
 * written out here rather than taken from the kit, so a palette change has to be made here too.
 */
#include "KitTestSupport.h"
#include "kit/KitColours.h"
#include "kit/KitLookAndFeel.h"
#include "kit/SharedGfx.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour a0(0xFF24C9FF);
const juce::Colour text(0xFFE9EEF8);
} // namespace

TEST(KitLookAndFeel, SetsTheKitColourScheme)
{
    kez::kez_default::LookAndFeel lf;
    // Both loops below read this table. The two translucent accents are a0 with another alpha:
    // 0.22 becomes 56 of 255, and 0x59 is 89 of 255, about 0.35.
    const std::pair<int, juce::Colour> expected[] = {
        {juce::PopupMenu::backgroundColourId, juce::Colour(0xFF0B1018)},
        {juce::PopupMenu::textColourId, text},
        {juce::PopupMenu::highlightedBackgroundColourId, a0.withAlpha(0.22f)},
        {juce::PopupMenu::highlightedTextColourId, text},
        {juce::PopupMenu::headerTextColourId, juce::Colour(0xFF7C879A)},
        {juce::Label::textColourId, text},
        {juce::TextEditor::textColourId, text},
        {juce::TextEditor::backgroundColourId, juce::Colour(0xFF0B1018)},
        {juce::TextEditor::outlineColourId, juce::Colour(0xFF1C2432)},
        {juce::TextEditor::focusedOutlineColourId, a0},
        {juce::TextEditor::highlightColourId, juce::Colour(0x5924C9FF)},
        {juce::CaretComponent::caretColourId, a0},
        {juce::TextButton::textColourOffId, text},
        {juce::TextButton::textColourOnId, juce::Colours::white},
        {juce::Slider::textBoxOutlineColourId, juce::Colour(0x00000000)},
        {juce::AlertWindow::backgroundColourId, juce::Colour(0xFF0B1018)},
        {juce::AlertWindow::textColourId, text},
        {juce::AlertWindow::outlineColourId, a0},
    };

    for (const auto& [id, colour] : expected)
        EXPECT_EQ(lf.findColour(id), colour) << std::hex << id;

    // Applying the scheme to a plain JUCE look and feel gives the same colours.
    juce::LookAndFeel_V4 plain;
    kez::applyThemeColours(plain);
    for (const auto& [id, colour] : expected)
        EXPECT_EQ(plain.findColour(id), colour) << std::hex << id;
}

TEST(KitLookAndFeel, FontSizesFollowTheComponentHeight)
{
    kez::kez_default::LookAndFeel lf;
    juce::TextButton button("OK");

    // The rows fit 0.32 of the height held between 10 and 13: 35 gives 11.2, 20 would give 6.4 and
    // is raised to 10, 50 would give 16 and is cut to 13. Height 0 must still give a usable font.
    const std::pair<int, float> buttonCases[] = {{20, 10.0f}, {35, 11.2f}, {50, 13.0f}, {0, 10.0f}};
    for (const auto& [height, size] : buttonCases)
    {
        const auto f = lf.getTextButtonFont(button, height);
        EXPECT_NEAR(f.getHeight(), size, 1.0e-4f) << height;
        // Comparing typeface pointers checks the weight alone: fonts of different heights share
        // one typeface object, so the 10 here need not match the size under test.
        EXPECT_EQ(f.getTypefacePtr(), kez::font(10.0f, 2).getTypefacePtr());
    }

    juce::Label label;
    const std::pair<int, float> labelCases[] = {{10, 10.0f}, {20, 12.0f}, {40, 14.0f}};
    for (const auto& [height, size] : labelCases)
    {
        label.setSize(100, height);
        const auto f = lf.getLabelFont(label);
        EXPECT_NEAR(f.getHeight(), size, 1.0e-4f) << height;
        EXPECT_EQ(f.getTypefacePtr(), kez::font(10.0f, 1).getTypefacePtr());
    }

    const auto menu = lf.getPopupMenuFont();
    EXPECT_FLOAT_EQ(menu.getHeight(), 14.0f);
    EXPECT_EQ(menu.getTypefacePtr(), kez::font(14.0f, 0).getTypefacePtr());
}

TEST(KitLookAndFeel, NamedFontsUseTheKitFaces)
{
    kez::kez_default::LookAndFeel lf;
    auto* gfx = kez::SharedGfx::getInstance();
    // The family name plays no part in the choice. Bold style selects the bold face; plain and
    // italic both get the regular one.
    EXPECT_EQ(lf.getTypefaceForFont(juce::Font("Anything", 12.0f, juce::Font::bold)), gfx->bold);
    EXPECT_EQ(lf.getTypefaceForFont(juce::Font("Anything", 12.0f, juce::Font::plain)), gfx->regular);
    EXPECT_EQ(lf.getTypefaceForFont(juce::Font(12.0f, juce::Font::italic)), gfx->regular);
}

// A dialog's fonts carry no typeface of their own, and JUCE would resolve them through the process's default
// look and feel, not the dialog's: they name the kit faces.
TEST(KitLookAndFeel, DialogTextIsInTheKitFaces)
{
    kez::kez_default::LookAndFeel lf;
    const struct
    {
        juce::Font font;
        int weight;
        float height;
    } cases[] = {{lf.getAlertWindowTitleFont(), 2, 18.0f},
                 {lf.getAlertWindowMessageFont(), 0, 16.0f},
                 {lf.getAlertWindowFont(), 0, 14.0f}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.font.getTypefacePtr(), kez::font(c.height, c.weight).getTypefacePtr()) << c.height;
        EXPECT_FLOAT_EQ(c.font.getHeight(), c.height);
    }
}

namespace
{
struct ButtonCase
{
    const char* name;
    juce::var primary; // void: property not set
    juce::var dark;
    bool toggled, highlighted;
    bool drawnPrimary;
    juce::Colour outline; // only for non-primary buttons
    juce::Colour textColour;
};

class ButtonLook : public testing::TestWithParam<ButtonCase>
{
};
} // namespace

TEST_P(ButtonLook, FollowsThePrimaryAndDarkProperties)
{
    const auto& c = GetParam();
    kez::kez_default::LookAndFeel lf;
    juce::TextButton button("GUARDAR");
    button.setSize(120, 30);
    // A void value must leave the property absent, not set it to void or false: the "dark" row
    // below expects the dark look even from a property that is false.
    if (!c.primary.isVoid())
        button.getProperties().set("primary", c.primary);
    if (!c.dark.isVoid())
        button.getProperties().set("dark", c.dark);
    button.setToggleState(c.toggled, juce::dontSendNotification);

    auto image = kit_test::blankImage(120, 30);
    kit_test::RecordingRenderer background(image);
    {
        juce::Graphics g(background);
        // Red stands in for the button's own background colour; no expected colour is derived from
        // it.
        lf.drawButtonBackground(g, button, juce::Colours::red, c.highlighted, false);
    }

    EXPECT_EQ(background.countGradientFills() == 1, c.drawnPrimary);
    if (c.drawnPrimary)
    {
        // A primary button is one gradient plus one solid accent fill, two in all; highlighting
        // only raises that accent's alpha from 0.3 to 0.45.
        EXPECT_EQ(background.countSolidFills(a0.withAlpha(c.highlighted ? 0.45f : 0.3f)), 1);
        EXPECT_EQ(background.fills.size(), 2u);
    }
    else
    {
        // This must stop the test on failure, because the next line indexes the second fill, the
        // outline drawn after the body.
        ASSERT_EQ(background.fills.size(), 2u);
        EXPECT_EQ(background.fills[1].fill.colour, c.outline);
    }

    auto textImage = kit_test::blankImage(120, 30);
    {
        juce::Graphics g(textImage);
        lf.drawButtonText(g, button, c.highlighted, false);
    }
    const auto ink = kit_test::inkBounds(textImage);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.getCentreX(), 60, 2);
    EXPECT_NEAR(ink.getCentreY(), 15, 2);

    // Antialiased glyph edges are only partly covered, so the text colour is judged where coverage
    // is highest, with a little room for rounding.
    EXPECT_TRUE(kit_test::closeTo(kit_test::mostOpaquePixel(textImage), c.textColour, 3));
}

// An empty brace is a void var in the property columns and an unused outline in the primary rows.
// 0x9924C9FF is a0 at alpha 0.6. Google Test accepts only letters, digits and underscores in the
// row names, which must be unique.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonLook,
    testing::Values(
        ButtonCase{"plain", {}, {}, false, false, false, juce::Colour(0xFF1C2432), text},
        ButtonCase{"plainHighlighted", {}, {}, false, true, false, juce::Colour(0x9924C9FF), text},
        ButtonCase{"primary", true, {}, false, false, true, {}, juce::Colours::white},
        ButtonCase{"notPrimaryButToggledOn", false, {}, true, true, true, {}, juce::Colours::white},
        ButtonCase{"notPrimary", false, {}, false, false, false, juce::Colour(0xFF1C2432), text},
        ButtonCase{"darkFalseIsStillDark",
                   {},
                   false,
                   false,
                   false,
                   false,
                   juce::Colour(0xFF2C3444),
                   juce::Colours::white}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST(KitLookAndFeel, PopupMenuBackgroundIsFilledAndOutlined)
{
    kez::kez_default::LookAndFeel lf;
    auto image = kit_test::blankImage(80, 60);
    {
        juce::Graphics g(image);
        lf.drawPopupMenuBackground(g, 80, 60);
    }
    const auto fill = juce::Colour(0xFF0B1018);
    // Alpha 0x80 is about half, so the outline over the opaque fill comes out near (23, 109, 140).
    const auto outline = fill.overlaidWith(a0.withAlpha((juce::uint8)0x80));
    EXPECT_EQ(image.getPixelAt(40, 30), fill);
    EXPECT_TRUE(kit_test::closeTo(image.getPixelAt(1, 30), fill, 0));
    // The points touch all four sides; with the pixel at x = 1 still plain fill, the left line is
    // one pixel wide. The corner (79, 59) must be blended once, since a second pass would brighten
    // it past the tolerance.
    for (const auto& edge : {juce::Point<int>(0, 30), {40, 0}, {79, 30}, {40, 59}, {79, 59}})
        EXPECT_TRUE(kit_test::closeTo(image.getPixelAt(edge.x, edge.y), outline, 2)) << edge.toString();
}

TEST(KitLookAndFeel, RotarySliderDrawsTheKitKnobIgnoringItsAngles)
{
    kez::kez_default::LookAndFeel lf;
    juce::Slider slider(juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    slider.getProperties().set("bipolar", false); // presence is what counts

    auto image = kit_test::blankImage(100, 100);
    kit_test::RecordingRenderer recorder(image);
    {
        juce::Graphics g(recorder);
        // The angles 0.0 and 0.1 span only a sliver and must not affect the ring. The count also
        // proves the property's false value is not read: a knob that is not bipolar would light 14
        // of its 27 ticks at 0.5 and leave 13 unlit.
        lf.drawRotarySlider(g, 0, 0, 100, 100, 0.5f, 0.0f, 0.1f, slider);
    }
    // Bipolar at the middle: one lit tick, the other 26 unlit, and no value arc.
    EXPECT_EQ(recorder.countSolidFills(juce::Colour(0xFF2B3546)), 26);
}
