/*
 * Exercises the choice of the folder for settings and presets when HOME names no usable home. The
 * parameterised fixture sets HOME and points TMPDIR at a scratch folder; its tests plant links,
 * files or open folders under the names the lookup tries and see which one it settles on. The
 * lookup reads the disk again on later calls, so a test can change the disk and ask again with the
 * same processor.
 */
#include "processor/BomboProcessor.h"
#include "processor/ThemeFile.h"
#include "support/PlantedFiles.h"
#include "support/ScopedEnvironment.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
using bombo_test::ScopedEnvironment;

// Folders are compared as path strings; an empty juce::File, the answer when there is no folder,
// reads as "".
juce::String pathOf(const juce::File& file)
{
    return file.getFullPathName();
}

struct Owner
{
    uid_t uid = 0;
    mode_t mode = 0;
};

// Uses lstat, so a link under the name is described itself, not its target. If nothing is there
// the result is uid 0 and mode 0, which a check for mode 0700 rejects even when the tests run as
// root.
Owner ownerOf(const juce::File& file)
{
    struct stat info;
    if (lstat(file.getFullPathName().toRawUTF8(), &info) != 0)
        return {};
    // The mask drops the file type but keeps setuid, setgid and sticky, so an extra special bit
    // also fails a comparison with 0700.
    return {info.st_uid, info.st_mode & 07777};
}

// A user without a home (HOME empty or the root), with a temporary folder of the test's own.
class WithoutAHome : public testing::TestWithParam<const char*>
{
protected:
    juce::File vendorFolder() const { return temporary.getChildFile("NADIR-AUDIO"); }
    juce::File perUserFolder() const
    {
        // Effective user 1000 gets NADIR-AUDIO-1000.
        return temporary.getChildFile("NADIR-AUDIO-" + juce::String((juce::int64)geteuid()));
    }

    // Members are built in declaration order: temporaryFolder reads the path of temporary, so
    // temporary must stay above it.
    const juce::File temporary = bombo_test::makeScratchFolder("tmp-without-home");
    const ScopedEnvironment home{"HOME", GetParam()};
    const ScopedEnvironment temporaryFolder{"TMPDIR", temporary.getFullPathName().toRawUTF8()};
};

TEST_P(WithoutAHome, TheFolderIsPrivateToTheUser)
{
    const auto folder = getUserDataFolder();
    EXPECT_EQ(pathOf(folder), pathOf(vendorFolder().getChildFile("BOMBO")));
    EXPECT_TRUE(folder.isDirectory());
    EXPECT_EQ(ownerOf(vendorFolder()).uid, geteuid());
    EXPECT_EQ(ownerOf(vendorFolder()).mode, 0700u);

    // The settings and presets live there like anywhere else.
    BomboProcessor processor;
    processor.setTheme(1);
    EXPECT_EQ(readThemeIndex(), 1);
    ASSERT_TRUE(processor.presetManager->savePreset("Mine"));
    EXPECT_TRUE(folder.getChildFile("Presets/Mine.kezp").existsAsFile());
}

