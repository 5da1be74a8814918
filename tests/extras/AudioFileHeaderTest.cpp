// WAV and AIFF headers whose chunks lie to JUCE's readers, or are so many that reading them holds the
// message thread: refused before JUCE reads them, while every chunk that JUCE's own writers make still
// loads.
#include "TestAudioFiles.h"
#include "processor/AudioFileInput.h"
#include "processor/BomboProcessor.h"
#include "processor/ClickSampleDecoder.h"
#include "processor/WavHeaderCheck.h"
#include "support/StateBlocks.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

using namespace extras_test;

namespace
{
constexpr int frames = 16;

// A memory stream that counts the bytes read from it.
class CountingStream : public juce::MemoryInputStream
{
public:
    explicit CountingStream(const juce::MemoryBlock& block) : juce::MemoryInputStream(block, false) {}

    int read(void* destination, int maxBytes) override
    {
        const int count = juce::MemoryInputStream::read(destination, maxBytes);
        bytesRead += count;
        return count;
    }

    juce::int64 bytesRead = 0;
};

struct HeaderCase
{
    const char* name;
    std::function<void(ChunkFileBuilder&)> build; // the chunks, format and data included
    bool loads;
};

void PrintTo(const HeaderCase& c, std::ostream* out)
{
    *out << c.name;
}

// Writes each case to a file named after it and checks that it loads as a click, or is refused, and that
// the door agrees.
void expectLoads(const HeaderCase& c, ChunkFileBuilder builder, const juce::String& extension)
{
    static const auto folder = bombo_test::makeScratchFolder("headers");
    c.build(builder);
    const auto file = builder.writeTo(folder.getChildFile(juce::String(c.name) + extension));
    std::vector<float> sample;
    EXPECT_EQ(decodeClickSample(file, sample), c.loads) << c.name;
    EXPECT_EQ(openAudioFileReader(file, 1.0) != nullptr, c.loads) << c.name;
}

ChunkFileBuilder& wavWithData(ChunkFileBuilder& wav)
{
    return wav.pcmFormat(1, frames).pcmData(1, frames);
}

ChunkFileBuilder& aiffWithData(ChunkFileBuilder& aiff)
{
    return aiff.pcmFormat(1, frames).pcmData(1, frames);
}
} // namespace

// JUCE's reader ends its walk at the first empty chunk of a name it does not know; the header check
// walked on, with a seek and two reads per chunk: 1.7 s for a million of them, 230 s for a 1 GiB file.
TEST(WavChunkWalk, AnEmptyChunkEndsTheWalkAsInJucesReader)
{
    auto wav = ChunkFileBuilder::wav();
    wav.pcmFormat(1, frames);
    for (int i = 0; i < 1000000; ++i)
        wav.chunk("junk", 0);
    wavWithData(wav);
    const auto file = wav.writeTo(bombo_test::makeScratchFolder("empty-chunks").getChildFile("junk.wav"));
    ASSERT_GT(file.getSize(), 8000000);

    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    CountingStream stream(bytes);
    EXPECT_TRUE(isSaneWavHeader(stream, 64));
    EXPECT_LT(stream.bytesRead, 65536);

    // JUCE finds no data chunk before the empty one: no frames, so no click.
    const auto reader = openAudioFileReader(file, 1.0);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->lengthInSamples, 0);
}

