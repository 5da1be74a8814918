/*
 * Exports kicks to WAV through the processor and checks the name, format, samples and permissions
 * of what lands on disk. The fixture points TMPDIR at a scratch folder; an export should then
 * appear in a BOMBO folder below it, or in a per-user folder when that one cannot be used. A
 * failed export is expected to return an empty juce::File and leave no partial file. The expected
 * samples come from calling renderKickToBuffer directly with the processor's current parameters.
 */
#include "processor/BomboProcessor.h"
#include "support/DiskLimit.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Every test exports into a temporary folder of its own.
class KickExport : public testing::Test
{
protected:
    // The processor member is already constructed when this runs, so the tests rely on TMPDIR
    // being looked up at export time.
    void SetUp() override
    {
        if (const char* old = std::getenv("TMPDIR"))
            savedTemp = old;
        useTemporaryFolder(bombo_test::makeScratchFolder("tmp"));
    }
    void TearDown() override { setenv("TMPDIR", savedTemp.c_str(), 1); }

    // Both must change together: the expected paths come from temp, while the export follows
    // TMPDIR.
    void useTemporaryFolder(const juce::File& folder)
    {
        temp = folder;
        setenv("TMPDIR", folder.getFullPathName().toRawUTF8(), 1);
    }

    juce::File exportFolder() const { return temp.getChildFile("BOMBO"); }
    juce::File perUserFolder() const { return temp.getChildFile("BOMBO-" + juce::String((int)geteuid())); }

    BomboProcessor processor;
    juce::File temp;
    std::string savedTemp;
};

// The reader takes over the released stream; the true argument has the stream deleted if no reader
// can be made.
std::unique_ptr<juce::AudioFormatReader> openWav(const juce::File& file)
{
    juce::WavAudioFormat wav;
    return std::unique_ptr<juce::AudioFormatReader>(
        wav.createReaderFor(file.createInputStream().release(), true));
}

// Folders are counted as well as files, so a leftover temporary item of either kind shows up in
// the counts.
juce::Array<juce::File> filesIn(const juce::File& folder)
{
    return folder.findChildFiles(juce::File::findFilesAndDirectories, false, "*");
}

// lstat looks at a link itself instead of its target. A missing path gives 0, which never equals
// the expected 0700.
mode_t modeOf(const juce::File& file)
{
    struct stat info;
    return lstat(file.getFullPathName().toRawUTF8(), &info) == 0 ? (info.st_mode & 07777) : 0;
}
} // namespace

TEST_F(KickExport, NamesTheFileAfterPresetAndNoteWithoutSharpsOrPathCharacters)
{
    struct Case
    {
        int preset;
        const char* renamedTo;
        const char* expected;
    };
    // In the last case the slashes, colon and question mark go but dots and the space stay:
    // "../../x/y: z?" becomes "....xy z", which can no longer climb out of the folder.
    const Case cases[] = {{0, nullptr, "BOMBO Init A1.wav"},
                          {2, nullptr, "BOMBO Dembow - Seco A1.wav"},
                          {0, "../../x/y: z?", "BOMBO ....xy z A1.wav"}};
    for (const auto& c : cases)
    {
        // The preset is loaded before the rename, so that loading cannot replace the name under
        // test.
        processor.presetManager->loadFactoryPreset(c.preset);
        if (c.renamedTo != nullptr)
            processor.presetManager->currentName = c.renamedTo;
        const auto file = processor.exportKickToWav();
        EXPECT_EQ(file, exportFolder().getChildFile(c.expected));
        EXPECT_TRUE(file.existsAsFile()) << c.expected;
    }
    EXPECT_EQ(filesIn(exportFolder()).size(), 3);
    EXPECT_EQ(modeOf(exportFolder()), 0700u);
}

TEST_F(KickExport, Writes44100HzStereo24BitOfTheRenderedLength)
{
    for (const float lengthMs : {420.0f, 3000.0f})
    {
        processor.setParameterValue("len", lengthMs);
        const auto file = processor.exportKickToWav();
        ASSERT_TRUE(file.existsAsFile());
        const auto reader = openWav(file);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->sampleRate, 44100.0);
        EXPECT_EQ(reader->numChannels, 2u);
        EXPECT_EQ(reader->bitsPerSample, 24u);
        // The render lasts 20 ms longer than the len parameter: 420 ms gives 440 ms, or 19404
        // frames, and 3000 ms gives 133182.
        const auto expectedFrames = (juce::int64)((lengthMs + 20.0) * 44100.0 / 1000.0);
        ASSERT_EQ(reader->lengthInSamples, expectedFrames) << lengthMs;

        const int frames = (int)reader->lengthInSamples;
        juce::AudioBuffer<float> audio(2, frames);
        ASSERT_TRUE(reader->read(&audio, 0, frames, 0, true, true));
        const auto render =
            renderKickToBuffer(processor.readKickParams(), 44100.0, true, &processor.userSamples);
        ASSERT_EQ((int)render.size(), frames);
        EXPECT_GT(audio.getMagnitude(0, 0, frames), 0.1f) << "the export is silent";
        for (int i = 0; i < frames; ++i)
        {
            ASSERT_EQ(audio.getSample(0, i), audio.getSample(1, i)) << "frame " << i;
            // The file cannot hold values beyond full scale, so the render is clamped first. The
            // tolerance is 1/2^23, one step of a 24-bit sample.
            ASSERT_NEAR(audio.getSample(0, i), juce::jlimit(-1.0f, 1.0f, render[(size_t)i]),
                        1.0f / 8388608.0f)
                << "frame " << i;
        }
    }
}

