/*
 * Exercises user click samples from file to engine. Audio files are written into scratch folders
 * and loaded into one of two layers of a BomboProcessor, which keeps the decoded 48 kHz samples
 * and the paths in userSamples and samplePaths. A load or a clear also queues the samples in
 * pendingSamples and raises samplesPending, and the next processBlock that gets sampleLock moves
 * them into engine.userSamples. The decoding tests look at the first half of that path, the
 * hand-off tests at the second, including a held lock and a second thread that runs blocks all the
 * while.
 */
#include "TestAudioFiles.h"
#include "processor/BomboProcessor.h"
#include "processor/ClickSampleDecoder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace extras_test;

namespace
{
// Largest absolute value, so a waveform whose loudest point is negative counts too. An empty
// vector also gives 0, which is why the silence tests check the length first.
float peakOf(const std::vector<float>& samples)
{
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

// Runs one block on the calling thread without any notes. The tests use it to give the processor
// its chance to hand pending samples to the engine.
void runBlock(BomboProcessor& processor, int numSamples = 64)
{
    juce::AudioBuffer<float> buffer(2, numSamples);
    juce::MidiBuffer midi;
    processor.processBlock(buffer, midi);
}

struct GoodFile
{
    const char* name;
    double rate;
    int channels;
    int frames;
    // Frames after decoding at 48 kHz, with at most one second kept: min(frames, rate) * 48000 /
    // rate. For 22050 frames at 44100 Hz that is 24000.
    size_t expectedLength;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// GoodFile. Failure messages then show the file name instead of raw bytes.
void PrintTo(const GoodFile& file, std::ostream* out)
{
    *out << file.name;
}

class ClickFileDecoding : public testing::TestWithParam<GoodFile>
{
};
} // namespace

// Both channels carry the same sine in phase, so their mix peaks well below 1 and only
// normalisation can bring it up to 1. Layer 1 is checked as well, because a load into layer 0 must
// not spill over.
TEST_P(ClickFileDecoding, UsesTheFirstSecondResampledTo48kAndNormalised)
{
    const auto& c = GetParam();
    const auto folder = bombo_test::makeScratchFolder("good");
    // Left and right at different levels, so that the mix and the normalisation both show.
    const auto file =
        writeAudioFile(folder.getChildFile(c.name), c.rate, c.channels, c.frames,
                       [&](int channel, int i) { return (channel == 0 ? 0.5f : 0.25f) * sine(i, c.rate); });

    BomboProcessor processor;
    ASSERT_TRUE(processor.loadUserClick(0, file));
    EXPECT_EQ(processor.userSamples[0].size(), c.expectedLength);
    EXPECT_NEAR(peakOf(processor.userSamples[0]), 1.0f, 1.0e-6f);
    EXPECT_EQ(processor.samplePaths[0], file.getFullPathName());
    EXPECT_TRUE(processor.userSamples[1].empty());
}

// The three-second WAV and the two-second FLAC are cut to 48000 frames, while the 96 kHz file is
// half a second long and shrinks from 48000 to 24000. Sixteen frames is the shortest length
// accepted here; its counterpart with fifteen is among the refused files.
INSTANTIATE_TEST_SUITE_P(Files, ClickFileDecoding,
                         testing::Values(GoodFile{"three-seconds-stereo.wav", 44100.0, 2, 3 * 44100, 48000},
                                         GoodFile{"half-second-96k.wav", 96000.0, 1, 48000, 24000},
                                         GoodFile{"sixteen-frames.wav", 48000.0, 1, 16, 16},
                                         GoodFile{"stereo.aiff", 44100.0, 2, 22050, 24000},
                                         GoodFile{"mono.aif", 48000.0, 1, 4800, 4800},
                                         GoodFile{"stereo.flac", 48000.0, 2, 96000, 48000}),
                         [](const auto& info)
                         {
                             // Test names may not contain dashes or dots, so half-second-96k.wav
                             // becomes half_second_96k_wav. Two files whose names differ only in
                             // those characters would collide.
                             return juce::File::createLegalFileName(info.param.name)
                                 .replace("-", "_")
                                 .replace(".", "_")
                                 .toStdString();
                         });

// The expected waveform is the plain sine at full level. At 1000 Hz and 48 kHz a period has 48
// frames, so frame 12 falls exactly on the crest, and dividing by the peak gives back sine()
// itself whatever the gain of the mix.
TEST(ClickFile, MixesOnlyTheFirstTwoChannelsAndKeepsTheWaveform)
{
    const auto folder = bombo_test::makeScratchFolder("six");
    // Channels 2..5 are loud noise; left and right are a sine in opposite halves of the level.
    juce::Random noise(7);
    const auto file = writeAudioFile(folder.getChildFile("six.wav"), 48000.0, 6, 4800,
                                     [&](int channel, int i)
                                     {
                                         // Maps nextFloat's range of 0 to 1 onto -1 to 1. Noise
                                         // this loud would push the result far outside the
                                         // tolerance if even one of these channels got into the
                                         // mix.
                                         if (channel >= 2)
                                             return noise.nextFloat() * 2.0f - 1.0f;
                                         return (channel == 0 ? 0.3f : 0.1f) * sine(i, 48000.0, 1000.0);
                                     });

    std::vector<float> sample;
    ASSERT_TRUE(decodeClickSample(file, sample));
    ASSERT_EQ(sample.size(), 4800u);
    for (int i = 0; i < 4800; ++i)
        ASSERT_NEAR(sample[(size_t)i], sine(i, 48000.0, 1000.0), 2.0e-4f) << "frame " << i;
}

TEST(ClickFile, SilenceLoadsAsZeros)
{
    const auto folder = bombo_test::makeScratchFolder("silence");
    BomboProcessor processor;
    ASSERT_TRUE(processor.loadUserClick(1, writeAudioFile(folder.getChildFile("quiet.wav"), 44100.0, 1, 1000,
                                                          [](int, int) { return 0.0f; })));
    // 1000 frames at 44100 Hz last as long as 1088.4 frames at 48 kHz, and the fraction is
    // dropped.
    EXPECT_EQ(processor.userSamples[1].size(), 1088u);
    EXPECT_EQ(peakOf(processor.userSamples[1]), 0.0f);
}

TEST(ClickFile, SilentMp3Decodes)
{
    const auto folder = bombo_test::makeScratchFolder("mp3");
    BomboProcessor processor;
    ASSERT_TRUE(processor.loadUserClick(0, writeSilentMp3(folder.getChildFile("silent.mp3"), 60)));
    // Sixty MP3 frames of 1152 samples make 69120 samples, about 1.57 seconds at 44100 Hz, so the
    // one-second limit applies.
    EXPECT_EQ(processor.userSamples[0].size(), 48000u);
    EXPECT_EQ(peakOf(processor.userSamples[0]), 0.0f);
}

namespace
{
struct BadFile
{
    const char* label;
    // Builds the case inside the given scratch folder and returns its path. It runs within the
    // test, not when the cases are registered, and the path it returns need not exist or be a
    // regular file.
    std::function<juce::File(const juce::File& folder)> make;
};

void PrintTo(const BadFile& file, std::ostream* out)
{
    *out << file.label;
}

class BadClickFile : public testing::TestWithParam<BadFile>
{
};
} // namespace

// A refused load must leave no trace: sample, path, displayed name and pending flag all stay as
// the earlier good load left them.
TEST_P(BadClickFile, IsRefusedAndTheLayerKeepsItsSample)
{
    const auto folder = bombo_test::makeScratchFolder("bad");
    const auto good = writeAudioFile(folder.getChildFile("good.wav"), 48000.0, 1, 480,
                                     [](int, int i) { return sine(i, 48000.0); });
    BomboProcessor processor;
    ASSERT_TRUE(processor.loadUserClick(0, good));
    const auto before = processor.userSamples[0];
    // Uses up the hand-off of the good file. Without this block samplesPending would still be set
    // from the first load, and the last check could not tell whether the refused load had queued
    // anything.
    runBlock(processor);

    EXPECT_FALSE(processor.loadUserClick(0, GetParam().make(folder)));
    EXPECT_EQ(processor.userSamples[0], before);
    EXPECT_EQ(processor.samplePaths[0], good.getFullPathName());
    EXPECT_EQ(processor.getUserClickName(0), "good");
    EXPECT_FALSE(processor.samplesPending.load());
}

// The labels become test names unchanged, so they must be unique and hold only letters and digits.
// TruncatedData claims 88200 stereo frames of four bytes each but carries only 1000. The two rate
// cases have as much data as their headers claim, so the rate alone is what is wrong with them.
INSTANTIATE_TEST_SUITE_P(
    Files, BadClickFile,
    testing::Values(
        BadFile{"RandomBytes",
                [](const juce::File& f) { return writeRandomBytes(f.getChildFile("noise.wav"), 8192, 1); }},
        BadFile{"HeaderClaiming2Pow31Frames",
                [](const juce::File& f)
                {
                    // 2^31 mono 16-bit frames claimed, one second present.
                    return writeRawWav(f.getChildFile("liar.wav"), 44100, 1, 0xffffffffu - 1, 88200);
                }},
        BadFile{"TruncatedData", [](const juce::File& f)
                { return writeRawWav(f.getChildFile("cut.wav"), 44100, 2, 4 * 88200, 4 * 1000); }},
        BadFile{"RateZero", [](const juce::File& f)
                { return writeRawWav(f.getChildFile("zero.wav"), 0, 1, 2000, 2000); }},
        BadFile{"RateBeyond768k", [](const juce::File& f)
                { return writeRawWav(f.getChildFile("fast.wav"), 1000000, 1, 2000, 2000); }},
        BadFile{"FifteenFrames",
                [](const juce::File& f) {
                    // One frame fewer than the shortest file that is accepted.
                    return writeAudioFile(f.getChildFile("short.wav"), 48000.0, 1, 15,
                                          [](int, int) { return 0.5f; });
                }},
        BadFile{"EmptyFile",
                [](const juce::File& f)
                {
                    auto file = f.getChildFile("empty.wav");
                    file.create();
                    return file;
                }},
        BadFile{"Directory",
                [](const juce::File& f)
                {
                    // The directory has a .wav extension, so a look at the name alone would let it
                    // through.
                    auto dir = f.getChildFile("folder.wav");
                    dir.createDirectory();
                    return dir;
                }},
        BadFile{"Missing", [](const juce::File& f) { return f.getChildFile("missing.wav"); }},
        BadFile{"Mp3ThatIsNotOne",
                [](const juce::File& f) { return writeRandomBytes(f.getChildFile("fake.mp3"), 20000, 3); }},
        BadFile{"TextNamedMp3",
                [](const juce::File& f)
                {
                    auto file = f.getChildFile("notes.mp3");
                    file.replaceWithText(juce::String::repeatedString("kick drum notes\n", 500));
                    return file;
                }},
        BadFile{"FloatWavWithNaN",
                [](const juce::File& f)
                {
                    // At 32 bits JUCE writes WAV samples as floats, which lets the NaN at frame 50
                    // reach the file. The default of 24 bits would turn it into an integer.
                    return writeAudioFile(
                        f.getChildFile("nan.wav"), 48000.0, 1, 100,
                        [](int, int i) { return i == 50 ? std::nanf("") : 0.5f; }, 32);
                }},
        BadFile{"HugeFile",
                [](const juce::File& f)
                {
                    // A valid header, then a sparse gap that makes the file larger than any one-shot.
                    auto file = writeRawWav(f.getChildFile("huge.wav"), 44100, 1, 0x7ffffff0u, 1000);
                    // Opening an existing file this way keeps its content, so the header written
                    // above survives.
                    juce::FileOutputStream out(file);
                    // Seeking past the end and writing one byte gives a length of 2^30 + 4097
                    // bytes without writing the gap.
                    out.setPosition((juce::int64(1) << 30) + 4096);
                    out.writeByte(0);
                    return file;
                }}),
    [](const auto& info) { return std::string(info.param.label); });

// The name is derived from samplePaths alone, so the paths are set directly and no such files are
// needed. Only the last extension goes, a dot in a folder name does not count, and a leading dot
// belongs to the name.
TEST(UserClickName, IsTheFileNameWithoutFolderAndExtension)
{
    const std::pair<const char*, const char*> cases[] = {{"/Samples/my.click.wav", "my.click"},
                                                         {"/Samples.d/kick", "kick"},
                                                         {"/Samples/.hidden", ".hidden"},
                                                         {"", ""}};
    BomboProcessor processor;
    for (const auto& [path, name] : cases)
    {
        processor.samplePaths[1] = path;
        EXPECT_EQ(processor.getUserClickName(1), name) << path;
    }
}

// No block runs between the two loads, so the first sample is still waiting when the second
// arrives. The pending set must then hold both layers, or the first would be lost.
TEST(UserClicks, LoadingOneLayerLeavesTheOtherAndResendsBoth)
{
    const auto folder = bombo_test::makeScratchFolder("layers");
    const auto a = writeAudioFile(folder.getChildFile("a.wav"), 48000.0, 1, 100,
                                  [](int, int i) { return i == 3 ? 1.0f : 0.0f; });
    const auto b =
        writeAudioFile(folder.getChildFile("b.wav"), 48000.0, 1, 200, [](int, int) { return -0.5f; });
    BomboProcessor processor;
    ASSERT_TRUE(processor.loadUserClick(0, a));
    const auto sampleA = processor.userSamples[0];
    ASSERT_TRUE(processor.loadUserClick(1, b));

    EXPECT_EQ(processor.userSamples[0], sampleA);
    EXPECT_EQ(processor.samplePaths[0], a.getFullPathName());
    EXPECT_EQ(processor.pendingSamples[0], sampleA);
    EXPECT_EQ(processor.pendingSamples[1], processor.userSamples[1]);
    // Normalisation divides by the absolute peak of 0.5, so the constant -0.5 becomes -1 and keeps
    // its sign.
    EXPECT_EQ(processor.userSamples[1], std::vector<float>(200, -1.0f));
    EXPECT_TRUE(processor.samplesPending.load());
}

TEST(UserClicks, ClearingRemovesSampleAndPathAndIsHandedOverEvenWhenEmpty)
{
    const auto folder = bombo_test::makeScratchFolder("clear");
    BomboProcessor processor;
    // This layer has never held a sample, yet clearing it still has to raise the flag.
    processor.clearUserClick(1);
    EXPECT_TRUE(processor.samplesPending.load());
    runBlock(processor);

    ASSERT_TRUE(processor.loadUserClick(
        1, writeAudioFile(folder.getChildFile("c.wav"), 48000.0, 1, 100, [](int, int) { return 0.2f; })));
    runBlock(processor);
    // Makes sure the engine really holds the sample, since otherwise its being empty at the end
    // would prove nothing.
    ASSERT_EQ(processor.engine.userSamples[1].size(), 100u);

    processor.clearUserClick(1);
    EXPECT_TRUE(processor.userSamples[1].empty());
    EXPECT_EQ(processor.getUserClickName(1), "");
    runBlock(processor);
    EXPECT_TRUE(processor.engine.userSamples[1].empty());
}

TEST(SampleHandOff, NewSamplesReachTheEngineInTheNextBlock)
{
    const auto folder = bombo_test::makeScratchFolder("handoff");
    BomboProcessor processor;
    ASSERT_TRUE(processor.loadUserClick(0, writeAudioFile(folder.getChildFile("x.wav"), 48000.0, 1, 300,
                                                          [](int, int i) { return i < 10 ? 1.0f : 0.1f; })));
    // Loading alone must not touch the engine's samples; they change only inside a block.
    EXPECT_TRUE(processor.engine.userSamples[0].empty());
    runBlock(processor);
    EXPECT_EQ(processor.engine.userSamples[0], processor.userSamples[0]);
    EXPECT_FALSE(processor.samplesPending.load());

    // Further blocks without news leave the engine's samples alone.
    runBlock(processor);
    EXPECT_EQ(processor.engine.userSamples[0], processor.userSamples[0]);
}

TEST(SampleHandOff, ABusyLockDelaysTheSwapWithoutLosingIt)
{
    const auto folder = bombo_test::makeScratchFolder("busy");
    BomboProcessor processor;
    ASSERT_TRUE(processor.loadUserClick(
        1, writeAudioFile(folder.getChildFile("y.wav"), 48000.0, 1, 64, [](int, int) { return 0.7f; })));

    std::mutex mutex;
    std::condition_variable changed;
    bool locked = false, release = false;
    // The lock has to be held by another thread. A juce::CriticalSection is re-entrant, so if the
    // test thread held it, processBlock on that same thread could still enter.
    std::thread holder(
        [&]
        {
            const juce::ScopedLock hold(processor.sampleLock);
            std::unique_lock<std::mutex> guard(mutex);
            locked = true;
            changed.notify_all();
            // Waiting gives up the mutex but not sampleLock, which stays held until release is set
            // and the lambda ends.
            changed.wait(guard, [&] { return release; });
        });
    {
        std::unique_lock<std::mutex> guard(mutex);
        changed.wait(guard, [&] { return locked; });
    }

    // Both blocks must return while the lock is held. If processBlock waited for it, the test
    // would hang here, because release is set only further down.
    runBlock(processor);
    runBlock(processor);
    EXPECT_TRUE(processor.engine.userSamples[1].empty());
    EXPECT_TRUE(processor.samplesPending.load());

    {
        std::lock_guard<std::mutex> guard(mutex);
        release = true;
    }
    changed.notify_all();
    // Once the thread has ended, sampleLock is certainly free, so the next block must manage the
    // swap.
    holder.join();

    runBlock(processor);
    EXPECT_EQ(processor.engine.userSamples[1], processor.userSamples[1]);
    EXPECT_FALSE(processor.samplesPending.load());
}

// The audio thread runs blocks without pause while the message thread loads and clears samples. After
// every change the audio thread is brought to rest, and the engine must then hold exactly the message
// thread's samples: a swap done twice would put stale vectors back.
TEST(SampleHandOff, TheNewestSamplesWinAgainstARunningAudioThread)
{
    const auto folder = bombo_test::makeScratchFolder("race");
    const auto first =
        writeAudioFile(folder.getChildFile("first.wav"), 48000.0, 1, 40, [](int, int) { return 0.3f; });
    const auto second = writeAudioFile(folder.getChildFile("second.wav"), 48000.0, 1, 90,
                                       [](int, int i) { return i % 2 ? 1.0f : -1.0f; });
    BomboProcessor processor;

    // Rest requests are numbered, so that a late wake-up can never be taken for a fresh rest.
    std::mutex mutex;
    std::condition_variable changed;
    // The test thread raises restsRequested and restsReleased, the audio thread restsReached, all
    // under the mutex. The audio thread is at rest while restsReached is ahead of restsReleased.
    int restsRequested = 0, restsReached = 0, restsReleased = 0;
    bool finished = false;

    std::thread audio(
        [&]
        {
            juce::AudioBuffer<float> buffer(2, 32);
            juce::MidiBuffer midi;
            for (;;)
            {
                {
                    std::unique_lock<std::mutex> guard(mutex);
                    // A rest starts only when nothing is pending, so by then the latest change has
                    // already been through a block.
                    if (restsRequested > restsReached && !processor.samplesPending.load())
                    {
                        restsReached = restsRequested;
                        changed.notify_all();
                        changed.wait(guard, [&] { return restsReleased == restsReached || finished; });
                    }
                    // Checked after the wait as well as without one, so the thread ends whether it
                    // was resting or running.
                    if (finished)
                        return;
                }
                midi.clear();
                // Runs outside the mutex, so the test thread can load samples and ask for a rest
                // while a block is under way.
                processor.processBlock(buffer, midi);
            }
        });

    bool agreed = true;
    for (int round = 0; round < 300 && agreed; ++round)
    {
        // Layer 0 goes through first, empty and second in turn, while layer 1 keeps reloading
        // second. The two files differ in length, 40 and 90 frames, so a stale vector in layer 0
        // shows up at once.
        switch (round % 4)
        {
        case 0:
            agreed = processor.loadUserClick(0, first);
            break;
        case 1:
            agreed = processor.loadUserClick(1, second);
            break;
        case 2:
            processor.clearUserClick(0);
            break;
        default:
            agreed = processor.loadUserClick(0, second);
            break;
        }

        std::unique_lock<std::mutex> guard(mutex);
        ++restsRequested;
        // An audio thread that never settles is a failure, not a hang.
        if (!changed.wait_for(guard, std::chrono::seconds(10),
                              [&] { return restsReached == restsRequested; }))
        {
            ADD_FAILURE() << "the audio thread keeps finding new samples, round " << round;
            // Leaves the loop rather than the test, because the audio thread must still be told to
            // finish and be joined. Destroying a joinable std::thread ends the program.
            break;
        }
        {
            const juce::ScopedLock lock(processor.sampleLock);
            agreed = agreed && processor.engine.userSamples[0] == processor.userSamples[0] &&
                     processor.engine.userSamples[1] == processor.userSamples[1];
        }
        EXPECT_TRUE(agreed) << "round " << round;
        // The audio thread wakes only after guard is released at the end of this round, so it
        // cannot run a block during the comparison.
        restsReleased = restsReached;
        changed.notify_all();
    }

    {
        std::lock_guard<std::mutex> guard(mutex);
        finished = true;
    }
    changed.notify_all();
    audio.join();
}

namespace
{
// One block with a note-on at its first sample, as the audio device would deliver it.
std::vector<float> renderNoteBlock(BomboProcessor& processor, int numSamples = 512)
{
    juce::AudioBuffer<float> buffer(2, numSamples);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 36, (juce::uint8)127), 0);
    processor.processBlock(buffer, midi);
    return std::vector<float>(buffer.getReadPointer(0), buffer.getReadPointer(0) + numSamples);
}
} // namespace

