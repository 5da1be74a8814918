/*
 * Paints the panel into an offscreen image, clicks on its regions and reads back zones,
 * parameters, undo steps and pixels. Painting registers the hit zones, so a test that clicks or
 * looks up a zone paints first. Meter tests also need a tick between setting a level on the
 * processor and painting, because the meters draw what the tick last read. Click positions come
 * from the shared layout constants where there is one and from plain panel coordinates elsewhere.
 */
#include "EditorTestSupport.h"
#include "editor/Content.h"
#include "editor/KeyboardLayout.h"
#include "editor/PanelLayout.h"
#include "processor/BomboProcessor.h"

#include <gtest/gtest.h>

using editor_test::GestureCounter;
using editor_test::mouseEvent;

namespace
{
class PanelRegions : public testing::Test
{
protected:
    // The image has the panel's own size, so a pixel position is also a panel position.
    juce::Image paint()
    {
        juce::Image image(juce::Image::ARGB, 1600, 1000, true);
        juce::Graphics g(image);
        content.paint(g);
        return image;
    }
    // Both events share one position, so this is a plain click and not a drag.
    void click(juce::Point<float> p)
    {
        content.mouseDown(mouseEvent(content, p, {}, p));
        content.mouseUp(mouseEvent(content, p, {}, p));
    }
    // The raw value is in the parameter's real units, not normalised to 0..1: the distortion type
    // reads 3, the tuning reads in Hz.
    float value(const char* id) { return processor.parameters.getRawParameterValue(id)->load(); }

