// The shared audio file door with files from outside: MP3 decoded by libmpg123 (exact length, the same
// samples on every load), and files too wide for JUCE's readers refused before anything is read.
#include "TestAudioFiles.h"
#include "processor/AudioFileInput.h"
#include "processor/BomboProcessor.h"
#include "processor/ClickSampleDecoder.h"
#include "processor/KeyDetection.h"
#include "processor/Mpg123AudioFormat.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace extras_test;

namespace
{
juce::File fixture(const char* name)
{
    return juce::File(BOMBO_TESTS_DIR).getChildFile("extras/data").getChildFile(name);
}

juce::File copyWithDamage(const juce::File& source, const juce::File& target, int seed)
{
    juce::MemoryBlock bytes;
    source.loadFileAsData(bytes);
    juce::Random random(seed);
    // Header bytes and side information flipped all over the file, as a broken download would.
    for (int i = 0; i < 40; ++i)
        bytes[(size_t)random.nextInt((int)bytes.getSize())] ^= (char)(1 << random.nextInt(8));
    target.replaceWithData(bytes.getData(), bytes.getSize());
    return target;
}
} // namespace

// Made with LAME from 0.1 s (mono, 44100 Hz, level 0.5) and 0.2 s (stereo, 48000 Hz, left 0.5, right
// 0.25) of a 440 Hz sine. The encoder's delay and padding are taken off, so the lengths are exact.
TEST(Mp3File, DecodesToTheEncodedSineAtItsExactLength)
{
    const struct
    {
        const char* name;
        double rate;
        unsigned int channels;
        juce::int64 frames;
        size_t clickLength;
    } cases[] = {{"sine-440hz-44k-mono.mp3", 44100.0, 1, 4410, 4800},
                 {"sine-440hz-48k-stereo.mp3", 48000.0, 2, 9600, 9600}};
    for (const auto& c : cases)
    {
        const auto reader = openAudioFileReader(fixture(c.name), 1.0);
        ASSERT_NE(reader, nullptr) << c.name;
        EXPECT_EQ(reader->sampleRate, c.rate) << c.name;
        EXPECT_EQ(reader->numChannels, c.channels) << c.name;
        EXPECT_EQ(reader->lengthInSamples, c.frames) << c.name;

        std::vector<float> sample;
        ASSERT_TRUE(decodeClickSample(fixture(c.name), sample)) << c.name;
        ASSERT_EQ(sample.size(), c.clickLength) << c.name;
        // Both channels are the same sine, so the normalised mix is the unit sine at 48000 Hz.
        double error = 0.0;
        for (size_t i = 100; i + 100 < sample.size(); ++i)
            error = std::max(error, std::abs(sample[i] - std::sin(juce::MathConstants<double>::twoPi * 440.0 *
                                                                  (double)i / 48000.0)));
        EXPECT_LT(error, 0.02) << c.name;
    }
}

// JUCE's decoder read memory it never wrote, so a click could sound different on each load.
TEST(Mp3File, DecodesToTheSameSamplesEveryTime)
{
    const auto folder = bombo_test::makeScratchFolder("mp3-twice");
    std::vector<juce::File> files{fixture("sine-440hz-44k-mono.mp3"), fixture("sine-440hz-48k-stereo.mp3")};
    for (int seed = 1; seed <= 20; ++seed)
        files.push_back(copyWithDamage(files[(size_t)seed % 2],
                                       folder.getChildFile("damaged" + juce::String(seed) + ".mp3"), seed));
    for (const auto& file : files)
    {
        std::vector<float> first, second;
        const bool loadedFirst = decodeClickSample(file, first);
        // Something else between the two loads, so that reused memory holds other bytes.
        std::vector<float> other;
        decodeClickSample(files[1], other);
        EXPECT_EQ(decodeClickSample(file, second), loadedFirst) << file.getFileName();
        EXPECT_EQ(first, second) << file.getFileName();
    }
}

// 15 bytes on which JUCE's decoder indexed a float[576] at 576 (found by fuzzing it).
TEST(Mp3File, TheFileThatBrokeJucesDecoderIsReadSafely)
{
    std::vector<float> first, second;
    const bool loaded = decodeClickSample(fixture("juce-decoder-index-576.mp3"), first);
    EXPECT_EQ(decodeClickSample(fixture("juce-decoder-index-576.mp3"), second), loaded);
    EXPECT_EQ(first, second);
    BomboProcessor processor;
    EXPECT_EQ(processor.loadUserClick(0, fixture("juce-decoder-index-576.mp3")), loaded);
}

TEST(Mp3File, ACutOffFileGivesWhatItHolds)
{
    const auto folder = bombo_test::makeScratchFolder("mp3-cut");
    juce::MemoryBlock bytes;
    fixture("sine-440hz-48k-stereo.mp3").loadFileAsData(bytes);
    const auto cut = folder.getChildFile("cut.mp3");
    cut.replaceWithData(bytes.getData(), bytes.getSize() / 2);

    std::vector<float> sample;
    ASSERT_TRUE(decodeClickSample(cut, sample));
    EXPECT_GT(sample.size(), 2000u);
    EXPECT_LT(sample.size(), 9600u);
}