TEST_P(WithoutAHome, NoOneElsesFolderIsUsed)
{
    // Has to stay empty throughout: an entry in it would mean a write went through one of the
    // links.
    const auto elsewhere = bombo_test::makeScratchFolder("planted-elsewhere");

    // A link planted under the name is not followed: the per-user name is used instead.
    ASSERT_TRUE(bombo_test::plantLink(vendorFolder(), elsewhere.getFullPathName()));
    BomboProcessor processor;
    EXPECT_EQ(pathOf(getUserDataFolder()), pathOf(perUserFolder().getChildFile("BOMBO")));
    processor.setTheme(2);
    EXPECT_TRUE(processor.presetManager->savePreset("Mine"));
    EXPECT_EQ(elsewhere.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ(ownerOf(perUserFolder()).mode, 0700u);
    // Frees the per-user name for the second link and takes the stored theme 2 with it.
    ASSERT_TRUE(perUserFolder().deleteRecursively());

    // With the per-user name taken by a link as well there is nowhere safe: nothing is written.
    ASSERT_TRUE(bombo_test::plantLink(perUserFolder(), elsewhere.getFullPathName()));
    EXPECT_EQ(pathOf(getUserDataFolder()), "");
    processor.setTheme(1);
    // 0 is the default: the earlier 2 was deleted with its folder and the 1 just set had nowhere
    // to go.
    EXPECT_EQ(readThemeIndex(), 0);
    EXPECT_FALSE(processor.presetManager->savePreset("Mine"));
    EXPECT_TRUE(processor.presetManager->getUserPresetFiles().isEmpty());
    EXPECT_EQ(elsewhere.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
}

// A file under the name is no folder: the per-user name is used, and the file is left alone.
TEST_P(WithoutAHome, AFileInThePlaceOfTheFolderIsAvoided)
{
    ASSERT_TRUE(vendorFolder().replaceWithText("planted"));
    BomboProcessor processor;
    EXPECT_EQ(pathOf(getUserDataFolder()), pathOf(perUserFolder().getChildFile("BOMBO")));
    EXPECT_TRUE(processor.presetManager->savePreset("Mine"));
    EXPECT_TRUE(perUserFolder().getChildFile("BOMBO/Presets/Mine.kezp").existsAsFile());
    EXPECT_EQ(ownerOf(perUserFolder()).mode, 0700u);
    EXPECT_EQ(vendorFolder().loadFileAsString(), "planted");
}

TEST_P(WithoutAHome, AnOwnFolderLeftOpenIsClosedAndAStrangersIsAvoided)
{
    ASSERT_TRUE(vendorFolder().createDirectory());
    ASSERT_EQ(chmod(vendorFolder().getFullPathName().toRawUTF8(), 0777), 0);
    EXPECT_EQ(pathOf(getUserDataFolder()), pathOf(vendorFolder().getChildFile("BOMBO")));
    EXPECT_EQ(ownerOf(vendorFolder()).mode, 0700u);

    // The checks above have already run for an ordinary user; the skip leaves out just the change
    // of owner.
    if (geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a folder to another user";
    // The mode is still 0700 from the call above, so the owner alone makes the folder
    // unacceptable.
    ASSERT_EQ(chown(vendorFolder().getFullPathName().toRawUTF8(), 12345, 12345), 0);
    EXPECT_EQ(pathOf(getUserDataFolder()), pathOf(perUserFolder().getChildFile("BOMBO")));
}

INSTANTIATE_TEST_SUITE_P(HomeEmptyOrRoot, WithoutAHome, testing::Values("", "/"));

// No home and no usable temporary folder: the defaults hold, and nothing is made anywhere, least of all at
// the root of the file system.
TEST(UserDataFolder, WithNowherePrivateNothingIsWritten)
{
    // A path below a plain file cannot be created, which makes this TMPDIR unusable.
    const auto plainFile = bombo_test::makeScratchFolder("no-tmp").getChildFile("a-file");
    ASSERT_TRUE(plainFile.replaceWithText("x"));
    const char* rootEntries[] = {"/NADIR-AUDIO", "/BOMBO", "/Presets", "/tema.txt", "/ventana.txt"};
    std::vector<bool> existedBefore;
    // The machine may already have such entries, so their state is compared before and after
    // instead of demanding that they are absent.
    for (const char* entry : rootEntries)
        existedBefore.push_back(juce::File(entry).exists());

    for (const char* home : {"", "/"})
        for (const auto& temporary : {juce::String(), plainFile.getFullPathName()})
        {
            const ScopedEnvironment scopedHome("HOME", home);
            const ScopedEnvironment scopedTemporary("TMPDIR", temporary.toRawUTF8());
            const auto what = "HOME \"" + juce::String(home) + "\", TMPDIR \"" + temporary + "\"";
            EXPECT_EQ(pathOf(getUserDataFolder()), "") << what;
            BomboProcessor processor;
            EXPECT_EQ(processor.themeIndex, 0) << what;
            processor.setTheme(2);
            EXPECT_EQ(readThemeIndex(), 0) << what;
            EXPECT_FALSE(processor.presetManager->savePreset("Mine")) << what;
            // A failed save leaves the starting preset's name in place.
            EXPECT_EQ(processor.presetManager->currentName, "Reggaeton - Kick Pegado") << what;
            EXPECT_TRUE(processor.presetManager->getUserPresetFiles().isEmpty()) << what;
            EXPECT_EQ(pathOf(PresetManager::getPresetsFolder()), "") << what;
        }

    for (size_t i = 0; i < std::size(rootEntries); ++i)
        EXPECT_EQ(juce::File(rootEntries[i]).exists(), existedBefore[i]) << rootEntries[i];
}
} // namespace