// The same note is rendered by three fresh processors, so no earlier state can colour the result.
// Loading before and after prepareToPlay must give identical output, which fails if the swap comes
// only after the note has started in that block.
TEST(SampleHandOff, ALoadedSampleSoundsInTheVeryNextBlock)
{
    const auto folder = bombo_test::makeScratchFolder("sound");
    // A loud low square: nothing like the built-in click.
    const auto file = writeAudioFile(folder.getChildFile("square.wav"), 48000.0, 1, 4800,
                                     [](int, int i) { return (i / 40) % 2 ? 0.9f : -0.9f; });

    BomboProcessor builtIn;
    const auto withBuiltInClick = renderNoteBlock(builtIn);

    // The reference has the sample in place from preparation on.
    BomboProcessor prepared;
    ASSERT_TRUE(prepared.loadUserClick(0, file));
    prepared.prepareToPlay(48000.0, 512);
    const auto withSample = renderNoteBlock(prepared);

    BomboProcessor handedOver;
    handedOver.prepareToPlay(48000.0, 512);
    ASSERT_TRUE(handedOver.loadUserClick(0, file));
    const auto afterHandOff = renderNoteBlock(handedOver);

    EXPECT_EQ(afterHandOff, withSample);
    double difference = 0.0;
    for (size_t i = 0; i < withSample.size(); ++i)
        difference = std::max(difference, (double)std::abs(withSample[i] - withBuiltInClick[i]));
    // Without this check the equality above would also hold if both processors ignored the sample.
    EXPECT_GT(difference, 0.01) << "the user sample does not change the sound";
}
