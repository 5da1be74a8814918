#include "processor/KeyDetection.h"
#include "extras/TestAudioFiles.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using extras_test::writeAudioFile;

// Equal temperament around note 69 at 440 Hz: twelve notes make a factor of two, so note 57 gives
// 220 Hz.
double midiHz(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A chord of equal sines, optionally a different chord on the right channel.
juce::File writeChord(const juce::String& name, std::vector<int> notes, double seconds, double rate = 44100.0,
                      int channels = 1)
{
    // Static, so the folder is made once, on the first call, and later chords are written beside
    // each other under their own names.
    static const auto folder = bombo_test::makeScratchFolder("key-detection");
    const int frames = (int)(seconds * rate);
    return writeAudioFile(folder.getChildFile(name), rate, channels, frames,
                          [&](int, int frame)
                          {
                              double x = 0.0;
                              for (int note : notes)
                                  x += std::sin(juce::MathConstants<double>::twoPi * midiHz(note) * frame /
                                                rate);
                              // With a gain of 0.25 even the four notes of the G major chord stay
                              // within -1 to 1. The channel is ignored, so both sides of a stereo
                              // file carry the same chord.
                              return (float)(0.25 * x);
                          });
}

juce::File writeSineFrames(const juce::String& name, int frames)
{
    static const auto folder = bombo_test::makeScratchFolder("key-frames");
    return writeAudioFile(folder.getChildFile(name), 44100.0, 1, frames,
                          [](int, int frame) { return extras_test::sine(frame, 44100.0, 440.0); });
}

double sum(const PitchClassProfile& p)
{
    double total = 0.0;
    for (double v : p)
        total += v;
    return total;
}

// A steady A gives every frame the same loudest pitch class, so its entry counts the frames.
TEST(KeyDetection, FramesStartEveryHopWhileAFullFrameAndOneSampleMoreRemain)
{
    // A frame is 8192 samples and the hop 4096. A frame starting at s counts while s + 8192 <
    // samples: 12288 samples allow only the start 0, 12289 also 4096, and 16385 also 8192.
    const struct
    {
        int samples;
        int frames;
    } cases[] = {{8192, 0}, {8193, 1}, {12288, 1}, {12289, 2}, {16385, 3}};
    for (const auto& c : cases)
    {
        PitchClassProfile profile{};
        // No frame is not a failure at this stage: 8192 samples return true with an all-zero
        // profile, and detectKey turns that into a false result.
        ASSERT_TRUE(
            accumulatePitchClasses(writeSineFrames(juce::String(c.samples) + ".wav", c.samples), profile));
        // Index 9 is A, and each frame adds 1 to it.
        EXPECT_NEAR(profile[9], c.frames, 1.0e-9) << c.samples;
        if (c.frames == 0)
            EXPECT_EQ(sum(profile), 0.0);
    }

    int key = -1;
    bool minor = true;
    EXPECT_FALSE(
        detectKey(writeSineFrames("8192.wav", 8192), key, minor)); // the analysis ran but found nothing
    EXPECT_TRUE(detectKey(writeSineFrames("8193.wav", 8193), key, minor));
    EXPECT_EQ(key, 9);
}

TEST(KeyDetection, ShortFilesAreRefusedWithTheOutputsUntouched)
{
    PitchClassProfile profile{};
    // One sample less than a frame is refused outright, unlike 8192 samples, which are accepted
    // but yield no frame.
    EXPECT_FALSE(accumulatePitchClasses(writeSineFrames("8191.wav", 8191), profile));
    int key = 5;
    bool minor = true;
    EXPECT_FALSE(detectKey(writeSineFrames("8191.wav", 8191), key, minor));
    EXPECT_EQ(key, 5);
    EXPECT_TRUE(minor);
}

TEST(KeyDetection, ChordsGiveTheirKeys)
{
    // Keys are note numbers modulo 12: 55, 59, 62 and 67 give 7, 11, 2 and 7, which is G major
    // with its root doubled.
    const struct
    {
        const char* name;
        std::vector<int> notes;
        int channels;
        int key;
        bool minor;
    } cases[] = {
        {"c-major.wav", {60, 64, 67}, 1, 0, false},      // C E G
        {"a-minor.wav", {57, 60, 64}, 2, 9, true},       // A C E, stereo
        {"d-minor.flac", {62, 65, 69}, 1, 2, true},      // D F A
        {"g-major.aiff", {55, 59, 62, 67}, 2, 7, false}, // G B D G
    };
    for (const auto& c : cases)
    {
        int key = -1;
        bool minor = !c.minor;
        ASSERT_TRUE(detectKey(writeChord(c.name, c.notes, 3.0, 44100.0, c.channels), key, minor)) << c.name;
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_EQ(minor, c.minor) << c.name;
    }
}

TEST(KeyDetection, OnlyTheFirst90SecondsCount)
{
    // 90 s of A minor, then 30 s of loud F# major: the tail must not change the key.
    const double rate = 8000.0;
    // At 8 kHz the 120 s take 960000 frames and the tail starts at frame 720000. The rate is still
    // ample for the highest note, 73 at about 554 Hz.
    const int frames = (int)(120 * rate);
    static const auto folder = bombo_test::makeScratchFolder("key-long");
    const auto file = writeAudioFile(
        folder.getChildFile("long.wav"), rate, 1, frames,
        [&](int, int frame)
        {
            const bool tail = frame >= (int)(90 * rate);
            const std::vector<int> notes = tail ? std::vector<int>{66, 70, 73} : std::vector<int>{57, 60, 64};
            double x = 0.0;
            for (int note : notes)
                x += std::sin(juce::MathConstants<double>::twoPi * midiHz(note) * frame / rate);
            // The tail sines are three times as strong as the others, and three of them still
            // reach no more than 0.9, so nothing clips.
            return (float)((tail ? 0.3 : 0.1) * x);
        });
    int key = -1;
    bool minor = false;
    ASSERT_TRUE(detectKey(file, key, minor));
    EXPECT_EQ(key, 9);
    EXPECT_TRUE(minor);
}

TEST(KeyDetection, SilenceAndUnreadableFilesFindNothing)
{
    const auto folder = bombo_test::makeScratchFolder("key-bad");
    const auto silence =
        writeAudioFile(folder.getChildFile("silence.wav"), 44100.0, 2, 44100, [](int, int) { return 0.0f; });
    const auto text = folder.getChildFile("notes.wav");
    text.replaceWithText("this is not audio");
    const auto empty = folder.getChildFile("empty.wav");
    empty.create();
    // Headers that claim billions of frames, or a rate no audio has, over a few bytes of data.
    const auto hugeLength =
        extras_test::writeRawWav(folder.getChildFile("huge.wav"), 44100, 2, 0xFFFFFFF0u, 4096);
    const auto absurdRate =
        extras_test::writeRawWav(folder.getChildFile("rate.wav"), 0xFFFFFFF0u, 2, 40000, 40000);
    const auto garbage = extras_test::writeRandomBytes(folder.getChildFile("noise.flac"), 20000, 7);

    // The list ends with a path that was not created and with the folder itself, so opening can
    // fail as well as reading.
    for (const auto& file :
         {silence, text, empty, hugeLength, absurdRate, garbage, folder.getChildFile("missing.wav"), folder})
    {
        int key = 3;
        bool minor = true;
        EXPECT_FALSE(detectKey(file, key, minor)) << file.getFileName();
    }
}

// Each frame counts alike however quiet it is, so noise far below any music gave a key: 3 s of one-bit
// dither (peak -90 dBFS) came out as E major and retuned the kick. Frames below -70 dBFS RMS add
// nothing; the quietest real music lies well above.
TEST(KeyDetection, NearSilenceFindsNothingWhileQuietMusicGivesItsKey)
{
    const auto folder = bombo_test::makeScratchFolder("key-quiet");
    juce::Random random(3);
    const auto dither = writeAudioFile(
        folder.getChildFile("dither.wav"), 44100.0, 2, 3 * 44100,
        [&](int, int) { return (float)(random.nextInt(3) - 1) / 32767.0f; }, 16);
    int key = -1;
    bool minor = false;
    EXPECT_FALSE(detectKey(dither, key, minor));

    // A minor at an RMS level of `db` dBFS (three equal sines of amplitude a have an RMS of a * 1.22).
    const struct
    {
        double db;
        bool found;
    } levels[] = {{-20.0, true}, {-60.0, true}, {-68.0, true}, {-72.0, false}, {-90.0, false}};
    for (const auto& level : levels)
    {
        const double amplitude = std::pow(10.0, level.db / 20.0) / std::sqrt(1.5);
        const auto file = writeAudioFile(
            folder.getChildFile("a-minor" + juce::String(level.db) + ".wav"), 44100.0, 1, 3 * 44100,
            [&](int, int frame)
            {
                double x = 0.0;
                for (int note : {57, 60, 64})
                    x += std::sin(juce::MathConstants<double>::twoPi * midiHz(note) * frame / 44100.0);
                return (float)(amplitude * x);
            });
        key = -1;
        minor = false;
        EXPECT_EQ(detectKey(file, key, minor), level.found) << level.db;
        if (level.found)
        {
            EXPECT_EQ(key, 9) << level.db;
            EXPECT_TRUE(minor) << level.db;
        }
    }
}

TEST(KeyDetection, KeySearchScoresAsTheProfilesSay)
{
    // Builds a profile with weight 1 in the given classes and 0 in the others, so that the search
    // runs without any audio.
    auto only = [](std::initializer_list<int> classes)
    {
        PitchClassProfile p{};
        for (int c : classes)
            p[(size_t)c] = 1.0;
        return p;
    };
    // A lone A scores best as A major, not A minor. The scores are rounded, which the tolerance of
    // 5.0e-4 allows for: 0.834 covers 0.8335 to 0.8345.
    const struct
    {
        PitchClassProfile profile;
        int key;
        bool minor;
        double score;
    } cases[] = {
        {only({9}), 9, false, 0.6845},
        {only({0, 4, 7}), 0, false, 0.834},
        {only({9, 0, 4}), 9, true, 0.889},
    };
    for (const auto& c : cases)
    {
        const auto found = searchKey(c.profile);
        EXPECT_EQ(found.key, c.key);
        EXPECT_EQ(found.minor, c.minor);
        EXPECT_NEAR(found.score, c.score, 5.0e-4);
    }

    // No usable frame: every score is 0, which is C major but not a key found.
    const auto flat = searchKey(PitchClassProfile{});
    EXPECT_EQ(flat.key, 0);
    EXPECT_FALSE(flat.minor);
    EXPECT_EQ(flat.score, 0.0);
}

TEST(KeyDetection, EveryKeyTunesTheKickBetween40And78Hz)
{
    // C to D# take notes 36 to 39, and E to B lie in the octave below: E at note 40 would be 82.4
    // Hz, above the limit, so it drops to 28 at 41.2 Hz. Each entry modulo 12 is its key.
    const int expectedMidi[12] = {36, 37, 38, 39, 28, 29, 30, 31, 32, 33, 34, 35};
    for (int key = 0; key < 12; ++key)
    {
        const int midi = kickNoteForKey(key);
        EXPECT_EQ(midi, expectedMidi[key]) << key;
        EXPECT_GE(midiHz(midi), 40.0);
        EXPECT_LT(midiHz(midi), 78.0);
    }
    EXPECT_NEAR(midiHz(kickNoteForKey(3)), 77.78, 0.01);
    EXPECT_NEAR(midiHz(kickNoteForKey(4)), 41.20, 0.01);
    EXPECT_EQ(describeKey(9, true), "tonalidad A menor");
    // Black keys are spelled as sharps, so key 10 reads A# and not Bb.
    EXPECT_EQ(describeKey(10, false), "tonalidad A# mayor");
}
} // namespace
