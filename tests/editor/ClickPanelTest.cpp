/*
 * Tests the click section of the panel, layers A and B (index 0 and 1), by sending mouse events,
 * menu results and dropped files to a Content and reading the outcome from its BomboProcessor.
 * Painting comes before the mouse events because it registers the zones they hit. Positions are in
 * panel pixels, so a change of layout means changing the numbers here too. Several tests also
 * compare the size of the undo stack, since choosing a type is an undo step and loading or
 * removing a file is not.
 */
#include "EditorTestSupport.h"
#include "PanelTestSupport.h"
#include "editor/Content.h"
#include "extras/TestAudioFiles.h"
#include "processor/BomboProcessor.h"
#include "processor/ChoiceLists.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using editor_test::entriesOf;
using editor_test::mouseEvent;
using editor_test::paintPanel;

namespace
{
// Gives each test a fresh processor and panel. The panel holds on to the processor, so it is
// declared second and thus destroyed first.
class ClickPanel : public testing::Test
{
protected:
    float value(const char* id) { return processor.parameters.getRawParameterValue(id)->load(); }
    void press(float x, float y)
    {
        paintPanel(content);
        content.mouseDown(mouseEvent(content, {x, y}));
        content.mouseUp(mouseEvent(content, {x, y}));
    }
    juce::File clickFile(const juce::String& name)
    {
        // Static, so the tests in one run share a single scratch folder; asking twice for the same
        // name gives the same path. The tone is 4000 samples long, about 91 ms.
        static const auto folder = bombo_test::makeScratchFolder("click-files");
        return extras_test::writeAudioFile(folder.getChildFile(name), 44100.0, 1, 4000,
                                           [](int, int i) { return extras_test::sine(i, 44100.0, 2000.0); });
    }

    BomboProcessor processor;
    bui::Content content{processor};
};

// The arrows sit at (1282, y0 + 38) and (1432, y0 + 38), 28 px square; y0 is 128 for A and 354 for B.
TEST_F(ClickPanel, ArrowsStepTheTypeWrappingAndEachPressIsOneUndoStep)
{
    // Types run from 0 to 11, so a step past either end wraps. The last case presses close to a
    // corner: B's right arrow covers x 1432 to 1460 and y 392 to 420, and (1459, 393) is just
    // inside.
    const struct
    {
        const char* id;
        float startType;
        float x, y;
        float expected;
    } cases[] = {
        {"ca_type", 11, 1440, 180, 0}, // ▸ on Clap gives Tok
        {"ca_type", 0, 1290, 180, 11}, // ◂ on Tok gives Clap
        {"ca_type", 4, 1440, 170, 5},  {"cb_type", 1, 1290, 400, 0}, {"cb_type", 11, 1459, 393, 0},
    };
    for (const auto& c : cases)
    {
        processor.setParameterValue(c.id, c.startType);
        // Taken after the starting type is set, so that the difference counts the press alone.
        const auto undoBefore = processor.undoStack.size();
        press(c.x, c.y);
        EXPECT_EQ(value(c.id), c.expected) << c.id << " from " << c.startType;
        EXPECT_EQ(processor.undoStack.size(), undoBefore + 1);
    }
}

TEST_F(ClickPanel, SteppingFromAUserFileRemovesItAndStepsFromTheKeptType)
{
    processor.setParameterValue("ca_type", 3.0f); // Tick
    ASSERT_TRUE(processor.loadUserClick(0, clickFile("my snap.wav")));
    EXPECT_EQ(content.displayedClickName(0), "my snap");

    // The type stayed at 3 while the file was in use. One step left therefore gives 2, not a step
    // from some default.
    press(1290, 180); // ◂
    EXPECT_EQ(processor.getUserClickName(0), "");
    EXPECT_EQ(value("ca_type"), 2.0f);
    EXPECT_EQ(content.displayedClickName(0), "Knock");
    EXPECT_EQ(content.displayedClickName(1), "Snap"); // layer B untouched
}

TEST_F(ClickPanel, TypeMenuTicksTheCurrentTypeOnlyWithoutAUserFile)
{
    processor.setParameterValue("cb_type", 7.0f);
    auto entries = entriesOf(content.buildClickTypeMenu(1));
    // Twelve types, a separator and the load item. This is an ASSERT because the indexing below
    // would run past the end of a shorter list.
    ASSERT_EQ(entries.size(), 14u);
    for (int i = 0; i < 12; ++i)
    {
        // Ids are the type plus one, because JUCE's popup menus return 0 when dismissed. Type 7
        // thus has id 8.
        EXPECT_EQ(entries[(size_t)i].id, i + 1);
        EXPECT_EQ(entries[(size_t)i].text, getClickTypeNames()[i]);
        EXPECT_TRUE(entries[(size_t)i].enabled);
        EXPECT_EQ(entries[(size_t)i].ticked, i == 7);
    }
    EXPECT_TRUE(entries[12].separator);
    EXPECT_EQ(entries[13].id, 500);
    EXPECT_EQ(entries[13].text, "Cargar WAV propio...");

    ASSERT_TRUE(processor.loadUserClick(1, clickFile("b.wav")));
    for (const auto& entry : entriesOf(content.buildClickTypeMenu(1)))
        EXPECT_FALSE(entry.ticked) << entry.text;

    // Picking a type removes the file and is one undo step.
    const auto undoBefore = processor.undoStack.size();
    // Id 10 selects type 10 - 1 = 9.
    content.handleClickTypeMenuResult(1, 10); // Zap
    EXPECT_EQ(processor.getUserClickName(1), "");
    EXPECT_EQ(value("cb_type"), 9.0f);
    EXPECT_EQ(processor.undoStack.size(), undoBefore + 1);
}

TEST_F(ClickPanel, WavMenuOffersRemovalOnlyWithAUserFile)
{
    auto entries = entriesOf(content.buildWavMenu(0));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, "Cargar WAV propio...");
    EXPECT_TRUE(entries[0].enabled);
    EXPECT_EQ(entries[1].text, "Quitar WAV (usar los de BOMBO)");
    EXPECT_FALSE(entries[1].enabled);