TEST_F(KickExport, AReExportReplacesTheOldFileWhole)
{
    const auto first = processor.exportKickToWav();
    ASSERT_TRUE(first.existsAsFile());
    const auto freshSize = first.getSize();

    // A larger old file of the same name, read-only: it must be replaced, never appended to.
    juce::MemoryBlock junk(1 << 20);
    junk.fillWith(0x5a);
    ASSERT_TRUE(first.replaceWithData(junk.getData(), junk.getSize()));
    // On POSIX, renaming a new file over a read-only one needs write permission on the folder
    // only, while opening the old file for writing would fail for an ordinary user.
    ASSERT_TRUE(first.setReadOnly(true));

    const auto second = processor.exportKickToWav();
    EXPECT_EQ(second, first);
    EXPECT_EQ(second.getSize(), freshSize);
    const auto reader = openWav(second);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->lengthInSamples, (juce::int64)((processor.readKickParams().len + 20.0) * 44.1));
    EXPECT_EQ(filesIn(exportFolder()).size(), 1);
}

TEST_F(KickExport, AFailedWriteGivesNoFileAndKeepsTheOldExport)
{
    // The name stays the same for both exports, so the second one aims at the file that must
    // survive.
    processor.presetManager->currentName = "Init";
    const auto old = processor.exportKickToWav();
    ASSERT_TRUE(old.existsAsFile());
    juce::MemoryBlock oldBytes;
    ASSERT_TRUE(old.loadFileAsData(oldBytes));

    // The disk "fills up" part-way through the next, longer export.
    processor.setParameterValue("len", 2000.0f);
    // Declared outside the block so that the limit ends before the checks below read the files.
    // 2020 ms of 24-bit stereo takes 89082 frames of 6 bytes, 534492 bytes, well over the 200000
    // allowed.
    juce::File failed;
    {
        const bombo_test::DiskLimit limited(200000);
        ASSERT_TRUE(limited.active());
        failed = processor.exportKickToWav();
    }

    EXPECT_EQ(failed, juce::File());
    juce::MemoryBlock nowBytes;
    ASSERT_TRUE(old.loadFileAsData(nowBytes));
    EXPECT_EQ(nowBytes, oldBytes);
    EXPECT_EQ(filesIn(exportFolder()).size(), 1) << "a partial file was left behind";
}

TEST_F(KickExport, AnUnwritableTemporaryFolderGivesNoFile)
{
    const auto scratch = bombo_test::makeScratchFolder("unwritable");
    const auto plainFile = scratch.getChildFile("not-a-folder");
    ASSERT_TRUE(plainFile.replaceWithText("x"));

    // The first path lies below a plain file, so it cannot be created; /proc/self takes no new
    // files, even from the superuser.
    std::vector<juce::File> folders{plainFile.getChildFile("tmp"), juce::File("/proc/self")};
    const auto readOnly = scratch.getChildFile("read-only");
    if (geteuid() != 0) // the superuser writes into read-only folders anyway
    {
        readOnly.createDirectory();
        chmod(readOnly.getFullPathName().toRawUTF8(), 0500);
        folders.push_back(readOnly);
    }

    for (const auto& folder : folders)
    {
        useTemporaryFolder(folder);
        EXPECT_EQ(processor.exportKickToWav(), juce::File()) << folder.getFullPathName();
    }
    // Permissions are given back so that the folder can be cleaned up. For the superuser it was
    // never created, and the count below is 0 anyway.
    chmod(readOnly.getFullPathName().toRawUTF8(), 0700);
    EXPECT_EQ(filesIn(readOnly).size(), 0);
}

