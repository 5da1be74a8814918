/*
 * Feeds generated audio files to the panel's key detection and checks what it leaves in the
 * processor: the nota parameter, the status text and the undo stack. Files arrive either directly
 * through applyDetectedKey or as a drop through filesDropped, and the chords are synthesised so
 * that the right key is known beforehand.
 */
#include "EditorTestSupport.h"
#include "editor/Content.h"
#include "extras/TestAudioFiles.h"
#include "processor/BomboProcessor.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Writes two seconds of stereo with one sine per MIDI note, the same in both channels. Note 69 is
// 440 Hz, so 57 gives 220 Hz. The factor 0.2 keeps a three-note chord within 0.6 of full scale.
juce::File writeChord(const juce::String& name, std::initializer_list<int> notes)
{
    // Created on the first call and shared by later ones, so each chord needs its own file name.
    static const auto folder = bombo_test::makeScratchFolder("key-panel");
    return extras_test::writeAudioFile(folder.getChildFile(name), 44100.0, 2, 44100 * 2,
                                       [notes](int, int frame)
                                       {
                                           double x = 0.0;
                                           for (int note : notes)
                                               x += std::sin(juce::MathConstants<double>::twoPi * 440.0 *
                                                             std::pow(2.0, (note - 69) / 12.0) * frame /
                                                             44100.0);
                                           return (float)(0.2 * x);
                                       });
}

TEST(KeyDetectionPanel, ADetectedKeyTunesTheKickAndAFailureOnlyChangesTheStatus)
{
    BomboProcessor processor;
    bui::Content content(processor);
    auto nota = [&] { return processor.parameters.getRawParameterValue("nota")->load(); };

    auto undoBefore = processor.undoStack.size();
    content.applyDetectedKey(writeChord("a-minor.wav", {57, 60, 64}));
    EXPECT_EQ(processor.keyStatusText, "tonalidad A menor");
    // The kick takes the root in a low octave: A becomes 55 Hz, and D#, six semitones higher,
    // 77.78 Hz.
    EXPECT_NEAR(nota(), 55.0f, 0.01f);
    EXPECT_EQ(processor.undoStack.size(), undoBefore + 1);

    content.applyDetectedKey(writeChord("d-sharp-major.wav", {63, 67, 70}));
    EXPECT_EQ(processor.keyStatusText, "tonalidad D# mayor");
    EXPECT_NEAR(nota(), 77.78f, 0.01f);

    // Taken again after the successful detections, so that only a step added by a failed file
    // would show.
    undoBefore = processor.undoStack.size();
    const auto folder = bombo_test::makeScratchFolder("key-panel-bad");
    const auto text = folder.getChildFile("beat.mp3");
    text.replaceWithText("not audio at all");
    // One-bit dither, 90 dB below full scale: no music in it.
    juce::Random random(3);
    const auto dither = extras_test::writeAudioFile(
        folder.getChildFile("dither.wav"), 44100.0, 2, 3 * 44100,
        [&](int, int) { return (float)(random.nextInt(3) - 1) / 32767.0f; }, 16);
    // The first file cannot be decoded, the second can but holds no key. Both must end in the same
    // status, with the note and undo stack untouched.
    for (const auto& bad : {text, dither})
    {
        // Cleared so that the text from the previous file cannot satisfy the check.
        processor.keyStatusText = {};
        content.applyDetectedKey(bad);
        EXPECT_EQ(processor.keyStatusText, "no se pudo leer") << bad.getFileName();
        EXPECT_NEAR(nota(), 77.78f, 0.01f) << bad.getFileName();
        EXPECT_EQ(processor.undoStack.size(), undoBefore) << bad.getFileName();
    }
}

TEST(KeyDetectionPanel, ATrackDroppedOutsideTheClickPanelsIsAnalysed)
{
    BomboProcessor processor;
    bui::Content content(processor);
    const auto track = writeChord("c-major.wav", {60, 64, 67});
    for (const auto& [x, y] : {std::pair{1300, 350}, std::pair{1480, 200}, std::pair{700, 300}})
    {
        // From the second drop on nota already stands at 65.41, so the fresh status text is what
        // proves that this drop was analysed.
        processor.keyStatusText = {};
        content.filesDropped({track.getFullPathName()}, x, y);
        EXPECT_EQ(processor.keyStatusText, "tonalidad C mayor") << x << "," << y;
        EXPECT_NEAR(processor.parameters.getRawParameterValue("nota")->load(), 65.41f, 0.01f);
        // An empty name shows that the track was not loaded as a click sample.
        EXPECT_EQ(processor.getUserClickName(0), "");
    }
}
} // namespace