// JUCE's reader steps through every chunk (and every entry of an info list) with a few unbuffered reads:
// a million small chunks held it 3 s, 100 million in a 1 GiB file minutes.
TEST(WavChunkWalk, AHeaderLongerThanAnyRealFileIsRefused)
{
    auto chunksAfterData = [](int count)
    {
        return [count](ChunkFileBuilder& wav)
        {
            wavWithData(wav);
            for (int i = 0; i < count; ++i)
                wav.chunk("junk", 2);
        };
    };
    auto infoList = [](int entries)
    {
        return [entries](ChunkFileBuilder& wav)
        {
            wavWithData(wav).begin("LIST").text("INFO");
            for (int i = 0; i < entries; ++i)
                wav.text("ZZZZ").u32(1);
            wav.end();
        };
    };
    const HeaderCase cases[] = {{"100-chunks", chunksAfterData(100), true},
                                {"10000-chunks", chunksAfterData(10000), false},
                                {"info-list-of-100", infoList(100), true},
                                {"info-list-of-100000", infoList(100000), false}};
    for (const auto& c : cases)
        expectLoads(c, ChunkFileBuilder::wav(), ".wav");
}

// JUCE's reader walks a label list (LIST adtl) until the list's end: it looped for ever on one claiming
// more than an 88-byte file holds, and a label shorter than its identifier made it read the rest of the
// file again for every such label.
TEST(WavLabelList, AListThatRunsPastTheFileOrRereadsItIsRefused)
{
    auto list = [](juce::int64 claimed, std::function<void(ChunkFileBuilder&)> entries)
    {
        return [claimed, entries](ChunkFileBuilder& wav)
        {
            wavWithData(wav).begin("LIST", claimed).text("adtl");
            entries(wav);
            wav.end();
        };
    };
    auto honest = [](ChunkFileBuilder& wav)
    {
        wav.begin("labl").u32(1).text("kick").end();
        wav.begin("note").u32(1).text("dry").end();
        wav.begin("ltxt").u32(1).u32(100).text("rgn ").zeros(8).text("tail").end();
    };
    const HeaderCase cases[] = {
        {"honest-labels", list(-1, honest), true},
        {"claiming-past-the-end", list(1000, [](ChunkFileBuilder&) {}), false},
        {"label-of-no-bytes", list(-1, [](ChunkFileBuilder& wav) { wav.chunk("labl", 0); }), false},
        {"note-of-two-bytes", list(-1, [](ChunkFileBuilder& wav) { wav.chunk("note", 2); }), false},
        {"region-of-ten-bytes", list(-1, [](ChunkFileBuilder& wav) { wav.chunk("ltxt", 10); }), false},
    };
    for (const auto& c : cases)
        expectLoads(c, ChunkFileBuilder::wav(), ".wav");
}

// JUCE's AIFF reader allocated what an INST chunk claims (4 GiB from a file of 100 bytes), read as many
// markers or comments as a chunk's count says on past the chunk and the file's end (0.4 s for each such
// chunk), read the rest of the file again for every category chunk too short for its header, and read
// past its copy of a category chunk that ends in the first letter of a tag.
TEST(AiffHeader, AChunkThatLiesAboutItsSizeOrCountIsRefused)
{
    auto amid = [](std::function<void(ChunkFileBuilder&)> chunks)
    {
        return [chunks](ChunkFileBuilder& aiff)
        {
            aiff.pcmFormat(1, frames);
            chunks(aiff);
            aiff.pcmData(1, frames);
        };
    };
    auto counted = [amid](const char* name, int count, int bytes)
    {
        return amid([=](ChunkFileBuilder& aiff)
                    { aiff.begin(name).u16((juce::uint32)count).zeros(bytes).end(); });
    };
    const HeaderCase cases[] = {
        {"plain", amid([](ChunkFileBuilder&) {}), true},
        {"instrument-claiming-4-GiB",
         amid([](ChunkFileBuilder& aiff) { aiff.chunk("INST", 20, 0xfffffff0); }), false},
        {"instrument", amid([](ChunkFileBuilder& aiff) { aiff.chunk("INST", 20); }), true},
        {"65535-comments-in-no-bytes", counted("COMT", 65535, 0), false},
        {"two-comments-in-room-for-one", counted("COMT", 2, 8), false},
        {"two-comments", counted("COMT", 2, 16), true},
        {"65535-markers-in-no-bytes", counted("MARK", 65535, 0), false},
        {"a-marker-name-past-the-chunk",
         amid([](ChunkFileBuilder& aiff) { aiff.begin("MARK").u16(1).u16(1).u32(0).u8(200).end(); }), false},
        {"two-markers", counted("MARK", 2, 16), true},
        {"category-of-no-bytes", amid([](ChunkFileBuilder& aiff) { aiff.chunk("cate", 0); }), false},
        {"category-tag-in-its-last-byte",
         amid([](ChunkFileBuilder& aiff) { aiff.begin("cate").u32(0).text("A").end(); }), false},
        {"category-of-two-tags",
         amid([](ChunkFileBuilder& aiff)
              { aiff.begin("cate").u32(2).text("Drums").zeros(45).text("Kick").zeros(46).end(); }),
         true},
    };
    for (const auto& c : cases)
        expectLoads(c, ChunkFileBuilder::aiff(), ".aiff");
}

