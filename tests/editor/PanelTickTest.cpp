/*
 * Calls the panel's timer step by hand and checks which regions it asks to repaint. After each
 * tick, repaintedRegions holds a set of bits for that tick alone, zero when nothing visible
 * changed. The tests change a value on the processor, tick, and compare; a kick is imitated by
 * raising the engine's triggerCount. The first ticks may repaint for reasons of their own, so
 * tests that compare regions settle the panel first. The playhead tests use real time and
 * therefore sleep.
 */
#include "EditorTestSupport.h"
#include "editor/Content.h"
#include "editor/PanelWatch.h"
#include "processor/BomboProcessor.h"

#include <gtest/gtest.h>

namespace
{
class PanelTick : public testing::Test
{
protected:
    // Ticks until the panel has settled (the first ticks may render the preview) and returns what the
    // last one repainted.
    int settle()
    {
        for (int i = 0; i < 3; ++i)
            content.tick();
        // Each tick overwrites this, so what the earlier ticks repainted is not included.
        return content.repaintedRegions;
    }

    BomboProcessor processor;
    bui::Content content{processor};
};

TEST_F(PanelTick, APanelAtRestRepaintsNothing)
{
    EXPECT_EQ(settle(), 0);
    for (int i = 0; i < 20; ++i)
    {
        content.tick();
        EXPECT_EQ(content.repaintedRegions, 0) << "tick " << i;
    }
}

TEST_F(PanelTick, EachMovingPartRepaintsItsOwnRegionOnlyWhenItsReadingChanges)
{
    // Gets the opening repaints out of the way, so the first row sees nothing but its own change.
    settle();
    struct Case
    {
        const char* name;
        std::function<void()> change;
        int expected;
    };
    // The rows run in order on one panel and build on each other, so moving one can change what
    // the next should expect. The limiter's 3.14 and 3.12 both read 3.1, so the second repaints
    // nothing. Going from note 33 to 90 repaints because key 33 goes dark, while 90 to 91 lies
    // wholly above the keyboard, whose 28 white keys cover notes 24 to 71.
    const Case cases[] = {
        {"peak", [&] { processor.outputPeak = 0.5f; }, bui::outputMeterRegion},
        {"same peak", [&] { processor.outputPeak = 0.5f; }, 0},
        {"peak too small to see", [&] { processor.outputPeak = 0.500001f; }, 0},
        {"limiter", [&] { processor.limiterGainReductionDb = 3.14f; }, bui::outputMeterRegion},
        {"limiter, same readout", [&] { processor.limiterGainReductionDb = 3.12f; }, 0},
        {"compressor", [&] { processor.compGainReductionDb = 6.0f; }, bui::compressorMeterRegion},
        {"compressor settles", [&] { processor.compGainReductionDb = 1.0e-6f; }, bui::compressorMeterRegion},
        {"compressor below a pixel", [&] { processor.compGainReductionDb = 1.0e-7f; }, 0},
        {"mouse note", [&] { processor.keyboardState.noteOn(1, 40, 0.9f); }, bui::keyboardRegion},
        {"sounding note", [&] { processor.currentNote = 33; }, bui::keyboardRegion},
        {"note off the keyboard", [&] { processor.currentNote = 90; }, bui::keyboardRegion},
        {"another note off it", [&] { processor.currentNote = 91; }, 0},
        {"knob parameter", [&] { processor.setParameterValue("punch", 0.9f); }, bui::curveAreaRegion},
        {"switch parameter", [&] { processor.setParameterValue("dist_on", 0.0f); }, bui::wholePanelRegion},
        {"theme", [&] { processor.themeIndex = 2; }, bui::wholePanelRegion},
        {"preset name", [&] { processor.presetManager->currentName = "Otro"; }, bui::wholePanelRegion},
        {"key status", [&] { processor.keyStatusText = "no se pudo leer"; }, bui::wholePanelRegion},
        {"nothing", [] {}, 0},
    };
    // Rows that expect less than the whole panel are compared for equality, so an extra region
    // fails them as well as a missing one.
    for (const auto& c : cases)
    {
        c.change();
        content.tick();
        // A parameter change may also re-render the preview; a whole-panel repaint covers that too.
        if (c.expected == bui::wholePanelRegion)
            EXPECT_NE(content.repaintedRegions & bui::wholePanelRegion, 0) << c.name;
        else
            EXPECT_EQ(content.repaintedRegions, c.expected) << c.name;
    }
}

TEST_F(PanelTick, ANewNoteRunsThePlayheadForTheKicksLengthOnly)
{
    // Set before settling, so the curve's own repaint for the new length is over when the kick
    // starts. At 60 ms, the 120 ms sleep below safely outlasts it.
    processor.setParameterValue("len", 60.0f);
    settle();
    processor.engine.triggerCount += 1;
    content.tick();
    EXPECT_NE(content.repaintedRegions & bui::playheadRegion, 0);
    EXPECT_GE(content.readMovingParts().playheadColumn, 0);

    juce::Thread::sleep(120); // past the kick's length: the playhead is gone, repainted once more
    content.tick();
    // A column of -1 means no playhead. The last repaint is needed to wipe the line from where it
    // stood.
    EXPECT_EQ(content.readMovingParts().playheadColumn, -1);
    EXPECT_EQ(content.repaintedRegions, bui::playheadRegion);
    content.tick();
    EXPECT_EQ(content.repaintedRegions, 0);
}

// While a kick plays, the curve area's picture changes only where the playhead's line was and is: the
// timer repaints those columns, not the whole area.
TEST_F(PanelTick, ThePlayheadRepaintsOnlyTheColumnsItLeavesAndReaches)
{
    // Long enough that the playhead is still running after the 40 ms sleep further down.
    processor.setParameterValue("len", 2000.0f);
    settle();
    editor_test::RepaintRecorder repaints(content);
    const auto pl = content.plot();
    // Expects one strip per column, in the given order: at most 4 px wide, containing the column,
    // and as tall as the plot. It clears the recorder at the end, so the next call sees just the
    // repaints made since. An ASSERT in here leaves the lambda, not the test.
    const auto expectStripsAt = [&](std::vector<int> columns, const char* when)
    {
        ASSERT_EQ(repaints.areas.size(), columns.size()) << when;
        for (size_t i = 0; i < columns.size(); ++i)
        {
            const auto& area = repaints.areas[i];
            EXPECT_LE(area.getWidth(), 4) << when;
            EXPECT_TRUE(area.contains(columns[i], (int)pl.y0 + 1)) << when << " " << area.toString();
            EXPECT_LE(area.getY(), (int)pl.y0) << when;
            EXPECT_GE(area.getBottom(), (int)(pl.y0 + pl.h)) << when;
        }
        EXPECT_FALSE(repaints.whole) << when;
        repaints.clear();
    };

    processor.engine.triggerCount += 1;
    content.tick();
    const int first = content.readMovingParts().playheadColumn;
    ASSERT_GE(first, 0);
    expectStripsAt({first}, "the playhead appears");

    juce::Thread::sleep(40);
    content.tick();
    const int second = content.readMovingParts().playheadColumn;
    ASSERT_GT(second, first);
    // Two strips: one wipes the line from the old column, the other draws it at the new one.
    expectStripsAt({first, second}, "the playhead moves");
}

TEST_F(PanelTick, NoPlayheadOnTheClickAndDriveEditors)
{
    // The same trigger that starts a playhead in the tests above must give none while this tab is
    // shown.
    content.curveTab = 2;
    processor.engine.triggerCount += 1;
    content.tick();
    EXPECT_EQ(content.readMovingParts().playheadColumn, -1);
}

TEST(PanelTickOpening, KicksPlayedBeforeThePanelOpenedStartNoPlayhead)
{
    BomboProcessor processor;
    // The count is raised before the panel exists, which the fixture cannot do. The panel must
    // take 5 as its starting point and not as a new kick; a negative trigger time means that none
    // has been seen.
    processor.engine.triggerCount = 5;
    bui::Content content(processor);
    content.tick();
    EXPECT_LT(content.triggerTimeMs, 0.0);
}
} // namespace
