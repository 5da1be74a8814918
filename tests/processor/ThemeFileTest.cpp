#include "processor/ThemeFile.h"
#include "processor/BomboProcessor.h"
#include "processor/PlatformFolders.h"
#include "support/DiskLimit.h"
#include "support/PlantedFiles.h"
#include "support/ScopedEnvironment.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace
{
// Every test starts without a user data folder (HOME is the test program's scratch folder).
class ThemeFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Guards the recursive delete below: a failed ASSERT returns from SetUp, so nothing is
        // deleted when the documents folder resolves outside the scratch root.
        ASSERT_TRUE(userData().isAChildOf(bombo_test::scratchRoot()));
        userData().getParentDirectory().deleteRecursively();
    }

    static juce::File userData() { return bombo_test::documentsFolder().getChildFile("NADIR-AUDIO/BOMBO"); }
    static juce::File themeFile() { return userData().getChildFile("tema.txt"); }
};

#if defined(__has_feature)
#define BOMBO_HAS_SANITIZER_FEATURE (__has_feature(address_sanitizer) || __has_feature(thread_sanitizer))
#else
#define BOMBO_HAS_SANITIZER_FEATURE 0
#endif

constexpr juce::int64 hugeFileBytes = juce::int64(1) << 30;

// The process may map no more than `bytes` beyond what it has mapped now.
void limitAddressSpaceGrowth(rlim_t bytes)
{
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    const rlimit limit{(rlim_t)pages * (rlim_t)sysconf(_SC_PAGESIZE) + bytes, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
}
} // namespace

TEST_F(ThemeFile, UserDataFolderIsCreatedAndRecreated)
{
    EXPECT_EQ(getUserDataFolder(), userData());
    EXPECT_TRUE(userData().isDirectory());
    userData().getParentDirectory().deleteRecursively();
    EXPECT_TRUE(getUserDataFolder().isDirectory());
}

TEST_F(ThemeFile, ReadRuleOfTheConstructor)
{
    // The leading whole number counts and is then limited to 0..2: "1.9" gives 1, "7" gives 2,
    // "-3" gives 0, and text without a number gives 0.
    const struct
    {
        const char* text;
        int theme;
    } cases[] = {{" 1\r\n", 1}, {"2x", 2}, {"1.9", 1}, {"7", 2}, {"-3", 0},
                 {"abc", 0},    {"", 0},   {"2", 2},   {"0", 0}};
    EXPECT_EQ(BomboProcessor().themeIndex, 0); // no file at all
    for (const auto& c : cases)
    {
        ASSERT_TRUE(getUserDataFolder().getChildFile("tema.txt").replaceWithText(c.text));
        EXPECT_EQ(BomboProcessor().themeIndex, c.theme) << "\"" << c.text << "\"";
    }
}

TEST_F(ThemeFile, FolderNamedLikeTheFileIsIgnored)
{
    ASSERT_TRUE(themeFile().createDirectory());
    EXPECT_EQ(BomboProcessor().themeIndex, 0);
}

// Whatever stands under the file's name, the processor is made: a FIFO would wait for a writer for ever
// and a device would be read without end. Only a regular file counts, also behind a link.
TEST_F(ThemeFile, OnlyARegularFileIsRead)
{
    ASSERT_TRUE(getUserDataFolder().isDirectory());
    const auto elsewhere = bombo_test::makeScratchFolder("theme-elsewhere");
    const auto regular = elsewhere.getChildFile("regular.txt");
    ASSERT_TRUE(regular.replaceWithText("2"));
    const struct
    {
        const char* linkTarget; // null: a FIFO
        int theme;
    } cases[] = {{nullptr, 0},        {"/dev/zero", 0},  {"/dev/null", 0},
                 {"/dev/urandom", 0}, {"fifo", 0}, // a link to a FIFO
                 {"missing", 0},      {"regular.txt", 2}};

    for (const auto& c : cases)
    {
        const bombo_test::PlantedEntry entry(themeFile(), c.linkTarget, elsewhere);
        ASSERT_TRUE(entry.isPlanted()) << entry.describe();
        EXPECT_EQ(readThemeIndex(), c.theme) << entry.describe();
        EXPECT_EQ(BomboProcessor().themeIndex, c.theme) << entry.describe();
        EXPECT_FALSE(entry.readerWasStuck()) << entry.describe() << ": the reader waited for a writer";
    }
}

