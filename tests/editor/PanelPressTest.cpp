/*
 * Presses, drags and releases on the plugin panel by calling Content's mouse handlers directly
 * with made-up events, then checks the notes, parameter gestures, undo steps, repaints, exported
 * files and loaded samples that result. The PanelPress fixture owns a processor and a panel on it,
 * and its NoteLog records what reaches the keyboard state; the other fixtures build on it.
 * Positions are panel coordinates, so the numbers in the tests depend on the panel's layout. The
 * PanelClosedMidPress tests build their own objects, because they destroy the panel while
 * something is held and then look at what is left.
 */
#include "EditorTestSupport.h"
#include "PanelTestSupport.h"
#include "editor/BomboEditor.h"
#include "editor/Content.h"
#include "extras/TestAudioFiles.h"
#include "processor/BomboProcessor.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using editor_test::GestureCounter;
using editor_test::mouseEvent;

namespace
{
// Every note that reaches the processor's keyboard state, as +note for note-on and -note for note-off.
struct NoteLog : juce::MidiKeyboardState::Listener
{
    // Registered for the whole life of the log, so the keyboard state must outlive it.
    explicit NoteLog(juce::MidiKeyboardState& s) : state(s) { state.addListener(this); }
    ~NoteLog() override { state.removeListener(this); }
    void handleNoteOn(juce::MidiKeyboardState*, int channel, int note, float velocity) override
    {
        // Checking inside the callback holds every note of every PanelPress test to channel 1 and
        // velocity 0.9, not just those of a test about notes.
        EXPECT_EQ(channel, 1);
        EXPECT_FLOAT_EQ(velocity, 0.9f);
        // The sign tells on from off, which works for any note but 0; the lowest key pressed here
        // is 24.
        events.push_back(note);
    }
    void handleNoteOff(juce::MidiKeyboardState*, int channel, int note, float) override
    {
        EXPECT_EQ(channel, 1);
        events.push_back(-note);
    }

    juce::MidiKeyboardState& state;
    std::vector<int> events;
};

// A point on the white key of the given index, below the black keys.
juce::Point<float> whiteKey(int index)
{
    // 28 white keys share 1160 px from x 210, about 41.4 px each, and the added half aims at the
    // middle of a key. Index 0 gives x 230.7 and index 7, one octave up, gives x 520.7.
    return {210.0f + (index + 0.5f) * 1160.0f / 28.0f, 950.0f};
}

// Members are destroyed in reverse order: the log unregisters first, then the panel goes, and the
// processor both of them refer to goes last. Keep the processor declared first.
class PanelPress : public testing::Test
{
protected:
    void press(juce::Point<float> p) { content.mouseDown(mouseEvent(content, p, {}, p)); }
    // The first argument is where the press began, not where the previous drag ended, so a chain
    // of drags passes the same start each time.
    void drag(juce::Point<float> from, juce::Point<float> to)
    {
        content.mouseDrag(mouseEvent(content, to, juce::ModifierKeys::leftButtonModifier, from));
    }
    void release(juce::Point<float> p) { content.mouseUp(mouseEvent(content, p, {}, p)); }