// The 16 frames of a valid file, then a chunk claiming almost 4 GiB: JUCE's readers allocate it before
// they read it (and use the pointer unchecked, so where the allocation fails the process dies).
TEST(AudioFileHeader, AChunkClaimingGigabytesAfterTheDataIsRefused)
{
    const HeaderCase wavCases[] = {
        {"upper-case-inst", [](ChunkFileBuilder& wav) { wavWithData(wav).chunk("INST", 8, 0xfffffff0); },
         false},
        {"lower-case-inst", [](ChunkFileBuilder& wav) { wavWithData(wav).chunk("inst", 8, 0xfffffff0); },
         false},
        {"smpl", [](ChunkFileBuilder& wav) { wavWithData(wav).chunk("smpl", 36, 0xfffffff0); }, false},
        {"inst-of-its-size", [](ChunkFileBuilder& wav) { wavWithData(wav).chunk("INST", 7); }, true}};
    for (const auto& c : wavCases)
        expectLoads(c, ChunkFileBuilder::wav(), ".wav");
    expectLoads({"aiff-inst",
                 [](ChunkFileBuilder& aiff) { aiffWithData(aiff).chunk("INST", 20, 0xfffffff0); }, false},
                ChunkFileBuilder::aiff(), ".aif");
}

// Every chunk that JUCE's writers make (broadcast, iXML, axml, sampler, instrument, cue, label, note,
// region, info, acid and loop chunks in a WAV; markers, comments and instrument in an AIFF) passes the
// checks, and the click sounds the same as the file's without them.
TEST(AudioFileHeader, FilesWithJucesOwnMetadataChunksStillLoad)
{
    const auto folder = bombo_test::makeScratchFolder("metadata");
    juce::StringPairArray wavMetadata;
    for (const auto& [key, value] : {std::pair{"bwav description", "kick"},
                                     {"bwav coding history", "A=PCM,F=48000,W=24"},
                                     {"MidiUnityNote", "36"},
                                     {"NumSampleLoops", "1"},
                                     {"Loop0Start", "10"},
                                     {"Loop0End", "100"},
                                     {"LowNote", "0"},
                                     {"HighNote", "127"},
                                     {"NumCuePoints", "2"},
                                     {"Cue0Identifier", "1"},
                                     {"Cue0Offset", "10"},
                                     {"Cue1Identifier", "2"},
                                     {"Cue1Offset", "50"},
                                     {"NumCueLabels", "2"},
                                     {"CueLabel0Identifier", "1"},
                                     {"CueLabel0Text", "golpe"},
                                     {"CueLabel1Identifier", "2"},
                                     {"CueLabel1Text", "cola"},
                                     {"NumCueNotes", "1"},
                                     {"CueNote0Identifier", "1"},
                                     {"CueNote0Text", "seco"},
                                     {"NumCueRegions", "1"},
                                     {"CueRegion0Identifier", "1"},
                                     {"CueRegion0SampleLength", "40"},
                                     {"CueRegion0Text", "cuerpo"},
                                     {"IART", "BOMBO"},
                                     {"ICMT", "a long comment that goes on for a while"},
                                     {"acid beats", "1"},
                                     {"acid tempo", "120"},
                                     {"tracktion loop info", "<LOOPINFO/>"},
                                     {"international standard recording code", "ESA011234567"},
                                     {"contentType", "sfx"}})
        wavMetadata.set(key, value);
    juce::StringPairArray aiffMetadata;
    for (const auto& [key, value] : {std::pair{"NumCuePoints", "2"},
                                     {"Cue0Identifier", "1"},
                                     {"Cue0Offset", "10"},
                                     {"Cue1Identifier", "2"},
                                     {"Cue1Offset", "50"},
                                     {"NumCueLabels", "2"},
                                     {"CueLabel0Identifier", "1"},
                                     {"CueLabel0Text", "golpe"},
                                     {"CueLabel1Identifier", "2"},
                                     {"CueLabel1Text", "cola larga"},
                                     {"NumCueNotes", "2"},
                                     {"CueNote0Text", "seco"},
                                     {"CueNote1Text", "otra nota"},
                                     {"MidiUnityNote", "36"}})
        aiffMetadata.set(key, value);

    auto source = [](int channel, int i) { return (channel == 0 ? 0.5f : 0.3f) * sine(i, 48000.0, 60.0); };
    for (const auto& [name, metadata] : {std::pair{"tagged.wav", wavMetadata}, {"tagged.aiff", aiffMetadata}})
    {
        const auto tagged = writeAudioFile(folder.getChildFile(name), 48000.0, 2, 4800, source, 24, metadata);
        const auto plain =
            writeAudioFile(folder.getChildFile(juce::String("plain") + juce::File(name).getFileExtension()),
                           48000.0, 2, 4800, source, 24);
        ASSERT_GT(tagged.getSize(), plain.getSize() + 40) << name;
        std::vector<float> fromTagged, fromPlain;
        ASSERT_TRUE(decodeClickSample(tagged, fromTagged)) << name;
        ASSERT_TRUE(decodeClickSample(plain, fromPlain)) << name;
        EXPECT_EQ(fromTagged, fromPlain) << name;
    }
}

