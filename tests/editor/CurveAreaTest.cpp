/*
 * Clicks the tabs, toggles and buttons around the curve display at fixed pixel positions and
 * checks what they change in the content's fields, the processor's parameters and its undo stack.
 * A click paints first, because the hit zones it looks up are registered by painting. The presets
 * are applied by id instead, and the playhead is found by comparing two painted images.
 */
#include "CurveTestSupport.h"

using curve_test::paintPanel;
using curve_test::set;
using curve_test::value;

namespace
{
class CurveArea : public testing::Test, public curve_test::CurvePanel
{
protected:
    // A click where the last paint registered its zones.
    void click(juce::Point<float> at)
    {
        paintPanel(content);
        ASSERT_NE(content.findHitZone(at), nullptr) << at.toString();
        press(at);
        release(at);
    }
};

TEST_F(CurveArea, TabsChooseTheEditorAndTouchNoParameter)
{
    const auto stateBefore = processor.parameters.copyState().toXmlString();
    const size_t undoBefore = processor.undoStack.size();
    for (int tab : {3, 1, 2, 0})
    {
        // Tabs are 112 px apart, so the clicks land at x 746, 522, 634 and 410.
        click({358.0f + 112.0f * (float)tab + 52.0f, 123.0f});
        EXPECT_EQ(content.curveTab, tab);
    }
    EXPECT_EQ(processor.undoStack.size(), undoBefore);
    EXPECT_EQ(processor.parameters.copyState().toXmlString(), stateBefore);
}

TEST_F(CurveArea, PreviewTogglesForceARenderAndTouchNoParameter)
{
    content.refreshPreview();
    const size_t undoBefore = processor.undoStack.size();
    click({1140.0f, 123.0f}); // SUB
    EXPECT_FALSE(content.previewSub);
    EXPECT_EQ(content.lastPreviewHash, -1.0);
    // Refreshed again so that the -1.0 after the next click comes from that click and not from the
    // one before.
    content.refreshPreview();
    click({1196.0f, 123.0f}); // CLICK
    EXPECT_FALSE(content.previewClicks);
    EXPECT_EQ(content.lastPreviewHash, -1.0);
    click({980.0f, 123.0f}); // SNAP
    EXPECT_FALSE(content.snapEnabled);
    EXPECT_EQ(processor.undoStack.size(), undoBefore);
}

TEST_F(CurveArea, TheLengthStepperIsOneUndoStepWithinTheLengthsRange)
{
    // A step is a tenth of the current length: 1000 goes to 1100 and 420 to 378. From 2900 it
    // would reach 3190 and from 54 it would reach 48.6, so those two stop at the range's ends,
    // 3000 and 50.
    const struct
    {
        float before;
        bool longer;
        float after;
    } cases[] = {
        {2900.0f, true, 3000.0f}, {1000.0f, true, 1100.0f}, {54.0f, false, 50.0f}, {420.0f, false, 378.0f}};
    for (const auto& c : cases)
    {
        set(processor, "len", c.before);
        const size_t undoBefore = processor.undoStack.size();
        click(c.longer ? juce::Point<float>(1090.0f, 559.0f) : juce::Point<float>(910.0f, 559.0f));
        EXPECT_NEAR(value(processor, "len"), c.after, 0.05f) << c.before;
        EXPECT_EQ(processor.undoStack.size(), undoBefore + 1);
        processor.undo();
        EXPECT_NEAR(value(processor, "len"), c.before, 0.05f);
    }
}

TEST_F(CurveArea, CurvePresetsSetTheSweepInOneUndoStep)
{
    // Preset 4 needs at least 1100 ms: it lengthens 420 but leaves 1500 alone. The other presets
    // keep the length, even preset 5 with 60 ms, whose second point then lies at 90 ms.
    const struct
    {
        int id;
        float lenBefore;
        float pc1, pc2, pc3, pt1, pt2, lenAfter;
    } cases[] = {
        {1, 420.0f, -0.6f, -0.6f, 0.0f, 4.0f, 70.0f, 420.0f},
        {2, 420.0f, 0.3f, 0.2f, 0.0f, 12.0f, 160.0f, 420.0f},
        {3, 2000.0f, -0.8f, -0.7f, -0.3f, 3.0f, 45.0f, 2000.0f},
        {4, 420.0f, -0.4f, -0.5f, 0.2f, 6.0f, 120.0f, 1100.0f},
        {4, 1500.0f, -0.4f, -0.5f, 0.2f, 6.0f, 120.0f, 1500.0f},
        {5, 60.0f, 0.0f, 0.0f, 0.0f, 6.0f, 90.0f, 60.0f},
    };
    for (const auto& c : cases)
    {
        set(processor, "len", c.lenBefore);
        const size_t undoBefore = processor.undoStack.size();
        content.applyCurvePreset(c.id);
        EXPECT_EQ(processor.undoStack.size(), undoBefore + 1) << c.id;
        const float expected[] = {c.pc1, c.pc2, c.pc3, c.pt1, c.pt2, c.lenAfter};
        const char* ids[] = {"pc1", "pc2", "pc3", "pt1", "pt2", "len"};
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(value(processor, ids[i]), expected[i], 1e-3f) << c.id << " " << ids[i];
    }
    const size_t undoBefore = processor.undoStack.size();
    content.applyCurvePreset(0); // a dismissed menu
    EXPECT_EQ(processor.undoStack.size(), undoBefore);
}

TEST_F(CurveArea, UndoAndRedoButtonsStepThroughHistory)
{
    // Saved by hand before the direct write, so that the first click has a state to go back to;
    // -0.55 is the value pc2 had before.
    processor.pushUndoState();
    set(processor, "pc2", 0.9f);
    click({1042.0f, 123.0f});
    EXPECT_NEAR(value(processor, "pc2"), -0.55f, 1e-4f);
    click({1088.0f, 123.0f});
    EXPECT_NEAR(value(processor, "pc2"), 0.9f, 1e-4f);
}

TEST_F(CurveArea, TheZonesOfTheAreaComeInTheirOrder)
{
    paintPanel(content);
    // Tabs, tools, then the length stepper; nothing inside the display itself.
    for (juce::Point<float> at :
         {juce::Point<float>(400, 123), {880, 123}, {1140, 123}, {910, 559}, {1090, 559}})
        EXPECT_NE(content.findHitZone(at), nullptr) << at.toString();
    // Inside the display, between the stepper's two buttons, and in the gap between the first two
    // tabs.
    for (juce::Point<float> at : {juce::Point<float>(700, 300), {1000, 559}, {466, 123}})
        EXPECT_EQ(content.findHitZone(at), nullptr) << at.toString();
}

TEST_F(CurveArea, ThePlayheadRunsForTheKicksLengthOnThePitchAndVolumeTabs)
{
    const float len = value(processor, "len");
    // Tabs 2 and 3 show no playhead. On the others it is gone 5 ms past the length, and it is also
    // absent for a trigger far in the past or, with a negative elapsed time, in the future.
    const struct
    {
        int tab;
        double elapsedMs;
        bool shown;
    } cases[] = {{0, 130.0, true},      {1, 230.0, true},  {2, 130.0, false}, {3, 130.0, false},
                 {0, len + 5.0, false}, {1, 1.0e9, false}, {0, -1.0e9, false}};
    for (const auto& c : cases)
    {
        // The line stands where the timer's last tick put it.
        content.curveTab = c.tab;
        // A trigger this long ago shows no line, which gives a baseline image; what differs from
        // it on the scanned row is the playhead.
        content.triggerTimeMs = -1.0e9;
        content.tick();
        const auto without = paintPanel(content);
        content.triggerTimeMs = juce::Time::getMillisecondCounterHiRes() - c.elapsedMs;
        content.tick();
        const auto image = paintPanel(content);
        // The line lies somewhere after the time it was at when the tick began.
        const auto pl = content.plot();
        int lineColumns = 0;
        for (int x = (int)pl.x0; x < (int)(pl.x0 + pl.w); ++x)
            if (image.getPixelAt(x, 480) != without.getPixelAt(x, 480))
            {
                EXPECT_GE(x, (int)content.timeToX(c.elapsedMs)) << c.elapsedMs;
                ++lineColumns;
            }
        EXPECT_EQ(lineColumns, c.shown ? 1 : 0) << "tab " << c.tab << " at " << c.elapsedMs;
    }
}

} // namespace