    content.loadClickFile(0, clickFile("a.wav"));
    // A hash of -1 marks the preview as out of date.
    EXPECT_EQ(content.lastPreviewHash, -1.0);
    EXPECT_TRUE(entriesOf(content.buildWavMenu(0))[1].enabled);
    EXPECT_FALSE(entriesOf(content.buildWavMenu(1))[1].enabled);

    // Loading the same file again still asks for a new preview.
    content.lastPreviewHash = 123.0;
    content.loadClickFile(0, clickFile("a.wav"));
    EXPECT_EQ(content.lastPreviewHash, -1.0);

    content.lastPreviewHash = 123.0;
    const auto undoBefore = processor.undoStack.size();
    // Id 2 is the removal item. The undo count is taken after the loads, so it shows that removal
    // adds nothing.
    content.handleWavMenuResult(0, 2);
    EXPECT_EQ(processor.getUserClickName(0), "");
    EXPECT_EQ(content.lastPreviewHash, -1.0);
    EXPECT_EQ(processor.undoStack.size(), undoBefore); // files are not undo steps
}

TEST_F(ClickPanel, AFileThatDoesNotLoadLeavesTheLayerAsItWas)
{
    ASSERT_TRUE(processor.loadUserClick(0, clickFile("kept.wav")));
    const auto bad = bombo_test::makeScratchFolder("bad-click").getChildFile("bad.wav");
    // The extension promises a WAV but the content is plain text, so the load fails after the file
    // has been found.
    bad.replaceWithText("not audio");
    content.loadClickFile(0, bad);
    EXPECT_EQ(processor.getUserClickName(0), "kept");
}

TEST_F(ClickPanel, SlidersRegisterTheirTracksForTheirOwnParameters)
{
    paintPanel(content);
    const struct
    {
        const char* id;
        juce::Rectangle<float> zone;
    } cases[] = {{"ca_lvl", {1338, 293.5f, 70, 17}},
                 {"ca_start", {1338, 317.5f, 70, 17}},
                 {"cb_lvl", {1338, 519.5f, 70, 17}},
                 {"cb_start", {1338, 543.5f, 70, 17}}};
    for (const auto& c : cases)
    {
        const auto* zone = editor_test::sliderZoneFor(content, c.id);
        ASSERT_NE(zone, nullptr) << c.id;
        EXPECT_EQ(zone->area, c.zone) << c.id;
        // Looking up the centre proves that no other slider's zone answers there first, which
        // comparing the rectangles alone would not show.
        const auto* found = content.findSliderZone(c.zone.getCentre());
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->paramID, c.id);
    }
}