TEST_F(KickExport, NeverWritesThroughAPlantedLink)
{
    const auto elsewhere = bombo_test::makeScratchFolder("elsewhere");
    // The link leads to a real, writable folder, so an export that followed it would succeed and
    // show up in elsewhere.
    ASSERT_EQ(symlink(elsewhere.getFullPathName().toRawUTF8(), exportFolder().getFullPathName().toRawUTF8()),
              0);

    const auto file = processor.exportKickToWav();
    EXPECT_EQ(file.getParentDirectory(), perUserFolder());
    EXPECT_TRUE(file.existsAsFile());
    EXPECT_EQ(modeOf(perUserFolder()), 0700u);
    EXPECT_EQ(filesIn(elsewhere).size(), 0);

    // With the per-user folder taken by a link as well, there is nowhere safe to write.
    ASSERT_TRUE(perUserFolder().deleteRecursively());
    ASSERT_EQ(symlink(elsewhere.getFullPathName().toRawUTF8(), perUserFolder().getFullPathName().toRawUTF8()),
              0);
    EXPECT_EQ(processor.exportKickToWav(), juce::File());
    EXPECT_EQ(filesIn(elsewhere).size(), 0);
}

TEST_F(KickExport, AvoidsAFolderThatIsNotItsOwnAndClosesItsOwn)
{
    // A plain file in the way.
    ASSERT_TRUE(exportFolder().replaceWithText("squatter"));
    EXPECT_EQ(processor.exportKickToWav().getParentDirectory(), perUserFolder());
    ASSERT_TRUE(exportFolder().deleteFile());

    // One of our own folders left open to everyone is closed before use.
    ASSERT_TRUE(exportFolder().createDirectory());
    // A separate chmod is needed because the umask would limit the mode given at creation.
    chmod(exportFolder().getFullPathName().toRawUTF8(), 0777);
    EXPECT_EQ(processor.exportKickToWav().getParentDirectory(), exportFolder());
    EXPECT_EQ(modeOf(exportFolder()), 0700u);

    // Skipping returns from the test at once, so this part has to stay last.
    if (geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a folder to another user";
    // The folder keeps mode 0700 and the superuser could still write into it, so only its owner
    // gives a reason to avoid it.
    ASSERT_EQ(chown(exportFolder().getFullPathName().toRawUTF8(), 12345, 12345), 0);
    const auto file = processor.exportKickToWav();
    EXPECT_EQ(file.getParentDirectory(), perUserFolder());
    EXPECT_TRUE(file.existsAsFile());
}

TEST_F(KickExport, TakesAJustLoadedSampleBeforeTheAudioThreadHasIt)
{
    const auto folder = bombo_test::makeScratchFolder("click");
    juce::AudioBuffer<float> square(1, 4800);
    // The sign flips every 40 samples, a period of 80, which is 600 Hz at 48000 Hz.
    for (int i = 0; i < 4800; ++i)
        square.setSample(0, i, (i / 40) % 2 ? 0.9f : -0.9f);
    const auto clickFile = folder.getChildFile("square.wav");
    {
        juce::WavAudioFormat wav;
        // The writer owns the stream, and the block's end destroys both, so the file is complete
        // before it is loaded.
        std::unique_ptr<juce::AudioFormatWriter> writer(
            wav.createWriterFor(new juce::FileOutputStream(clickFile), 48000.0, 1, 24, {}, 0));
        ASSERT_NE(writer, nullptr);
        writer->writeFromAudioSampleBuffer(square, 0, 4800);
    }

    // The samples are copied into memory because the second export has the same name and replaces
    // the first file.
    auto readAll = [](const juce::File& file)
    {
        const auto reader = openWav(file);
        juce::AudioBuffer<float> audio(1, (int)reader->lengthInSamples);
        reader->read(&audio, 0, audio.getNumSamples(), 0, true, false);
        return std::vector<float>(audio.getReadPointer(0), audio.getReadPointer(0) + audio.getNumSamples());
    };

    const auto builtIn = readAll(processor.exportKickToWav());
    ASSERT_TRUE(processor.loadUserClick(0, clickFile));
    // With the engine's own copy still empty, the sample can reach the export only from the
    // processor's side.
    ASSERT_TRUE(processor.engine.userSamples[0].empty()); // no audio block has run
    const auto withSample = readAll(processor.exportKickToWav());

    ASSERT_EQ(withSample.size(), builtIn.size());
    const auto render = renderKickToBuffer(processor.readKickParams(), 44100.0, true, &processor.userSamples);
    float difference = 0.0f;
    for (size_t i = 0; i < render.size(); ++i)
    {
        ASSERT_NEAR(withSample[i], juce::jlimit(-1.0f, 1.0f, render[i]), 1.0f / 8388608.0f) << "frame " << i;
        difference = std::max(difference, std::abs(withSample[i] - builtIn[i]));
    }
    // Guards against a sample ignored by both the export and the direct render, which would still
    // match each other.
    EXPECT_GT(difference, 0.01f);
}
