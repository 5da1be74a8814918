/*
 * Drives the processor's undo and redo stacks and its A/B slots, mostly by following one
 * parameter, "len". An edit stores a snapshot before it changes the value; undo and redo then move
 * sounds between the two stacks. The A/B switch keeps its sounds in slots of its own and adds
 * nothing to either stack.
 */
#include "processor/BomboProcessor.h"

#include <gtest/gtest.h>

namespace
{
float lengthOf(BomboProcessor& processor)
{
    return processor.parameters.getRawParameterValue("len")->load();
}

// One user edit as the editor makes it: snapshot first, then the change.
void editLength(BomboProcessor& processor, float ms)
{
    // The snapshot has to come first: taken after the change, it would hold the new value and undo
    // would appear to do nothing.
    processor.pushUndoState();
    processor.setParameterValue("len", ms);
}
} // namespace

TEST(UndoHistory, UndoAndRedoWalkBackAndForth)
{
    BomboProcessor processor;
    const float original = lengthOf(processor);
    editLength(processor, 1000.0f);
    editLength(processor, 2000.0f);

    processor.undo();
    EXPECT_NEAR(lengthOf(processor), 1000.0f, 0.05f);
    processor.undo();
    EXPECT_NEAR(lengthOf(processor), original, 0.05f);
    processor.undo(); // nothing left: no change
    EXPECT_NEAR(lengthOf(processor), original, 0.05f);

    processor.redo();
    EXPECT_NEAR(lengthOf(processor), 1000.0f, 0.05f);
    processor.redo();
    EXPECT_NEAR(lengthOf(processor), 2000.0f, 0.05f);
    processor.redo();
    EXPECT_NEAR(lengthOf(processor), 2000.0f, 0.05f);
    // Two undos and two redos put both snapshots back; the extra redo on an empty stack added
    // none.
    EXPECT_EQ(processor.undoStack.size(), 2u);
    EXPECT_TRUE(processor.redoStack.empty());
}

TEST(UndoHistory, KeepsTheLastSixtySnapshots)
{
    BomboProcessor processor;
    // The edits set 100, 110 and so on up to 700 ms, so the 61 snapshots hold 380, 100, 110 up to
    // 690. The limit of 60 drops the 380.
    for (int i = 0; i < 61; ++i)
        editLength(processor, 100.0f + 10.0f * (float)i); // the first push records the preset's 380 ms
    EXPECT_EQ(processor.undoStack.size(), 60u);

    // More calls than snapshots: the last 40 find an empty stack and must not add to redo.
    for (int i = 0; i < 100; ++i)
        processor.undo();
    // The oldest reachable sound is the one before the second edit; the preset's length is gone.
    EXPECT_NEAR(lengthOf(processor), 100.0f, 0.05f);
    EXPECT_TRUE(processor.undoStack.empty());
    EXPECT_EQ(processor.redoStack.size(), 60u);
}

TEST(UndoHistory, NewEditClearsRedo)
{
    BomboProcessor processor;
    editLength(processor, 1000.0f);
    processor.undo();
    ASSERT_EQ(processor.redoStack.size(), 1u);
    editLength(processor, 1500.0f);
    EXPECT_TRUE(processor.redoStack.empty());
}

TEST(UndoHistory, UndoAfterPresetLoadKeepsTheLoadedName)
{
    BomboProcessor processor;
    const float before = lengthOf(processor);
    processor.pushUndoState();
    processor.presetManager->loadFactoryPreset(3);
    ASSERT_NEAR(lengthOf(processor), 1300.0f, 0.05f);
    processor.undo();
    EXPECT_NEAR(lengthOf(processor), before, 0.05f);
    // A second parameter shows that the snapshot covers more than the length; the preset name is
    // not part of what undo brings back.
    EXPECT_FLOAT_EQ(processor.parameters.getRawParameterValue("pf0")->load(), 2400.0f);
    EXPECT_EQ(processor.presetManager->currentName, "Trap - Largo");
}

TEST(UndoHistory, FirstAbPressCopiesTheSoundIntoB)
{
    BomboProcessor processor;
    juce::MemoryBlock before, after;
    processor.getStateInformation(before);
    processor.toggleAB();
    processor.getStateInformation(after);
    EXPECT_EQ(processor.abIndex, 1);
    EXPECT_FALSE(processor.abSlots[0].isEmpty());
    EXPECT_EQ(processor.abSlots[0], processor.abSlots[1]);
    EXPECT_EQ(before, after);
}

TEST(UndoHistory, AbSwitchesBetweenTwoSoundsAndLeavesUndoAlone)
{
    BomboProcessor processor;
    const float soundA = lengthOf(processor);
    processor.toggleAB();          // now in B
    editLength(processor, 900.0f); // shapes B, one undo step
    processor.toggleAB();          // back to A
    EXPECT_EQ(processor.abIndex, 0);
    EXPECT_NEAR(lengthOf(processor), soundA, 0.05f);
    processor.toggleAB();
    EXPECT_NEAR(lengthOf(processor), 900.0f, 0.05f);

    EXPECT_EQ(processor.undoStack.size(), 1u);
    EXPECT_TRUE(processor.redoStack.empty());
    // The snapshot was taken in B just after the first switch, when B was still a copy of A, so
    // its length equals soundA.
    processor.undo(); // the sound before the last edit, whatever slot is active
    EXPECT_NEAR(lengthOf(processor), soundA, 0.05f);
    EXPECT_EQ(processor.abIndex, 1);
}

TEST(UndoHistory, UnreadableSnapshotIsDroppedWithoutChange)
{
    BomboProcessor processor;
    processor.setParameterValue("len", 1234.0f);
    // Pushed directly, past pushUndoState, to put text on the stack that cannot be restored.
    processor.undoStack.push_back("no es XML");
    processor.undo();
    EXPECT_NEAR(lengthOf(processor), 1234.0f, 0.05f);
    EXPECT_TRUE(processor.undoStack.empty());
    // The current sound went to redo even though the snapshot taken off the stack could not be
    // applied.
    EXPECT_EQ(processor.redoStack.size(), 1u);
}