// A host reopening a project whose click names such a file: the layer keeps the sample it had, as for
// any file that cannot be read, instead of stalling the restore (41 s for an AIFF of a hundred lying
// comment chunks) or dying where JUCE's allocation fails.
TEST(AudioFileHeader, ARestoreNamingALyingFileKeepsTheLayersSample)
{
    const auto folder = bombo_test::makeScratchFolder("restore-lying");
    auto comments = ChunkFileBuilder::aiff();
    comments.pcmFormat(1, frames);
    for (int i = 0; i < 100; ++i)
        comments.begin("COMT").u16(65535).end();
    auto instrument = ChunkFileBuilder::wav();
    wavWithData(instrument).chunk("INST", 8, 0xfffffff0);
    const juce::File lying[] = {comments.pcmData(1, frames).writeTo(folder.getChildFile("comments.aiff")),
                                instrument.writeTo(folder.getChildFile("inst.wav"))};
    const auto good = writeAudioFile(folder.getChildFile("good.wav"), 48000.0, 1, 480,
                                     [](int, int i) { return sine(i, 48000.0); });

    for (const auto& file : lying)
    {
        BomboProcessor saved;
        saved.samplePaths[0] = file.getFullPathName();
        const auto state = bombo_test::stateOf(saved);

        BomboProcessor restored;
        ASSERT_TRUE(restored.loadUserClick(0, good));
        const auto sampleBefore = restored.userSamples[0];
        bombo_test::restore(restored, state);
        EXPECT_EQ(restored.samplePaths[0], good.getFullPathName()) << file.getFileName();
        EXPECT_EQ(restored.userSamples[0], sampleBefore) << file.getFileName();
    }
}
