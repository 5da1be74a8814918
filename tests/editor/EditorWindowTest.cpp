/*
 * Opens real editors over a processor to check how the window's scale is chosen, applied and
 * stored. The scale is the window height over the panel's 1000 units, and it lives in the panel's
 * transform, in processor.uiScale and in the text file behind scaleFile(). A restored state wins
 * over the file on opening, and the default of 0.8 applies when neither gives a usable number. A
 * resize reaches the processor at once but the file only after saveDelayTicks timer ticks, which
 * the tests deliver by calling timerCallback() themselves.
 */
#include "editor/BomboEditor.h"
#include "processor/BomboProcessor.h"
#include "processor/ThemeFile.h"
#include "support/PlantedFiles.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace
{
juce::File scaleFile()
{
    return getUserDataFolder().getChildFile("ventana.txt");
}

// The scale file outlives the editors and processors of a test, so it is deleted both before and
// after each one. A leftover scale would otherwise decide the opening size in the next test.
class EditorWindow : public testing::Test
{
protected:
    void SetUp() override { scaleFile().deleteFile(); }
    void TearDown() override { scaleFile().deleteFile(); }

    // Outlives the editors that the test bodies create, so uiScale can still be read after a
    // window has closed.
    BomboProcessor processor;
};

// File content and the window size it must lead to. The width is 1.6 times the height in each
// case.
struct ScaleCase
{
    const char* fileText; // nullptr: no file
    int width, height;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. The null check
// comes first because a std::string must not be built from a null pointer.
void PrintTo(const ScaleCase& c, std::ostream* out)
{
    *out << (c.fileText != nullptr ? "\"" + std::string(c.fileText) + "\"" : "no file");
}

class ScaleFromFile : public EditorWindow, public testing::WithParamInterface<ScaleCase>
{
};

TEST_P(ScaleFromFile, OpensAtTheSavedOrDefaultSize)
{
    // Written before the editor exists, since the opening size is under test. The bytes go in raw,
    // so the line ending and the byte order mark of some cases reach the reader unchanged.
    if (GetParam().fileText != nullptr)
        ASSERT_TRUE(scaleFile().replaceWithData(GetParam().fileText, std::strlen(GetParam().fileText)));
    BomboEditor editor(processor);
    EXPECT_EQ(editor.getWidth(), GetParam().width);
    EXPECT_EQ(editor.getHeight(), GetParam().height);
    // The panel keeps its design size and is scaled as a whole.
    ASSERT_NE(editor.getContent(), nullptr);
    EXPECT_EQ(editor.getContent()->getBounds(), juce::Rectangle<int>(0, 0, 1600, 1000));
    // mat00 is the horizontal scale factor: a window 700 high gives 0.7, and 1600 units then fill
    // its 1120 pixels.
    EXPECT_NEAR(editor.getContent()->getTransform().mat00, GetParam().height / 1000.0f, 1e-6f);
}

// Numbers outside the range are limited: "3" and "1e400" end at 1.15, "0.1" at 0.5. Text without a
// number, zero, negative values and exponents so small that the value vanishes give the default
// 0.8 instead of the lower limit.
INSTANTIATE_TEST_SUITE_P(Cases, ScaleFromFile,
                         testing::Values(ScaleCase{nullptr, 1280, 800}, ScaleCase{" 1.000\r\n", 1600, 1000},
                                         ScaleCase{"3", 1840, 1150}, ScaleCase{"0.1", 800, 500},
                                         ScaleCase{"abc", 1280, 800}, ScaleCase{"0", 1280, 800},
                                         ScaleCase{"-1", 1280, 800}, ScaleCase{"", 1280, 800},
                                         // Exponents beyond an int: JUCE's reader wrapped them round.
                                         ScaleCase{"1e4294967295", 1840, 1150},
                                         ScaleCase{"1e-4294967295", 1280, 800},
                                         ScaleCase{"0e2332302332", 1280, 800}, ScaleCase{"1e400", 1840, 1150},
                                         ScaleCase{"\xef\xbb\xbf 0.700", 1120, 700}));

TEST_F(EditorWindow, AFolderNamedLikeTheFileIsIgnored)
{
    ASSERT_TRUE(scaleFile().createDirectory());
    {
        BomboEditor editor(processor);
        EXPECT_EQ(editor.getWidth(), 1280);
    }
    scaleFile().deleteRecursively();
}

// Whatever stands under the file's name, the window opens: a FIFO would wait for a writer for ever and
// a device would be read without end. Only a regular file counts, also behind a link.
TEST_F(EditorWindow, OnlyARegularFileGivesTheScale)
{
    const auto elsewhere = bombo_test::makeScratchFolder("scale-elsewhere");
    ASSERT_TRUE(elsewhere.getChildFile("regular.txt").replaceWithText("1.000"));
    // The width tells whether the content was used: 1.000 from the linked regular file gives 1600,
    // while the ignored entries leave the default 1280.
    const struct
    {
        const char* linkTarget; // null: a FIFO
        int width;
    } cases[] = {
        {nullptr, 1280}, {"/dev/zero", 1280}, {"/dev/urandom", 1280}, {"fifo", 1280}, {"regular.txt", 1600}};

    for (const auto& c : cases)
    {
        const bombo_test::PlantedEntry entry(scaleFile(), c.linkTarget, elsewhere);
        ASSERT_TRUE(entry.isPlanted()) << entry.describe();
        {
            BomboEditor editor(processor);
            EXPECT_EQ(editor.getWidth(), c.width) << entry.describe();
        }
        EXPECT_FALSE(entry.readerWasStuck()) << entry.describe() << ": the editor waited for a writer";
    }
}

TEST_F(EditorWindow, ARestoredStateBringsItsWindowSizeBackOverTheFile)
{
    juce::MemoryBlock state;
    {
        BomboProcessor saved;
        saved.uiScale = 0.6f;
        saved.getStateInformation(state);
    }
    ASSERT_TRUE(scaleFile().replaceWithText("1.0"));
    processor.setStateInformation(state.getData(), (int)state.getSize());
    BomboEditor editor(processor);
    EXPECT_EQ(editor.getWidth(), 960);
    EXPECT_EQ(editor.getHeight(), 600);
}

TEST_F(EditorWindow, OpeningRecordsNothing)
{
    {
        BomboEditor editor(processor);
        for (int i = 0; i < 20; ++i)
            editor.timerCallback();
    }
    EXPECT_FALSE(scaleFile().exists());
    // Zero stands for no scale recorded yet, so merely opening at the default size must leave it
    // alone.
    EXPECT_EQ(processor.uiScale, 0.0f);
}

TEST_F(EditorWindow, AResizeIsWrittenWithThreeDecimalsAfterTheSaveDelay)
{
    BomboEditor editor(processor);
    editor.setSize(1120, 700);
    EXPECT_FLOAT_EQ(editor.getUiScale(), 0.7f);
    EXPECT_FLOAT_EQ(processor.uiScale, 0.7f);
    EXPECT_NEAR(editor.getContent()->getTransform().mat00, 0.7f, 1e-6f);

    // One tick short of the delay there must be no file; the single tick that follows writes it.
    for (int i = 0; i < BomboEditor::saveDelayTicks - 1; ++i)
        editor.timerCallback();
    EXPECT_FALSE(scaleFile().exists());
    editor.timerCallback();
    ASSERT_TRUE(scaleFile().existsAsFile());
    EXPECT_EQ(scaleFile().loadFileAsString(), "0.700");
}

TEST_F(EditorWindow, ABurstOfChangesWritesOnceWithTheLastScale)
{
    BomboEditor editor(processor);
    editor.setSize(1120, 700);
    for (int i = 0; i < 10; ++i)
        editor.timerCallback();
    editor.setSize(1440, 900);
    // The second resize starts the delay again. Without that, the ten ticks already counted would
    // make the file appear within this loop.
    for (int i = 0; i < BomboEditor::saveDelayTicks - 1; ++i)
        editor.timerCallback();
    EXPECT_FALSE(scaleFile().exists());
    editor.timerCallback();
    EXPECT_EQ(scaleFile().loadFileAsString(), "0.900");
}

TEST_F(EditorWindow, TinyChangesAreNotRecorded)
{
    BomboEditor editor(processor);
    editor.setSize(1286, 804); // 0.804: within 0.005 of 0.8
    // The recorded scale stays at 0.8 although the window is now 804 pixels high.
    EXPECT_FLOAT_EQ(editor.getUiScale(), 0.8f);
    for (int i = 0; i < 20; ++i)
        editor.timerCallback();
    EXPECT_FALSE(scaleFile().exists());
}

TEST_F(EditorWindow, ACornerDragSavesTheScaleItSettledOn)
{
    BomboEditor editor(processor);
    editor.setSize(1568, 980); // 0.980
    editor.timerCallback();
    // A step of 0.004 is ignored right after opening, as TinyChangesAreNotRecorded shows, but here
    // it must count because an earlier resize still waits to be saved. Otherwise the file would
    // keep 0.980.
    editor.setSize(1574, 984); // the drag's last, small step: 0.984
    EXPECT_FLOAT_EQ(editor.getUiScale(), 0.984f);
    EXPECT_FLOAT_EQ(processor.uiScale, 0.984f);
    for (int i = 0; i < BomboEditor::saveDelayTicks; ++i)
        editor.timerCallback();
    EXPECT_EQ(scaleFile().loadFileAsString(), "0.984");
    BomboEditor reopened(processor);
    EXPECT_EQ(reopened.getHeight(), 984);
}

TEST_F(EditorWindow, ClosingBeforeTheDelayKeepsTheOldFile)
{
    ASSERT_TRUE(scaleFile().replaceWithText("0.800"));
    {
        BomboEditor editor(processor);
        editor.setSize(1440, 900);
        for (int i = 0; i < 5; ++i)
            editor.timerCallback();
    }
    // Closing does not write a pending change early; only the processor, updated during the
    // resize, has the new scale.
    EXPECT_EQ(scaleFile().loadFileAsString(), "0.800");
    EXPECT_FLOAT_EQ(processor.uiScale, 0.9f); // still saved with the plug-in state
}

// The size ids are 100 plus the percentage: 170 means 0.70, 215 means 1.15 and 150 means 0.50.
TEST_F(EditorWindow, SettingsMenuSizesKeepThePosition)
{
    BomboEditor editor(processor);
    editor.setTopLeftPosition(30, 40);
    auto& content = *editor.getContent();

    content.handleSettingsMenuResult(170);
    EXPECT_EQ(editor.getBounds(), juce::Rectangle<int>(30, 40, 1120, 700));
    EXPECT_FLOAT_EQ(processor.uiScale, 0.7f);
    for (int i = 0; i < BomboEditor::saveDelayTicks; ++i)
        editor.timerCallback();
    EXPECT_EQ(scaleFile().loadFileAsString(), "0.700");

    content.handleSettingsMenuResult(215);
    EXPECT_EQ(editor.getBounds(), juce::Rectangle<int>(30, 40, 1840, 1150));
    content.handleSettingsMenuResult(150);
    EXPECT_EQ(editor.getBounds(), juce::Rectangle<int>(30, 40, 800, 500));

    content.handleSettingsMenuResult(3); // the version line
    // By the same rule 100 would be a size of 0 percent, so it must be ignored and the bounds stay
    // at the last valid size.
    content.handleSettingsMenuResult(100);
    EXPECT_EQ(editor.getBounds(), juce::Rectangle<int>(30, 40, 800, 500));
}

// The panel stands alone here, with no editor above it to resize, so even a valid size id leaves
// the processor's scale at zero.
TEST_F(EditorWindow, SettingsMenuResultWithoutAnEditorDoesNothing)
{
    bui::Content content(processor);
    content.handleSettingsMenuResult(170);
    EXPECT_EQ(processor.uiScale, 0.0f);
}

// The editor fills only what the scaled panel does not cover opaquely: the window must look the same whatever
// lay under the panel before, at the menu's sizes and at sizes a corner drag gives, where the panel ends
// within a pixel.
TEST_F(EditorWindow, ThePanelCoversAllThatTheFillLeavesOut)
{
    BomboEditor editor(processor);
    // At 1503 x 939 the scale is 0.939 and the panel ends at 1502.4, so its last pixel column is
    // only partly covered. That column has to come from the editor's fill.
    for (const auto [width, height] : {std::pair{800, 500}, std::pair{1280, 800}, std::pair{1840, 1150},
                                       std::pair{1001, 626}, std::pair{1503, 939}, std::pair{1111, 694}})
    {
        editor.setSize(width, height);
        // The images and the pixel loops use the requested size, so a size changed by the editor
        // would make the comparison meaningless.
        ASSERT_EQ(editor.getWidth(), width);
        const auto paintOver = [&](juce::Colour under)
        {
            // The image starts uncleared, which is fine because the next fill sets all its pixels.
            // Any of that colour still showing after the paint counts as a difference.
            juce::Image image(juce::Image::RGB, width, height, false);
            juce::Graphics g(image);
            g.fillAll(under);
            editor.paintEntireComponent(g, false);
            return image;
        };
        const auto filled = paintOver(juce::Colour(0xFF0B0809)); // also makes the cached images for this size
        const auto other = paintOver(juce::Colours::magenta);
        int differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                differing += other.getPixelAt(x, y) != filled.getPixelAt(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << width << " x " << height;
    }
}
} // namespace
