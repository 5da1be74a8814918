/*
 * Calls the panel's helper functions directly, without building a panel: finding keys under a
 * point, bar heights and readouts of the meters, notes and frequencies, the note menu, the target
 * of a file drop and the position of a window. Inputs are mostly taken at the edges of a range or
 * just beside them, and the results are compared with fixed pixels, notes or texts. The tests
 * share only the keyboard layout and the key width, both constant, so they can run in any order.
 */
#include "editor/FileDrop.h"
#include "editor/KeyboardLayout.h"
#include "editor/MeterScales.h"
#include "editor/NoteMenu.h"
#include "editor/PanelLayout.h"
#include "editor/WindowPlacement.h"
#include "engine/NoteNumbers.h"
#include "processor/ValueTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
const auto& keyboard = bui::layout::keyboardKeys;
// The width of one white key: 28 of them share 1160 px, about 41.43 px each, from x = 210 to x =
// 1370.
const float kw = 1160.0f / 28.0f;

struct KeyCase
{
    float x, y;
    int note;
};

class KeyboardHitTest : public testing::TestWithParam<KeyCase>
{
};

// The keyboard includes its left and top edges but not its right and bottom ones: x = 210 with y =
// 866 is C1, while x = 1370 or y = 964 gives -1, the answer for no key.
TEST_P(KeyboardHitTest, FindsTheKeyUnderThePoint)
{
    EXPECT_EQ(bui::keys::noteAt(keyboard, {GetParam().x, GetParam().y}), GetParam().note)
        << GetParam().x << ", " << GetParam().y;
}

// The black key after C1 spans 210 + 0.7 kw .. 210 + 1.3 kw over the top 60 % (y < 924.8).
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardHitTest,
    testing::Values(KeyCase{210.0f + kw, 870.0f, 25},                // top of the C1 / D1 boundary: C#1
                    KeyCase{210.0f + kw, 940.0f, 26},                // the same x lower down: D1
                    KeyCase{210.0f + 1.29f * kw, 900.0f, 25},        // near the black key's right edge
                    KeyCase{210.0f + 0.7f * kw - 0.01f, 900.0f, 24}, // just left of it: C1
                    KeyCase{210.0f + 3.0f * kw, 880.0f, 29},         // E1 / F1: no black key, F1
                    KeyCase{210.0f + 7.0f * kw, 880.0f, 36},         // B1 / C2: no black key
                    KeyCase{210.0f + 6.9f * kw, 880.0f, 35},         // B1
                    KeyCase{210.0f + 5.5f * kw, 950.0f, 33},         // A1, the sixth white key
                    KeyCase{209.9f, 900.0f, -1},                     // left of the keys
                    KeyCase{300.0f, 964.0f, -1},                     // the bottom edge
                    KeyCase{300.0f, 865.9f, -1},                     // above the keys
                    KeyCase{210.0f, 866.0f, 24},                     // the top-left corner
                    KeyCase{1369.9f, 900.0f, 71},                    // B4, the last key
                    KeyCase{1370.0f, 900.0f, -1}));

TEST(KeyboardLayout, BothSideEdgesOfABlackKeyBelongToIt)
{
    // Index 3 is the fourth white key, F1 (29), so the black key after it is note 30. Its bottom
    // edge is not part of it: the bottom right corner, at 210 + 4.3 kw, falls through to white key
    // 4, which is G1.
    const auto key = bui::keys::blackKeyBounds(keyboard, 3); // F#1
    EXPECT_EQ(bui::keys::noteAt(keyboard, {key.getX(), 880.0f}), 30);
    EXPECT_EQ(bui::keys::noteAt(keyboard, {key.getRight(), 880.0f}), 30);
    EXPECT_EQ(bui::keys::noteAt(keyboard, {key.getRight(), key.getBottom()}), 31); // below it: G1
}

TEST(KeyboardLayout, TwentyEightWhiteAndTwentyBlackKeysFromC1ToB4)
{
    // Each black key is put in after the white key to its left, so the list must rise by one
    // semitone from 24 to 71; a wrong white note or a misplaced black key breaks the run.
    std::vector<int> notes;
    for (int i = 0; i < bui::keys::whiteKeyCount; ++i)
    {
        notes.push_back(bui::keys::whiteKeyNote(i));
        if (bui::keys::hasBlackKeyAfter(i))
            notes.push_back(bui::keys::whiteKeyNote(i) + 1);
    }
    ASSERT_EQ(notes.size(), 48u);
    for (size_t i = 0; i < notes.size(); ++i)
        EXPECT_EQ(notes[i], 24 + (int)i);
    EXPECT_EQ(bui::keys::blackKeyBounds(keyboard, 0),
              juce::Rectangle<float>(210.0f + 0.7f * kw, 866.0f, 0.6f * kw, 0.6f * 98.0f));
}