    BomboProcessor processor;
    bui::Content content{processor};
    NoteLog notes{processor.keyboardState};
};

TEST_F(PanelPress, AKeyGlidesAcrossTheKeyboardAndStopsOnRelease)
{
    // White keys 0 to 3 are C, D, E and F, which is why the notes go 24, 26, 28, 29: two
    // semitones, two, then one.
    const auto start = whiteKey(0); // C1
    press(start);
    EXPECT_EQ(content.heldNote, 24);
    drag(start, whiteKey(1));                               // D1
    drag(start, whiteKey(1) + juce::Point<float>(3, 0));    // the same key: nothing new
    drag(start, whiteKey(2));                               // E1
    // The x is still the middle of E1 and just the height leaves the keyboard, so this shows that
    // leaving the keys neither stops the note nor starts another.
    drag(start, {210.0f + 2.5f * 1160.0f / 28.0f, 700.0f}); // off the keys: E1 keeps sounding
    EXPECT_TRUE(processor.keyboardState.isNoteOn(1, 28));
    drag(start, whiteKey(3)); // F1
    release(whiteKey(3));
    // Each old note ends before the next begins, so the glide is never two notes at once. The
    // repeated D1 and the trip off the keys add no entries.
    EXPECT_EQ(notes.events, (std::vector<int>{24, -24, 26, -26, 28, -28, 29, -29}));
    EXPECT_EQ(content.heldNote, -1);
}

TEST_F(PanelPress, AuditionHoldsTheTuningNoteWhileProbarIsPressed)
{
    press({1272, 646}); // the corner belongs to the button
    EXPECT_TRUE(content.auditioning);
    // MIDI note 69 is 440 Hz, and 36 semitones below it is three octaves down: 440 / 8 = 55 Hz,
    // note 33.
    EXPECT_TRUE(processor.keyboardState.isNoteOn(1, 33)); // A1, the default 55 Hz
    release({1272, 646});
    EXPECT_FALSE(content.auditioning);
    EXPECT_EQ(notes.events, (std::vector<int>{33, -33}));

    // The button spans x 1272 up to but not including 1412. The count of two events left from the
    // first press must not grow.
    press({1412, 646}); // just right of the button
    EXPECT_FALSE(content.auditioning);
    EXPECT_TRUE(notes.events.size() == 2u);
}

// A press and its release repaint what they change on screen: PROBAR nothing (the key it lights is the
// timer's), a key the keyboard, a button the whole panel.
TEST_F(PanelPress, APressRepaintsOnlyWhatItChanges)
{
    // Hit zones are registered while painting, so without this the SNAP press would find no zone
    // to call.
    editor_test::paintPanel(content);
    // The recorded areas are compared exactly, so this must match the panel's own rounding and its
    // 4 px margin around the keyboard.
    const auto keyboard = content.keyboardArea.toNearestInt().expanded(4);
    // The keyboard is listed twice because the press lights the key and the release darkens it,
    // one repaint each. Whole-panel repaints are recorded in a flag and not as an area, hence the
    // empty list for SNAP.
    const struct
    {
        const char* name;
        juce::Point<float> at;
        std::vector<juce::Rectangle<int>> areas;
        bool whole;
    } cases[] = {
        {"PROBAR", {1342, 678}, {}, false},
        {"a key", whiteKey(7), {keyboard, keyboard}, false},
        {"SNAP", {980, 122}, {}, true},
    };
    for (const auto& c : cases)
    {
        // A new recorder for each case, so repaints of the case before are not counted.
        editor_test::RepaintRecorder repaints(content);
        press(c.at);
        release(c.at);
        EXPECT_EQ(repaints.areas, c.areas) << c.name;
        EXPECT_EQ(repaints.whole, c.whole) << c.name;
    }
}

// The dispatch order: keyboard, then PROBAR and the drag-out area, then sliders, curve handles, hit zones.
struct DispatchCase
{
    // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    juce::Point<float> press;
    const char* expected; // "key", "audition", "export", "slider", "zone"
};

class DispatchOrder : public PanelPress, public testing::WithParamInterface<DispatchCase>
{
};

TEST_P(DispatchOrder, TheFirstTargetInOrderTakesThePress)
{
    // A slider and a hit zone over everything: they only get what the earlier targets leave.
    int zoneCalls = 0;
    // Emptied so that the two oversized targets below are the only slider and hit zone that can
    // answer.
    content.sliderZones.clear();
    content.hitZones.clear();
    // Covers x 1000 to 1600 over the full height, so it lies over PROBAR, the export area and the
    // right end of the keyboard. The hit zone below covers the whole panel.
    content.sliderZones.push_back({{1000, 0, 600, 1000}, "ca_lvl"});
    content.addHitZone({0, 0, 1600, 1000}, [&](const juce::MouseEvent&) { ++zoneCalls; });

    press(GetParam().press);
    const std::string expected = GetParam().expected;
    // Every flag is compared with the expected target, so a target that reacts out of turn fails
    // the case just as a silent one does. The checks come before the release, which clears the
    // held state.
    EXPECT_EQ(content.heldNote >= 0, expected == "key");
    EXPECT_EQ(content.auditioning, expected == "audition");
    EXPECT_EQ(content.exportArmed, expected == "export");
    EXPECT_EQ(content.sliderDragParamId == "ca_lvl", expected == "slider");
    EXPECT_EQ(zoneCalls == 1, expected == "zone");
    release(GetParam().press);
}

// Several cases sit one pixel either side of an edge: x 1559 is still the export area and 1560 is
// not, y 645 is just above PROBAR's top at 646, and x 999 is just left of the slider that starts
// at 1000.
INSTANTIATE_TEST_SUITE_P(Cases, DispatchOrder,
                         testing::Values(DispatchCase{"key", {300, 900}, "key"},
                                         DispatchCase{"keyUnderSlider", {1360, 900}, "key"},
                                         DispatchCase{"probar", {1300, 700}, "audition"},
                                         DispatchCase{"exportArea", {1559, 817}, "export"},
                                         DispatchCase{"sliderBesideExport", {1560, 817}, "slider"},
                                         DispatchCase{"sliderAboveProbar", {1300, 645}, "slider"},
                                         DispatchCase{"zoneLeftOfTheSlider", {999, 300}, "zone"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelPress, ASliderJumpsToThePressFollowsTheDragAndEndsItsGestureOnRelease)
{
    auto& parameter = *processor.parameters.getParameter("ca_lvl");
    GestureCounter gestures(parameter);
    // The history may already hold steps, so the test counts from here and not from zero.
    const size_t undoBefore = processor.undoStack.size();
    content.sliderZones.clear();
    content.sliderZones.push_back({{1338, 293.5f, 70, 17}, "ca_lvl"});

    // The press lands 17.5 px into a 70 px wide zone: 17.5 / 70 = 0.25 of the normalised range.
    press({1338 + 17.5f, 300});
    EXPECT_EQ(processor.undoStack.size(), undoBefore + 1);
    EXPECT_EQ(gestures.begun, 1);
    EXPECT_NEAR(parameter.getValue(), 0.25f, 1e-6f);
    // Both drags go past an end of the zone, 138 px to the left and then 92 px to the right, so
    // the value must clamp to exactly 0 and 1.
    drag({1355.5f, 300}, {1200, 300});
    EXPECT_EQ(parameter.getValue(), 0.0f);
    drag({1355.5f, 300}, {1500, 300});
    EXPECT_EQ(parameter.getValue(), 1.0f);
    EXPECT_EQ(gestures.ended, 0);
    release({1500, 300});
    EXPECT_EQ(gestures.ended, 1);
    // Still one step: the snapshot belongs to the press, and undo takes back the whole drag at
    // once.
    EXPECT_EQ(processor.undoStack.size(), undoBefore + 1);
    EXPECT_TRUE(content.sliderDragParamId.isEmpty());
}

TEST_F(PanelPress, APressOfAnotherKindFirstLetsGoOfAHeldOne)
{
    press(whiteKey(1)); // D1
    press({1300, 700}); // PROBAR, with no release in between
    EXPECT_FALSE(processor.keyboardState.isNoteOn(1, 26));
    EXPECT_EQ(content.heldNote, -1);
    EXPECT_TRUE(content.auditioning);
    release({1300, 700});
    // Looks at all 128 notes on all 16 channels (0xFFFF has one bit per channel), so a note left
    // on anywhere is caught, not just the two played here.
    for (int note = 0; note < 128; ++note)
        EXPECT_FALSE(processor.keyboardState.isNoteOnForChannels(0xFFFF, note)) << note;
}

// The editor goes away in the middle of a press: nothing may stay on.
TEST(PanelClosedMidPress, AKeyboardNoteStops)
{
    // Declared before the editor so that it is still alive to be asked about the note once the
    // editor is gone.
    BomboProcessor processor;
    auto editor = std::make_unique<BomboEditor>(processor);
    auto& content = *editor->getContent();
    // White key 5 is A1, note 33. The content reference belongs to the editor and dangles after
    // the reset, so it must not be used below that.
    content.mouseDown(mouseEvent(content, whiteKey(5)));
    ASSERT_TRUE(processor.keyboardState.isNoteOn(1, 33));
    editor.reset();
    EXPECT_FALSE(processor.keyboardState.isNoteOn(1, 33));
}

TEST(PanelClosedMidPress, TheAuditionStops)
{
    BomboProcessor processor;
    auto content = std::make_unique<bui::Content>(processor);
    content->mouseDown(mouseEvent(*content, {1300, 700}));
    ASSERT_TRUE(processor.keyboardState.isNoteOn(1, 33));
    // No mouseUp is ever sent, so destroying the panel is all that can end the audition.
    content.reset();
    EXPECT_FALSE(processor.keyboardState.isNoteOn(1, 33));
}

TEST(PanelClosedMidPress, TheSliderGestureEnds)
{
    BomboProcessor processor;
    // Created before the panel so that it is still listening when the panel's destructor ends the
    // gesture.
    GestureCounter gestures(*processor.parameters.getParameter("cb_start"));
    auto content = std::make_unique<bui::Content>(processor);
    content->sliderZones.push_back({{1338, 543.5f, 70, 17}, "cb_start"});
    content->mouseDown(mouseEvent(*content, {1350, 550}));
    ASSERT_EQ(gestures.begun, 1);
    content.reset();
    EXPECT_EQ(gestures.ended, 1);
}

TEST(PanelClosedMidPress, EveryHandleGestureEnds)
{
    BomboProcessor processor;
    GestureCounter time(*processor.parameters.getParameter("pt1"));
    GestureCounter frequency(*processor.parameters.getParameter("pf1"));
    auto content = std::make_unique<bui::Content>(processor);
    // Sets up the held handle directly in place of a press on the curve. A handle moves two
    // parameters, here pt1 and pf1, and each must see its gesture end exactly once.
    content->dragHandle = 1;
    content->beginHandleGestures({"pt1", "pf1"});
    content.reset();
    EXPECT_EQ(time.ended, 1);
    EXPECT_EQ(frequency.ended, 1);
}

// The drag-out export: a press arms it, a move of more than 8 px writes the kick and offers it once.
class DragOutExport : public PanelPress
{
protected:
    // The export writes below the temporary folder, so TMPDIR is pointed at a scratch folder. The
    // environment belongs to the whole process, which is why TearDown puts the old value back for
    // the tests that follow.
    void SetUp() override
    {
        if (const char* old = std::getenv("TMPDIR"))
            savedTemp = old;
        exportRoot = bombo_test::makeScratchFolder("drag-out");
        setenv("TMPDIR", exportRoot.getFullPathName().toRawUTF8(), 1);
        // Takes the place of the real file drag and notes the path, so the tests can count the
        // offers.
        content.startFileDrag = [this](const juce::File& file) { offered.add(file.getFullPathName()); };
    }
    void TearDown() override { setenv("TMPDIR", savedTemp.c_str(), 1); }

    std::string savedTemp;
    juce::File exportRoot;
    juce::StringArray offered;
};

TEST_F(DragOutExport, StartsAfterMoreThanEightPixelsAndOnlyOncePerPress)
{
    const juce::Point<float> start(1400, 770);
    press(start);
    // Exactly 8 px must not start the export. The release ends this press, so the next one is
    // judged by its own distance.
    drag(start, start + juce::Point<float>(8, 0));
    release(start + juce::Point<float>(8, 0));
    EXPECT_TRUE(offered.isEmpty());

    press(start);
    drag(start, start + juce::Point<float>(9, 0));
    // The 9 px move has already offered the file; moving on to 40 px under the same press must not
    // offer it again.
    drag(start, start + juce::Point<float>(40, 0));
    release(start + juce::Point<float>(40, 0));
    ASSERT_EQ(offered.size(), 1);
    const juce::File file(offered[0]);
    EXPECT_TRUE(file.existsAsFile());
    EXPECT_EQ(file.getParentDirectory().getFileName(), "BOMBO");
    EXPECT_TRUE(file.getFileName().endsWith(".wav"));
}

TEST_F(DragOutExport, AFailedExportOffersNothing)
{
    // Points at a subfolder that this test does not create, which makes the export fail.
    setenv("TMPDIR", exportRoot.getChildFile("missing").getFullPathName().toRawUTF8(), 1);
    const juce::Point<float> start(1400, 770);
    press(start);
    drag(start, start + juce::Point<float>(20, 0));
    EXPECT_TRUE(offered.isEmpty());
    // Checked before the release: the failed attempt itself disarms the export while the button is
    // still down.
    EXPECT_FALSE(content.exportArmed);
    release(start);
}

class FileDrop : public PanelPress
{
protected:
    // Produces a real sound file, which the tests that expect a sample path to be set need; for
    // the refused drops a made-up path is enough.
    juce::File writeWav(const juce::String& name)
    {
        return extras_test::writeAudioFile(folder.getChildFile(name), 44100.0, 1, 2000,
                                           [](int, int i) { return extras_test::sine(i, 44100.0, 2000.0); });
    }

    juce::File folder = bombo_test::makeScratchFolder("drops");
};

// The panel takes every file drag (JUCE 7 would otherwise lose the next drop after a refused one), and a
// drop without an audio file changes nothing, wherever it lands.
TEST_F(FileDrop, OnlyAudioFilesAreTaken)
{
    EXPECT_TRUE(content.isInterestedInFileDrag({"/a/kick.WAV"}));
    EXPECT_TRUE(content.isInterestedInFileDrag({"/a/notes.txt", "/a/loop.aiff"}));

    const auto text = folder.getChildFile("notes.txt");
    ASSERT_TRUE(text.replaceWithText("not audio"));
    // Near misses: a text file, an audio extension hidden before the last one, a file named wav
    // with no extension, and an ogg, which is not among the accepted types.
    const juce::StringArray refused[] = {
        {text.getFullPathName()}, {"/a/kick.wav.txt"}, {"/a/wav"}, {"/a/track.ogg", text.getFullPathName()}};
    // A recognisable text, so that a refused drop that touched the key status would show.
    processor.keyStatusText = "tonalidad A menor";
    const float nota = processor.parameters.getRawParameterValue("nota")->load();
    const auto undoBefore = processor.undoStack.size();
    for (const auto& files : refused)
    {
        EXPECT_TRUE(content.isInterestedInFileDrag(files)) << files[0];
        // One point on each click panel and one away from both.
        for (auto p : {juce::Point<int>(1300, 200), juce::Point<int>(1300, 400), juce::Point<int>(700, 300)})
        {
            // A loaded sample sets this to -1, as the next test shows, so a surviving 1.0 means
            // that the drop left the preview alone.
            content.lastPreviewHash = 1.0;
            content.filesDropped(files, p.x, p.y);
            EXPECT_EQ(content.lastPreviewHash, 1.0) << files[0];
        }
    }
    EXPECT_TRUE(processor.samplePaths[0].isEmpty());
    EXPECT_TRUE(processor.samplePaths[1].isEmpty());
    EXPECT_EQ(processor.keyStatusText, "tonalidad A menor");
    EXPECT_EQ(processor.parameters.getRawParameterValue("nota")->load(), nota);
    EXPECT_EQ(processor.undoStack.size(), undoBefore);
}

TEST_F(FileDrop, AClickPanelTakesTheFirstAudioFileOfTheDrop)
{
    const auto kick = writeWav("tok.wav");
    const auto text = folder.getChildFile("notes.txt");
    ASSERT_TRUE(text.replaceWithText("not audio"));

    // The text file comes first in the list and must be skipped, not taken as a reason to refuse
    // the whole drop.
    content.filesDropped({text.getFullPathName(), kick.getFullPathName()}, 1300, 200);
    EXPECT_EQ(processor.samplePaths[0], kick.getFullPathName());
    EXPECT_EQ(content.lastPreviewHash, -1.0);

    content.filesDropped({kick.getFullPathName()}, 1300, 400);
    EXPECT_EQ(processor.samplePaths[1], kick.getFullPathName());
}

TEST_F(FileDrop, BetweenAndBesideTheClickPanelsNoSampleIsLoaded)
{
    const auto kick = writeWav("snap.wav");
    // The points lie in the gap between the two panels, to their right, and to their left.
    for (auto p : {juce::Point<int>(1300, 350), juce::Point<int>(1480, 200), juce::Point<int>(1271, 200)})
        content.filesDropped({kick.getFullPathName()}, p.x, p.y);
    EXPECT_TRUE(processor.samplePaths[0].isEmpty());
    EXPECT_TRUE(processor.samplePaths[1].isEmpty());
}
} // namespace