// An MP3 without a frame count in its first frame tells its length only to a walk through all its
// frames: a 960 MB file held a click load 4.3 s, though a click uses its first second and key detection
// its first 90 s. Here a stream of 100 MB of silent frames (an hour and three quarters), never written.
TEST(Mp3File, OnlyTheSecondsReadAreWalkedThrough)
{
    const juce::int64 streamFrames = 100 * 1000 * 1000 / 417;
    for (const double seconds : {1.0, 90.0})
    {
        Mpg123AudioFormat format(seconds);
        auto* stream = new SilentMp3Stream(streamFrames);
        std::unique_ptr<juce::AudioFormatReader> reader(format.createReaderFor(stream, true));
        ASSERT_NE(reader, nullptr) << seconds;
        EXPECT_EQ(reader->lengthInSamples, (juce::int64)(seconds * 44100.0)) << seconds;
        // 128 kbit/s is 16 KB a second.
        EXPECT_LT(stream->bytesRead, (juce::int64)(seconds * 16000.0) + 100000) << seconds;

        juce::AudioBuffer<float> audio(2, 4096);
        ASSERT_TRUE(reader->read(&audio, 0, 4096, reader->lengthInSamples - 4096, true, true)) << seconds;
        EXPECT_EQ(audio.getMagnitude(0, 4096), 0.0f);
    }
}

// A stream that ends within what is read still gets its exact length from a walk to its end.
TEST(Mp3File, AStreamShorterThanTheSecondsReadHasItsExactLength)
{
    for (const juce::int64 streamFrames : {2, 38, 39, 200})
    {
        Mpg123AudioFormat format(1.0);
        std::unique_ptr<juce::AudioFormatReader> reader(
            format.createReaderFor(new SilentMp3Stream(streamFrames), true));
        ASSERT_NE(reader, nullptr) << streamFrames;
        EXPECT_EQ(reader->lengthInSamples, std::min<juce::int64>(streamFrames * 1152, 44100)) << streamFrames;
    }
}

// Encoded by LAME with and without its Xing/Info header (-t): without it nothing but a walk through all
// the frames tells the length, so a reader for the first second reports one second, while one for
// longer walks to the end. The click and the key come out alike from both files.
TEST(Mp3File, AFileWithoutAFrameCountGivesTheSameClickAndKey)
{
    const auto folder = bombo_test::makeScratchFolder("mp3-no-frame-count");
    const auto wav = writeAudioFile(
        folder.getChildFile("a-minor.wav"), 44100.0, 2, 3 * 44100,
        [](int, int frame)
        {
            double x = 0.0;
            for (const double hz : {220.0, 261.63, 329.63})
                x += std::sin(juce::MathConstants<double>::twoPi * hz * frame / 44100.0);
            return (float)(0.2 * x);
        },
        16);
    auto encode = [&](const char* name, bool withHeader)
    {
        const auto mp3 = folder.getChildFile(name);
        juce::StringArray command{"lame", "--quiet", "-b", "128"};
        if (!withHeader)
            command.add("-t");
        command.addArray({wav.getFullPathName(), mp3.getFullPathName()});
        juce::ChildProcess lame;
        if (!lame.start(command))
            return juce::File();
        lame.waitForProcessToFinish(60000);
        return lame.getExitCode() == 0 && mp3.existsAsFile() ? mp3 : juce::File();
    };
    const auto tagged = encode("tagged.mp3", true), untagged = encode("untagged.mp3", false);
    if (tagged == juce::File() || untagged == juce::File())
        GTEST_SKIP() << "needs Debian's lame";

    juce::MemoryBlock bytes;
    untagged.loadFileAsData(bytes);
    ASSERT_FALSE(bytes.toString().contains("Xing") || bytes.toString().contains("Info"));

    const auto firstSecond = openAudioFileReader(untagged, 1.0);
    ASSERT_NE(firstSecond, nullptr);
    EXPECT_EQ(firstSecond->lengthInSamples, 44100);
    // The encoder's delay and padding stay in without the header: at most two frames and a bit more.
    const auto whole = openAudioFileReader(untagged, 90.0);
    ASSERT_NE(whole, nullptr);
    EXPECT_GE(whole->lengthInSamples, 3 * 44100);
    EXPECT_LE(whole->lengthInSamples, 3 * 44100 + 3 * 1152);
    EXPECT_EQ(openAudioFileReader(tagged, 90.0)->lengthInSamples, 3 * 44100);

    for (const auto& file : {tagged, untagged})
    {
        std::vector<float> click;
        ASSERT_TRUE(decodeClickSample(file, click)) << file.getFileName();
        EXPECT_EQ(click.size(), 48000u) << file.getFileName();
        EXPECT_GT(*std::max_element(click.begin(), click.end()), 0.4f) << file.getFileName();
        int key = -1;
        bool minor = false;
        ASSERT_TRUE(detectKey(file, key, minor)) << file.getFileName();
        EXPECT_EQ(key, 9) << file.getFileName();
        EXPECT_TRUE(minor) << file.getFileName();
    }
}