struct MeterCase
{
    float peak, height;
};

class OutputMeter : public testing::TestWithParam<MeterCase>
{
};

// The height is 340 * (dB + 48) / 48, held between 0 and 340. A peak of 0.5 is -6.02 dB and gives
// 340 * 41.98 / 48 = 297.4; 0.0398 is -28 dB and gives 141.7. Zero, negative and NaN peaks have no
// usable level and give an empty bar.
TEST_P(OutputMeter, RunsLinearlyInDecibelsFromMinus48ToZero)
{
    EXPECT_NEAR(bui::meters::outputMeterHeight(GetParam().peak), GetParam().height, 0.1f) << GetParam().peak;
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputMeter,
                         testing::Values(MeterCase{1.0f, 340.0f}, MeterCase{2.0f, 340.0f},
                                         MeterCase{0.5f, 297.4f}, MeterCase{0.00398f, 0.0f},
                                         MeterCase{0.00001f, 0.0f}, MeterCase{0.0f, 0.0f},
                                         MeterCase{-1.0f, 0.0f},
                                         MeterCase{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                         MeterCase{0.0398f, 141.7f}));

TEST(Meters, TheRightBarIsThreePercentShorter)
{
    EXPECT_NEAR(0.97f * bui::meters::outputMeterHeight(1.0f), 329.8f, 0.01f);
}

TEST(Meters, CompressorBarIsFullAtTwelveDecibels)
{
    // 142 px stand for 12 dB, so 6 dB fills half of them. Larger values stay at the full bar;
    // negative ones and NaN give an empty bar.
    EXPECT_FLOAT_EQ(bui::meters::compressorMeterHeight(6.0f), 71.0f);
    EXPECT_FLOAT_EQ(bui::meters::compressorMeterHeight(12.0f), 142.0f);
    EXPECT_FLOAT_EQ(bui::meters::compressorMeterHeight(30.0f), 142.0f);
    EXPECT_FLOAT_EQ(bui::meters::compressorMeterHeight(-2.0f), 0.0f);
    EXPECT_FLOAT_EQ(bui::meters::compressorMeterHeight(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(Meters, LimiterReadout)
{
    // The reading has one decimal, and the minus sign appears only when a digit other than zero is
    // left: 0.05 still reads "0.0", never "-0.0", while 0.06 reads "-0.1".
    EXPECT_EQ(bui::meters::limiterReadout(0.0f), "0.0");
    EXPECT_EQ(bui::meters::limiterReadout(0.05f), "0.0");
    EXPECT_EQ(bui::meters::limiterReadout(0.06f), "-0.1");
    EXPECT_EQ(bui::meters::limiterReadout(3.14f), "-3.1");
    EXPECT_EQ(bui::meters::limiterReadout(12.0f), "-12.0");
    EXPECT_EQ(bui::meters::limiterReadout(std::numeric_limits<float>::quiet_NaN()), "0.0");
}

TEST(NoteNumbers, OneRuleForEveryFrequency)
{
    // The nearest note is counted in semitones from 440 Hz = 69: 57 Hz comes to 33.62 and rounds
    // up to 34, 25 Hz to 19.35 and rounds down to 19.
    EXPECT_EQ(midiNoteFromFrequency(440.0), 69);
    EXPECT_EQ(midiNoteFromFrequency(55.0), 33);
    EXPECT_EQ(midiNoteFromFrequency(57.0), 34); // nearer A#1 (58.27) than A1 (55)
    EXPECT_EQ(midiNoteFromFrequency(25.0), 19);
    // Zero and NaN have no logarithm to round, so both must give the note of 1 Hz.
    EXPECT_EQ(midiNoteFromFrequency(0.0), midiNoteFromFrequency(1.0));
    EXPECT_EQ(midiNoteFromFrequency(std::nan("")), midiNoteFromFrequency(1.0));
    for (int note = 0; note < 128; ++note)
        EXPECT_EQ(midiNoteFromFrequency(frequencyFromMidiNote(note)), note);
    EXPECT_EQ(noteName(24), "C1");
    EXPECT_EQ(noteName(33), "A1");
    EXPECT_EQ(noteName(70), "A#4");
    EXPECT_EQ(noteNameFromFrequency(65.41), "C2");
}

TEST(NoteMenu, CoversC1ToB2AndTicksTheNearestNote)
{
    // An item's id is its note number plus 100, so C1 (24) has 124 and B2 (47) has 147. The labels
    // round to whole hertz: C1 is 32.70 Hz and shows 33.
    const auto items = bui::noteMenuItems(57.0f);
    ASSERT_EQ(items.size(), 24u);
    EXPECT_EQ(items.front().id, 124);
    EXPECT_EQ(items.front().text, juce::String::fromUTF8("C1  \xc2\xb7  33 Hz"));
    EXPECT_EQ(items[9].text, juce::String::fromUTF8("A1  \xc2\xb7  55 Hz"));
    EXPECT_EQ(items.back().id, 147);
    EXPECT_EQ(items.back().text, juce::String::fromUTF8("B2  \xc2\xb7  123 Hz"));
    int ticked = 0;
    for (const auto& item : items)
        ticked += item.ticked ? 1 : 0;
    EXPECT_EQ(ticked, 1);
    EXPECT_TRUE(items[10].ticked); // A#1

    // 25 Hz is note 19, below C1, and 200 Hz is note 55, above B2. Such a frequency ticks nothing
    // instead of the nearest end of the menu.
    for (float outside : {25.0f, 200.0f})
        for (const auto& item : bui::noteMenuItems(outside))
            EXPECT_FALSE(item.ticked) << outside;

    // The way back from a chosen id: 133 is note 33, A1, and 136 is note 36, C2, which lies 33
    // semitones below 440 Hz.
    EXPECT_FLOAT_EQ(bui::noteMenuFrequency(133), 55.0f);
    EXPECT_FLOAT_EQ(bui::noteMenuFrequency(136), (float)(440.0 * std::pow(2.0, -33.0 / 12.0)));
}

TEST(FileDropRouting, ClickPanelsAndEverythingElse)
{
    using bui::drop::Target;
    struct Case
    {
        float x, y;
        Target target;
    };
    // Both click panels include their left edge at 1272 and end before 1470. In height the upper
    // one takes 128 and 343 but not 350, the lower one 400 and 569 but not 570. The gap between
    // them and the rest of the window go to key detection.
    for (const auto& c : {Case{1300, 200, Target::clickA}, Case{1272, 128, Target::clickA},
                          Case{1469, 343, Target::clickA}, Case{1300, 400, Target::clickB},
                          Case{1300, 569, Target::clickB}, Case{1300, 350, Target::keyDetection},
                          Case{1470, 200, Target::keyDetection}, Case{1271, 200, Target::keyDetection},
                          Case{1300, 570, Target::keyDetection}, Case{400, 300, Target::keyDetection}})
        EXPECT_EQ(bui::drop::targetAt({c.x, c.y}), c.target) << c.x << ", " << c.y;

    // Extensions are compared without regard to case and the first match in the list wins, so
    // beat.Mp3 comes before kick.wav. Without a match the path is empty.
    EXPECT_EQ(bui::drop::firstAudioPath({"/a/readme.txt", "/a/beat.Mp3", "/a/kick.wav"}), "/a/beat.Mp3");
    EXPECT_EQ(bui::drop::firstAudioPath({"/a/readme.txt"}), "");
    EXPECT_EQ(bui::drop::firstAudioPath({}), "");
}

TEST(WindowPlacement, AGrownWindowMovesBackOnScreenAtItsSize)
{
    const juce::Rectangle<int> screen(0, 0, 1920, 1200);
    struct Case
    {
        juce::Rectangle<int> window, expected;
    };
    // A window is shifted just far enough to fit and is not resized: 1920 - 1848 = 72 and 1200 -
    // 1184 = 16. When it is larger than the area, its top-left corner is the one kept in view.
    for (const auto& c : {
             Case{{319, 186, 1288, 834}, {319, 186, 1288, 834}}, // fits: stays
             Case{{319, 186, 1848, 1184}, {72, 16, 1848, 1184}}, // 115 %: moved up and left
             Case{{-50, -20, 800, 500}, {0, 0, 800, 500}},       // partly off the top-left
             Case{{100, 100, 2000, 1300}, {0, 0, 2000, 1300}},   // larger than the screen: corner
         })
        EXPECT_EQ(bui::keepWithinArea(c.window, screen), c.expected);
    // An area need not start at 0: the window moves right to the area's left edge, 1920, and up to
    // 1024 - 100 = 924.
    EXPECT_EQ(bui::keepWithinArea({1900, 1190, 100, 100}, {1920, 0, 1280, 1024}),
              juce::Rectangle<int>(1920, 924, 100, 100));
}
} // namespace
