/*
 * Tests the parts of Content that the panel's sections share: hit zones, menu callbacks, parameter
 * writes, toggles, the value field, themes, the tick and the embedded images. Most tests call
 * Content directly, without a window, and check its public state or the processor behind it. Zones
 * pile up in hitZones until cleared, and the first match wins, so tests that add their own clear
 * the list first. Tests that must destroy the panel midway build it themselves instead of using
 * the fixture.
 */
#include "EditorTestSupport.h"
#include "editor/BomboEditor.h"
#include "editor/Content.h"
#include "editor/Knob.h"
#include "processor/BomboProcessor.h"
#include "processor/ThemeFile.h"

#include <gtest/gtest.h>

using editor_test::GestureCounter;
using editor_test::mouseEvent;

namespace
{
// The panel uses the processor, so it comes second in order to be destroyed first.
class ContentFrame : public testing::Test
{
protected:
    BomboProcessor processor;
    bui::Content content{processor};
};

TEST_F(ContentFrame, APressRunsOnlyTheFirstZoneThatHoldsIt)
{
    std::vector<int> calls;
    content.hitZones.clear();
    content.addHitZone({100, 100, 50, 50}, [&](const juce::MouseEvent&) { calls.push_back(1); });
    content.addHitZone({120, 120, 50, 50}, [&](const juce::MouseEvent&) { calls.push_back(2); });

    // (130, 130) lies in both zones and goes to the one registered first. (160, 160) is past the
    // first zone's edge at 150, so the second gets it.
    content.mouseDown(mouseEvent(content, {130, 130}));
    content.mouseDown(mouseEvent(content, {160, 160}));
    content.mouseDown(mouseEvent(content, {170, 170})); // right and bottom edges are outside
    content.mouseDown(mouseEvent(content, {100, 100})); // left and top edges are inside
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
}

TEST_F(ContentFrame, AZoneMayRepaintOrRegisterZonesFromItsCallback)
{
    int calls = 0;
    content.hitZones.clear();
    content.addHitZone({0, 0, 50, 50},
                       [&](const juce::MouseEvent&)
                       {
                           ++calls;
                           // A hundred additions make the zone list grow while one of its
                           // callbacks is running. If the press ran the callback in place, a
                           // reallocation could destroy it in mid-call. The new zones end at (1,
                           // 1) and do not hold the press.
                           for (int i = 0; i < 100; ++i)
                               content.addHitZone({0, 0, 1, 1}, nullptr);
                       });
    content.mouseDown(mouseEvent(content, {10, 10}));
    EXPECT_EQ(calls, 1);
}

TEST_F(ContentFrame, MenuResultsReachTheCallerOnceAndDismissalsNever)
{
    std::vector<int> results;
    auto callback = content.makeMenuCallback([&](int id) { results.push_back(id); });
    // 0 is what JUCE reports for a menu closed without a choice.
    callback(0);
    callback(4);
    EXPECT_EQ(results, std::vector<int>{4});
}

TEST(ContentMenus, AResultArrivingAfterThePanelIsGoneCallsNothing)
{
    BomboProcessor processor;
    auto content = std::make_unique<bui::Content>(processor);
    int calls = 0;
    auto callback = content->makeMenuCallback([&](int) { ++calls; });
    // The callback outlives the panel here, as it does when the editor closes with a menu still
    // open. It has to notice that and leave the caller's function alone.
    content.reset();
    callback(2);
    EXPECT_EQ(calls, 0);
}

TEST_F(ContentFrame, SetParamRealIsOneUndoSnapshotAndOneGesture)
{
    auto& parameter = *processor.parameters.getParameter("len");
    GestureCounter gestures(parameter);
    const size_t undoBefore = processor.undoStack.size();

    content.setParamReal("len", 800.0f);
    EXPECT_FLOAT_EQ(processor.parameters.getRawParameterValue("len")->load(), 800.0f);
    EXPECT_EQ(gestures.begun, 1);
    EXPECT_EQ(gestures.ended, 1);
    EXPECT_EQ(processor.undoStack.size(), undoBefore + 1);

    content.setParamReal("len", 800.0f); // the same value still records a step
    EXPECT_EQ(processor.undoStack.size(), undoBefore + 2);

    // An id without a parameter still takes an undo snapshot.
    content.setParamReal("no_such_id", 1.0f);
    EXPECT_EQ(processor.undoStack.size(), undoBefore + 3);
}

TEST_F(ContentFrame, AToggleFlipsItsParameterFromA6PixelMargin)
{
    juce::Image image(juce::Image::ARGB, 1600, 1000, true);
    auto paintToggle = [&]
    {
        // Painting adds a zone each time. Without this the zone from the earlier paint would stay
        // first in the list and keep answering.
        content.hitZones.clear();
        juce::Graphics g(image);
        content.drawToggle(g, {626, 618, 38, 18}, "dist_on");
    };
    const float before = processor.parameters.getRawParameterValue("dist_on")->load();
    paintToggle();
    ASSERT_EQ(content.hitZones.size(), 1u);
    // Six pixels on every side: 626 - 6 = 620, 618 - 6 = 612, 38 + 12 = 50 and 18 + 12 = 30. The
    // press at (621, 613) hits the margin, outside the drawn switch.
    EXPECT_EQ(content.hitZones[0].area, juce::Rectangle<float>(620, 612, 50, 30));

    content.mouseDown(mouseEvent(content, {621, 613}));
    const float after = processor.parameters.getRawParameterValue("dist_on")->load();
    EXPECT_NE(after > 0.5f, before > 0.5f);

    // The zone acts on what it drew: clicking again without a repaint sets the same value again.
    content.mouseDown(mouseEvent(content, {640, 625}));
    EXPECT_EQ(processor.parameters.getRawParameterValue("dist_on")->load(), after);
    paintToggle();
    content.mouseDown(mouseEvent(content, {640, 625}));
    EXPECT_EQ(processor.parameters.getRawParameterValue("dist_on")->load(), before);
}

TEST_F(ContentFrame, ChoosingAThemeStoresItAndWritesTemaTxt)
{
    const auto file = getUserDataFolder().getChildFile("tema.txt");
    // Menu ids are the theme index plus one, so 2 selects theme 1, and the file holds the index.
    content.handleThemeMenuResult(2);
    EXPECT_EQ(processor.themeIndex, 1);
    EXPECT_EQ(file.loadFileAsString(), "1");
    EXPECT_EQ(&content.theme(), &bui::getTheme(1));
    content.handleThemeMenuResult(2); // the active one is written again
    EXPECT_EQ(file.loadFileAsString(), "1");
    content.handleThemeMenuResult(1);
    EXPECT_EQ(processor.themeIndex, 0);
    // Leaves no stored theme behind in the user data folder for other tests.
    file.deleteFile();
}

TEST(ContentValueField, TheFieldIsDeletedOnTheNextMessageUnlessThePanelIsGone)
{
    BomboProcessor processor;
    auto content = std::make_unique<bui::Content>(processor);
    content->valueEditor = std::make_unique<bui::ValueField>();
    content->valueEditorParam = processor.parameters.getParameter("len");
    // Closing clears the parameter pointer at once, but the field itself lives until the message
    // loop runs. Code that is still inside the field when it asks to be closed can therefore
    // return normally.
    content->closeValueEditor();
    EXPECT_EQ(content->valueEditorParam, nullptr);
    EXPECT_NE(content->valueEditor, nullptr);
    editor_test::pumpMessages();
    EXPECT_EQ(content->valueEditor, nullptr);

    content->closeValueEditor();
    // The panel goes away while the second close is still waiting in the message queue.
    content.reset();
    editor_test::pumpMessages(); // finds no panel
}

TEST(Themes, IndicesAreClampedAndNamesAreUtf8)
{
    EXPECT_STREQ(bui::getTheme(-5).name, "HARDWARE");
    EXPECT_STREQ(bui::getTheme(7).name, "NOCHE");
    EXPECT_EQ(juce::String::fromUTF8(bui::getTheme(1).name), juce::String::fromUTF8("CARMES\xc3\x8d"));
    // The accented last letter takes two bytes in UTF-8, so 8 bytes must decode to 7 characters.
    EXPECT_EQ(juce::String::fromUTF8(bui::getTheme(1).name).length(), 7);
}
} // namespace