// Reads the track row of a slider: the fill is the layer's colour up to the normalised value.
TEST_F(ClickPanel, FillsShowTheNormalisedValueInTheLayersColour)
{
    processor.setTheme(1);                         // a dark theme: the empty track is a faint white
    processor.setParameterValue("ca_start", 8.0f); // the centre of the skewed range
    processor.setParameterValue("cb_lvl", 6.0f);   // full
    processor.setParameterValue("ca_lvl", -36.0f); // empty
    const auto image = paintPanel(content);
    const auto& t = content.theme();

    auto near = [](juce::Colour a, juce::Colour b)
    {
        // Adds up the differences of the three colour channels, so slight blending in the painted
        // pixel is tolerated. Alpha is left out.
        return std::abs(a.getRed() - b.getRed()) + std::abs(a.getGreen() - b.getGreen()) +
                   std::abs(a.getBlue() - b.getBlue()) <
               24;
    };
    // These rows are the vertical centres of the slider zones: 317.5 + 8.5 = 326, 519.5 + 8.5 =
    // 528 and 293.5 + 8.5 = 302. Tracks start at x = 1338 and are 70 px wide, so a half-full one
    // is filled up to 1373; the samples at +30 and +40 lie on either side of that.
    const int startRow = 326, lowerLevelRow = 528, levelRow = 302;
    EXPECT_TRUE(near(image.getPixelAt(1338 + 30, startRow), t.accent));
    EXPECT_FALSE(near(image.getPixelAt(1338 + 40, startRow), t.accent));
    EXPECT_TRUE(near(image.getPixelAt(1338 + 66, lowerLevelRow), t.accent2));
    EXPECT_FALSE(near(image.getPixelAt(1338 + 4, levelRow), t.accent));
    processor.setTheme(0);
}

TEST_F(ClickPanel, PressingAndDraggingASliderWritesOnlyItsOwnParameter)
{
    const float levelA = value("ca_lvl");
    paintPanel(content);
    editor_test::GestureCounter gestures(*processor.parameters.getParameter("cb_lvl"));
    const auto undoBefore = processor.undoStack.size();
    // A quarter of the track: 1338 + 17.5 = 1355.5. The press alone already writes the value and
    // records the undo step.
    content.mouseDown(mouseEvent(content, {1338.0f + 70.0f * 0.25f, 528.0f}));
    EXPECT_NEAR(processor.parameters.getParameter("cb_lvl")->getValue(), 0.25f, 1e-4f);
    EXPECT_EQ(processor.undoStack.size(), undoBefore + 1);
    // The track ends at 1408, so 1500 is far beyond it and the value stops at the maximum of 6.
    // Press, drag and release together form one gesture.
    content.mouseDrag(mouseEvent(content, {1500.0f, 528.0f}));
    EXPECT_EQ(value("cb_lvl"), 6.0f);
    content.mouseUp(mouseEvent(content, {1500.0f, 528.0f}));
    EXPECT_EQ(gestures.begun, 1);
    EXPECT_EQ(gestures.ended, 1);
    EXPECT_EQ(value("ca_lvl"), levelA);
}

TEST_F(ClickPanel, AFileDroppedOnALayerBoxBecomesItsClick)
{
    const auto file = clickFile("dropped.wav");
    // The drop position picks the layer: y = 200 falls in A's box and y = 400 in B's.
    content.filesDropped({file.getFullPathName()}, 1300, 200);
    EXPECT_EQ(processor.getUserClickName(0), "dropped");
    EXPECT_EQ(processor.getUserClickName(1), "");
    content.filesDropped({file.getFullPathName()}, 1300, 400);
    EXPECT_EQ(processor.getUserClickName(1), "dropped");
    paintPanel(content);
    EXPECT_EQ(content.displayedClickName(1), "dropped");
    EXPECT_TRUE(entriesOf(content.buildWavMenu(1))[1].enabled);
}
} // namespace