// Only the first bytes are read: a sparse 1 GiB file (read whole, a gigabyte of memory) gives its value
// with little memory to spare. Run in a forked child, whose address space is limited.
TEST_F(ThemeFile, AHugeFileIsReadByItsFirstBytes)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || BOMBO_HAS_SANITIZER_FEATURE
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit in a limited address space";
#endif
    ASSERT_TRUE(getUserDataFolder().isDirectory());
    {
        juce::FileOutputStream stream(themeFile());
        ASSERT_TRUE(stream.openedOk());
        ASSERT_TRUE(stream.writeText("2\r\n", false, false, nullptr));
        ASSERT_TRUE(stream.setPosition(hugeFileBytes - 1));
        ASSERT_TRUE(stream.writeByte(0));
    }
    ASSERT_EQ(themeFile().getSize(), hugeFileBytes);

    EXPECT_EXIT(
        {
            limitAddressSpaceGrowth(256 << 20);
            std::_Exit(readThemeIndex());
        },
        testing::ExitedWithCode(2), "");
}

// The number is read as a long and clamped, as the read rule says, however many digits it has.
TEST_F(ThemeFile, NumbersBeyondAnIntAreClamped)
{
    const struct
    {
        const char* text;
        int theme;
    } cases[] = {{"4294967297", 2}, {"-4294967295", 0}, {"99999999999999999999999", 2}, {"0000000001", 1}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(getUserDataFolder().getChildFile("tema.txt").replaceWithText(c.text));
        EXPECT_EQ(readThemeIndex(), c.theme) << c.text;
    }
}

TEST_F(ThemeFile, SetThemeClampsAndWritesOneCharacter)
{
    const struct
    {
        int chosen, stored;
        const char* text;
    } cases[] = {{1, 1, "1"}, {5, 2, "2"}, {-1, 0, "0"}};
    BomboProcessor processor;
    for (const auto& c : cases)
    {
        processor.setTheme(c.chosen);
        EXPECT_EQ(processor.themeIndex, c.stored);
        juce::MemoryBlock bytes;
        ASSERT_TRUE(themeFile().loadFileAsData(bytes));
        EXPECT_EQ(bytes.toString(), c.text);
        EXPECT_EQ(bytes.getSize(), 1u);
        EXPECT_EQ(BomboProcessor().themeIndex, c.stored);
    }
    // Nothing but the file itself is left behind in the folder.
    EXPECT_EQ(userData().getNumberOfChildFiles(
                  juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"),
              1);
    // Counts hidden entries too, so a leftover temporary file with a dot name would show up here.
    EXPECT_EQ(userData().getNumberOfChildFiles(juce::File::findFilesAndDirectories, "*"), 1);
}

// A write that fails half-way (here: the disk refuses every byte) must leave the old theme file whole.
TEST_F(ThemeFile, FailedWriteKeepsTheOldFile)
{
    BomboProcessor processor;
    processor.setTheme(1);

    // Starts as true so that the check below can only pass if replaceSettingsFile itself returned
    // false.
    bool written = true;
    {
        const bombo_test::DiskLimit noBytes(0);
        ASSERT_TRUE(noBytes.active());
        processor.setTheme(2);
        written = replaceSettingsFile(themeFile(), "0");
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(processor.themeIndex, 2); // in effect for this run
    EXPECT_EQ(themeFile().loadFileAsString(), "1");
    EXPECT_EQ(userData().getNumberOfChildFiles(juce::File::findFilesAndDirectories, "*"), 1);
}

TEST_F(ThemeFile, SettingsFileUsesCrlfLineEnds)
{
    const auto file = getUserDataFolder().getChildFile("prueba.txt");
    // A lone LF gains a CR, while the CRLF already there is not doubled.
    ASSERT_TRUE(replaceSettingsFile(file, "a\nb\r\nc"));
    EXPECT_EQ(file.loadFileAsString(), "a\r\nb\r\nc");
}

TEST(PlatformFolders, DocumentsFolderFallsBackUnderHomeNeverTheRoot)
{
    using bombo_test::ScopedEnvironment;
    const auto home = bombo_test::makeScratchFolder("home-without-documents");
    {
        ScopedEnvironment scopedHome("HOME", home.getFullPathName().toRawUTF8());
        EXPECT_EQ(platform::documentsFolder(), home.getChildFile("Documents"));
    }
    // Without a home there is no documents folder at all (the user data folder goes elsewhere).
    for (const char* badHome : {"", "/"})
    {
        ScopedEnvironment scopedHome("HOME", badHome);
        EXPECT_EQ(platform::documentsFolder().getFullPathName(), "") << badHome;
    }
    EXPECT_EQ(platform::documentsFolder(), bombo_test::documentsFolder());
}