namespace
{
TEST_F(ContentFrame, TheTickNoticesEveryNewNote)
{
    content.tick();
    // A negative time means that no note has been seen yet.
    EXPECT_LT(content.triggerTimeMs, 0.0);

    // Stands in for the engine starting a note; the tick compares this count with the last one it
    // saw.
    processor.engine.triggerCount += 1;
    const double before = juce::Time::getMillisecondCounterHiRes();
    content.tick();
    EXPECT_EQ(content.lastTriggerCount, processor.engine.triggerCount.load());
    EXPECT_GE(content.triggerTimeMs, before);
    EXPECT_EQ(content.tickCount, 2);
}
} // namespace

namespace
{
TEST_F(ContentFrame, TheEmbeddedImagesDecode)
{
    // An image that failed to decode would have empty bounds. The three sizes are those that
    // make_images draws.
    EXPECT_EQ(content.productMark.getBounds(), juce::Rectangle<int>(0, 0, 256, 256));
    EXPECT_EQ(content.productLogo.getBounds(), juce::Rectangle<int>(0, 0, 700, 162));
    EXPECT_EQ(content.makerLogo.getBounds(), juce::Rectangle<int>(0, 0, 500, 200));
}

TEST(EditorLookAndFeel, ThePanelAndItsMenusUseTheKitLookAndFeel)
{
    BomboProcessor processor;
    // Declared after the processor so that it is deleted first, as JUCE requires of an editor.
    std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditor());
    auto* bombo = dynamic_cast<BomboEditor*>(editor.get());
    ASSERT_NE(bombo, nullptr);
    EXPECT_NE(dynamic_cast<kez::kez_default::LookAndFeel*>(&bombo->getContent()->getLookAndFeel()), nullptr);
    // JUCE components without a look and feel of their own take their parent's, so checking a knob
    // shows that the kit's one reaches the children too.
    EXPECT_NE(dynamic_cast<kez::kez_default::LookAndFeel*>(&bombo->getContent()->knobs[0]->getLookAndFeel()),
              nullptr);
}
} // namespace