    BomboProcessor processor;
    bui::Content content{processor};
};

TEST_F(PanelRegions, TheTopBarRegistersItsEightZonesFirstInOrder)
{
    paint();
    namespace layout = bui::layout;
    const juce::Rectangle<float> expected[] = {
        layout::presetPrevious, layout::presetNext, layout::presetName,  layout::saveButton,
        layout::abButton,       layout::undoButton, layout::themeButton, layout::settingsButton};
    // Stops the test here if zones are missing, since the loop indexes the first eight.
    ASSERT_GE(content.hitZones.size(), 8u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(content.hitZones[i].area, expected[i]) << i;
    // The arrows never open the menu: the name zone stops where they begin.
    EXPECT_EQ(content.findHitZone({780, 40})->area, layout::presetPrevious);
    // A rectangle contains its left edge but not its right one, so x 780 belongs to the arrow and
    // 779.9 to the name, with no gap or overlap.
    EXPECT_EQ(content.findHitZone({779.9f, 40})->area, layout::presetName);
}

TEST_F(PanelRegions, ABSwitchesTheSlotAndUndoStepsBack)
{
    paint();
    click(bui::layout::abButton.getCentre());
    EXPECT_EQ(processor.abIndex, 1);
    paint();
    click(bui::layout::abButton.getCentre());
    EXPECT_EQ(processor.abIndex, 0);

    content.setParamReal("len", 900.0f);
    paint();
    click(bui::layout::undoButton.getCentre());
    // Checks that the 900 is gone, not which value came back.
    EXPECT_NE(value("len"), 900.0f);
}

TEST_F(PanelRegions, ThePresetArrowsStepWithOneUndoSnapshotEach)
{
    paint();
    const auto before = processor.presetManager->currentName;
    const size_t undoBefore = processor.undoStack.size();
    click(bui::layout::presetNext.getCentre());
    EXPECT_NE(processor.presetManager->currentName, before);
    EXPECT_EQ(processor.undoStack.size(), undoBefore + 1);
    paint();
    click(bui::layout::presetPrevious.getCentre());
    EXPECT_EQ(processor.presetManager->currentName, before);
    // Stepping back to the first preset is a change of its own and adds a second step; it does not
    // take the first one off the history.
    EXPECT_EQ(processor.undoStack.size(), undoBefore + 2);
}

TEST_F(PanelRegions, EachDistortionBadgeSelectsItsTypeInOneGesture)
{
    GestureCounter gestures(*processor.parameters.getParameter("dist_type"));
    paint();
    const size_t undoBefore = processor.undoStack.size();
    // The badge at offset 0 is type 0 and the one at offset 150 is type 3, which makes 50 px per
    // badge; the 23 aims inside the badge.
    click({676 + 150 + 23, 628}); // BIT
    EXPECT_EQ(value("dist_type"), 3.0f);
    // Begin and end must both have happened by the time the click is over, or a host would see the
    // parameter as still held.
    EXPECT_EQ(gestures.begun, 1);
    EXPECT_EQ(gestures.ended, 1);
    EXPECT_EQ(processor.undoStack.size(), undoBefore + 1);
    paint();
    click({676 + 150 + 23, 628}); // the selected one still records a step
    EXPECT_EQ(processor.undoStack.size(), undoBefore + 2);
    paint();
    click({676 + 23, 628}); // TUBO
    EXPECT_EQ(value("dist_type"), 0.0f);
}

TEST_F(PanelRegions, VariarRandomisesWithOneUndoSnapshot)
{
    paint();
    const size_t undoBefore = processor.undoStack.size();
    // The new values are random, so the test can ask just that the parameters before and after
    // differ.
    const auto before = processor.readKickParams();
    click(bui::layout::varyButton.getCentre());
    EXPECT_EQ(processor.undoStack.size(), undoBefore + 1);
    const auto after = processor.readKickParams();
    EXPECT_NE(std::memcmp(&before, &after, sizeof(before)), 0);
}

TEST_F(PanelRegions, TheNoteMenuTunesToTheExactNoteWithOneUndoSnapshot)
{
    const size_t undoBefore = processor.undoStack.size();
    // The menu result is 100 above the MIDI note: 136 is note 36, and 440 * 2^((36 - 69) / 12) =
    // 65.406 Hz. The handler is called directly, so no paint is needed.
    content.handleNoteMenuResult(136); // C2
    EXPECT_NEAR(value("nota"), 65.406f, 0.001f);
    EXPECT_EQ(processor.undoStack.size(), undoBefore + 1);
}

TEST_F(PanelRegions, TheNoteDisplayOpensTheMenuOnlyOnItsLeftPart)
{
    paint();
    // The zone ends at x 196: 195 is inside and 196 finds nothing, although both lie on the note
    // display.
    EXPECT_EQ(content.findHitZone({195, 200})->area, bui::layout::noteMenuZone);
    EXPECT_EQ(content.findHitZone({196, 200}), nullptr);
    EXPECT_EQ(content.findHitZone({300, 135}), nullptr);
    EXPECT_EQ(content.findHitZone({250, 150})->area, bui::layout::autoKeyBadge);
}

// The meters show what the timer last read.
TEST_F(PanelRegions, TheOutputMeterFillsFromTheBottom)
{
    // The colour of the unlit meter near its top, the reference for the checks below.
    const auto track = paint().getPixelAt(1524, 140);
    processor.outputPeak = 1.0f;
    content.tick();
    const auto full = paint();
    EXPECT_NE(full.getPixelAt(1524, 140), track);
    EXPECT_GT(full.getPixelAt(1524, 140).getRed(), 200);   // red at the top
    EXPECT_GT(full.getPixelAt(1524, 460).getGreen(), 180); // green at the bottom
    processor.outputPeak = 0.5f;                           // -6 dB: 297 px of 340
    content.tick();
    const auto half = paint();
    // With 297 of 340 px lit, the top 43 stay dark; y 140 falls among those and y 180 in the lit
    // part.
    EXPECT_EQ(half.getPixelAt(1524, 140), track);
    EXPECT_NE(half.getPixelAt(1524, 180), track);
}

TEST_F(PanelRegions, TheCompressorBarHangsFromTheTop)
{
    const auto empty = paint().getPixelAt(942, 700);
    // The bar reaches from y 656 to 727, so y 700 is covered and y 740 is not. The colour read at
    // y 700 can stand for y 740 because the empty track looks the same at both.
    processor.compGainReductionDb = 6.0f; // 71 px from y 656
    content.tick();
    const auto image = paint();
    EXPECT_NE(image.getPixelAt(942, 700), empty);
    EXPECT_EQ(image.getPixelAt(942, 740), empty);
}

TEST_F(PanelRegions, TheRootKeyIsOutlinedAndLitKeysTakeTheCurveColour)
{
    const auto& t = content.theme();
    const auto area = bui::layout::keyboardKeys;
    // White key 5 is A1, the root because the default tuning is 55 Hz.
    const auto a1 = bui::keys::whiteKeyBounds(area, 5);
    auto image = paint();
    // The outline runs 1 px inside the key's left edge, along its lower half.
    EXPECT_EQ(image.getPixelAt((int)a1.getX() + 1, 950).withAlpha((juce::uint8)255), t.curve);
    const auto e1 = bui::keys::whiteKeyBounds(area, 2);
    EXPECT_NE(image.getPixelAt((int)e1.getCentreX(), 950).getGreen(), 0);
    const auto unlit = image.getPixelAt((int)e1.getCentreX(), 950);

    // No tick follows: unlike the meters, a held key shows up at the next paint.
    processor.keyboardState.noteOn(1, 28, 0.9f); // E1
    image = paint();
    EXPECT_NE(image.getPixelAt((int)e1.getCentreX(), 950), unlit);
    EXPECT_GT(image.getPixelAt((int)e1.getCentreX(), 962).getRed(), 200);
    EXPECT_LT(image.getPixelAt((int)e1.getCentreX(), 962).getBlue(), 120);
}
} // namespace