namespace
{
struct WideFile
{
    const char* name;
    int channels;
    enum class Header
    {
        plainPcm,   // a bare 16-bit PCM header
        extensible, // WAVE_FORMAT_EXTENSIBLE, written byte by byte
        byJuce      // written by JUCE's own writer
    } header;
    bool loads;
};
} // namespace

// JUCE's WAV reader looped forever on a frame wider than its read buffer (2881 channels of 16-bit audio,
// a 92 KB file), and made channel types that do not exist for an extensible WAV of hundreds of channels;
// only the first two channels are ever used, and 64 is far beyond any real file.
TEST(WideAudioFile, MoreThan64ChannelsAreRefusedBeforeAnythingIsRead)
{
    const auto folder = bombo_test::makeScratchFolder("wide");
    using Header = WideFile::Header;
    const WideFile cases[] = {{"2881.wav", 2881, Header::plainPcm, false},
                              {"65.wav", 65, Header::plainPcm, false},
                              {"200-extensible.wav", 200, Header::extensible, false},
                              {"64.wav", 64, Header::byJuce, true},
                              {"65.aiff", 65, Header::byJuce, false},
                              {"200.aif", 200, Header::byJuce, false},
                              {"64.aiff", 64, Header::byJuce, true}};
    for (const auto& c : cases)
    {
        const auto target = folder.getChildFile(c.name);
        const auto file =
            c.header == Header::plainPcm ? writeRawWav(target, 44100, c.channels,
                                                       (juce::uint32)c.channels * 2 * 16, c.channels * 2 * 16)
            : c.header == Header::extensible
                ? writeRawExtensibleWav(target, 48000, c.channels, 100)
                : writeAudioFile(
                      target, 48000.0, c.channels, 100,
                      [](int channel, int i) { return channel < 2 ? sine(i, 48000.0) : 0.9f; }, 16);
        ASSERT_GT(file.getSize(), 1000) << c.name;
        const auto started = std::chrono::steady_clock::now();
        BomboProcessor processor;
        EXPECT_EQ(processor.loadUserClick(0, file), c.loads) << c.name;
        EXPECT_EQ(openAudioFileReader(file, 1.0) != nullptr, c.loads) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << c.name;
    }
    EXPECT_GT(folder.getChildFile("2881.wav").getSize(), 92000);
}

// JUCE's WAV reader allocates what a metadata chunk claims before it reads it.
TEST(WavFile, AMetadataChunkClaimingMoreThanTheFileIsRefused)
{
    const auto folder = bombo_test::makeScratchFolder("chunks");
    for (const char* type : {"bext", "smpl", "inst", "INST", "cue "})
    {
        const auto good = writeRawWav(folder.getChildFile("good.wav"), 48000, 1, 2000, 2000);
        juce::MemoryBlock bytes;
        good.loadFileAsData(bytes);
        // The chunk goes between the format and the data chunk (36 bytes in), claiming almost 4 GiB.
        juce::MemoryOutputStream out;
        out.write(bytes.getData(), 36);
        out.write(type, 4);
        putLittleEndian(out, 0xfffffff0u, 4);
        out.write(static_cast<const char*>(bytes.getData()) + 36, bytes.getSize() - 36);
        const auto file = folder.getChildFile(juce::String(type).trim() + ".wav");
        file.replaceWithData(out.getData(), out.getDataSize());

        EXPECT_EQ(openAudioFileReader(file, 1.0), nullptr) << type;
        EXPECT_NE(openAudioFileReader(good, 1.0), nullptr);
    }
}

// JUCE's readers leave the buffer untouched for sample sizes they do not decode, so such a file sounded
// of whatever memory held before (the fuzzer found a 48-bit AIFF decoding differently each time).
TEST(UncompressedFile, SampleSizesJuceDoesNotDecodeAreRefused)
{
    const auto folder = bombo_test::makeScratchFolder("bits");
    EXPECT_EQ(openAudioFileReader(fixture("aiff-48-bit-samples.aiff"), 1.0), nullptr);
    for (int bits : {8, 12, 16, 20, 24, 32, 40})
    {
        // The plain header's sample size field, 34 bytes in; the frame size follows it.
        const auto file = writeRawWav(folder.getChildFile("bits.wav"), 48000, 1, 48000, 48000);
        juce::MemoryBlock bytes;
        file.loadFileAsData(bytes);
        bytes[34] = (char)bits;
        bytes[32] = (char)((bits + 7) / 8);
        file.replaceWithData(bytes.getData(), bytes.getSize());
        const bool decodable = bits == 8 || bits == 16 || bits == 24 || bits == 32;
        EXPECT_EQ(openAudioFileReader(file, 1.0) != nullptr, decodable) << bits;
    }
}
