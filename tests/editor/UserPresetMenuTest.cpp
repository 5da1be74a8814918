/*
 * Builds the preset menu and feeds menu and dialog results straight to their handlers, without
 * opening any window. Item ids carry the choice: 1 to 14 are factory presets, 1000 to 4999 are
 * positions in the list of user files, and 5000 and 5001 are the two commands. The same file list
 * must go to buildPresetMenu and handlePresetMenuResult, since an id means nothing without it.
 * User presets are real files, so the presets folder is emptied around each test.
 */
#include "EditorTestSupport.h"
#include "PanelTestSupport.h"
#include "editor/Content.h"
#include "processor/BomboProcessor.h"
#include "support/DiskLimit.h"

#include <gtest/gtest.h>

#include <vector>

using editor_test::entriesOf;

namespace
{
class UserPresetMenu : public testing::Test
{
protected:
    // Deletes everything in the folder that getPresetsFolder() returns, so that must be a place
    // the tests may empty. The processor and the panel already exist at this point, since members
    // are built before SetUp runs.
    void SetUp() override { PresetManager::getPresetsFolder().deleteRecursively(); }
    void TearDown() override { PresetManager::getPresetsFolder().deleteRecursively(); }

    // Writes the smallest preset file the tests need. The elements go in as raw XML, so the caller
    // must pass well-formed tags.
    juce::File writePreset(const juce::String& name, const juce::String& elements = {})
    {
        const auto file = PresetManager::getPresetsFolder().getChildFile(name + ".kezp");
        file.replaceWithText("<KEZPRESET product=\"BOMBO\">" + elements + "</KEZPRESET>");
        return file;
    }
    float value(const char* id) { return processor.parameters.getRawParameterValue(id)->load(); }

    BomboProcessor processor;
    bui::Content content{processor};
};

TEST_F(UserPresetMenu, WithoutUserFilesOnlyTheFactoryPresetsAndTheCommands)
{
    const auto entries = entriesOf(content.buildPresetMenu({}));
    // One header, 14 factory presets, a separator and two commands make 18. The check stops the
    // test before the fixed indices below could run past the end.
    ASSERT_EQ(entries.size(), 18u);
    EXPECT_TRUE(entries[0].header);
    EXPECT_EQ(entries[0].text, "PRESETS DE FABRICA");
    for (int i = 0; i < 14; ++i)
    {
        const auto& e = entries[(size_t)i + 1];
        // Ids start at 1 because a JUCE popup menu returns 0 when it is dismissed without a
        // choice.
        EXPECT_EQ(e.id, i + 1);
        EXPECT_EQ(e.text, processor.getProgramName(i));
        EXPECT_TRUE(e.enabled);
        EXPECT_EQ(e.ticked, i == 1); // the starting preset
    }
    EXPECT_TRUE(entries[15].separator);
    EXPECT_EQ(entries[16].id, 5000);
    EXPECT_EQ(entries[16].text, "Guardar preset...");
    EXPECT_EQ(entries[17].id, 5001);
    EXPECT_EQ(entries[17].text, "Abrir carpeta de presets");
    EXPECT_FALSE(entries[16].ticked || entries[17].ticked);
}

TEST_F(UserPresetMenu, UserFilesFollowTheirHeaderAndAFactoryNameTicksBoth)
{
    writePreset("Init");
    writePreset("Mine");
    processor.presetManager->currentName = "Init";
    const auto files = processor.presetManager->getUserPresetFiles();
    const auto entries = entriesOf(content.buildPresetMenu(files));
    // The 18 entries from before plus a second header and two files. The user block starts at
    // index 15, between the last factory preset and the separator.
    ASSERT_EQ(entries.size(), 21u);
    EXPECT_TRUE(entries[1].ticked); // factory Init
    EXPECT_TRUE(entries[15].header);
    EXPECT_EQ(entries[15].text, "MIS PRESETS");
    EXPECT_EQ(entries[16].id, 1000);
    EXPECT_EQ(entries[16].text, "Init");
    // The tick goes by name alone, so a user file called like a factory preset is ticked along
    // with it.
    EXPECT_TRUE(entries[16].ticked);
    EXPECT_EQ(entries[17].id, 1001);
    EXPECT_EQ(entries[17].text, "Mine");
    EXPECT_FALSE(entries[17].ticked);
}

TEST_F(UserPresetMenu, MoreThan4000FilesListTheFirst4000AndKeepTheCommands)
{
    juce::Array<juce::File> files;
    // Paths are enough here, as building the menu does not need the files to exist. The last three
    // are over the limit.
    for (int i = 0; i < 4003; ++i)
        files.add(juce::File("/presets/" + juce::String(i).paddedLeft('0', 5) + ".kezp"));
    const auto entries = entriesOf(content.buildPresetMenu(files));
    int userItems = 0;
    for (const auto& e : entries)
    {
        // File number 4000, counted from 0, would get id 1000 + 4000 = 5000, the id of the save
        // command. Stopping at 4000 files keeps the two ranges apart.
        if (e.id >= 1000 && e.id < 5000)
            ++userItems;
        if (e.id == 5000)
            EXPECT_EQ(e.text, "Guardar preset...");
    }
    EXPECT_EQ(userItems, 4000);
    EXPECT_EQ(entries.back().id, 5001);
    EXPECT_EQ(entries.back().text, "Abrir carpeta de presets");
}

TEST_F(UserPresetMenu, ResultsLoadFromTheListingTheMenuShowed)
{
    writePreset("Mine", "<P id=\"len\" v=\"900\"/>");
    const auto files = processor.presetManager->getUserPresetFiles();

    auto undoBefore = processor.undoStack.size();
    // Id 1000 is the first file of the list passed in. Using the list the menu was built from
    // keeps the id on the file the user saw, even if the folder has changed since.
    content.handlePresetMenuResult(1000, files);
    EXPECT_EQ(processor.presetManager->currentName, "Mine");
    EXPECT_NEAR(value("len"), 900.0f, 0.05f);
    EXPECT_EQ(processor.undoStack.size(), undoBefore + 1);

    // Factory ids are one above the program number, so 8 loads program 7.
    content.handlePresetMenuResult(8, files);
    EXPECT_EQ(processor.presetManager->currentName, "Hardstyle - Distorsion");
    EXPECT_EQ(processor.undoStack.size(), undoBefore + 2);

    // Past the listing: an empty path, which does not load, but the undo step is taken first.
    content.handlePresetMenuResult(1001, files);
    EXPECT_EQ(processor.presetManager->currentName, "Hardstyle - Distorsion");
    EXPECT_EQ(processor.undoStack.size(), undoBefore + 3);

    undoBefore = processor.undoStack.size();
    // An id outside every range must be ignored entirely, without even an undo step.
    content.handlePresetMenuResult(7000, files);
    EXPECT_EQ(processor.undoStack.size(), undoBefore);
}

TEST_F(UserPresetMenu, TheSaveDialogSavesOnlyOnGuardarWithAUsableName)
{
    // 0 is the cancelled dialog and 1 the Guardar button, so a name alone does not save.
    content.handleSavePresetResult(0, "Kick 1");
    EXPECT_FALSE(PresetManager::getPresetsFolder().getChildFile("Kick 1.kezp").exists());

    content.handleSavePresetResult(1, "   ");
    EXPECT_EQ(processor.presetManager->getUserPresetFiles().size(), 0);

    const auto undoBefore = processor.undoStack.size();
    // The spaces around the name are trimmed before it becomes both the file name and the current
    // preset name.
    content.handleSavePresetResult(1, "  Kick 1 ");
    EXPECT_TRUE(PresetManager::getPresetsFolder().getChildFile("Kick 1.kezp").existsAsFile());
    EXPECT_EQ(processor.presetManager->currentName, "Kick 1");
    // Saving leaves the sound as it is, so there is nothing to undo.
    EXPECT_EQ(processor.undoStack.size(), undoBefore);

    const auto files = processor.presetManager->getUserPresetFiles();
    const auto entries = entriesOf(content.buildPresetMenu(files));
    EXPECT_TRUE(entries[16].ticked);
    EXPECT_EQ(entries[16].text, "Kick 1");
}

// A save that fails tells the user, since the dialog has already closed; a save that works, a cancelled one
// and a name with nothing usable in it tell nothing.
TEST_F(UserPresetMenu, AFailedSaveIsToldAndNoOtherIs)
{
    std::vector<juce::String> told;
    // Replaces the message shown to the user with a record of its text, so the test can count the
    // messages.
    content.tellUser = [&](const juce::String& title, const juce::String& message)
    { told.push_back(title + ": " + message); };
    const auto folder = PresetManager::getPresetsFolder();

    content.handleSavePresetResult(1, "Kick 1");
    content.handleSavePresetResult(0, "Kick 2");
    content.handleSavePresetResult(1, "   ");
    EXPECT_TRUE(told.empty());
    // This name must survive both failures below, so it has to be in place first.
    ASSERT_EQ(processor.presetManager->currentName, "Kick 1");

    {
        // A full disk: the file cannot be written whole.
        bombo_test::DiskLimit fullDisk(512);
        // If the limit did not take hold, the save would succeed and the count of messages would
        // be wrong for another reason. The limit object lives just in this block, so the steps
        // after it can write again.
        ASSERT_TRUE(fullDisk.active());
        content.handleSavePresetResult(1, "Kick lleno");
    }
    // The presets folder is a file, so no preset can go in it (whoever runs the test, root included).
    ASSERT_TRUE(folder.deleteRecursively());
    ASSERT_TRUE(folder.replaceWithText("not a folder"));
    content.handleSavePresetResult(1, "Kick 3");
    ASSERT_TRUE(folder.deleteFile());

    // One message for the full disk and one for the blocked folder.
    ASSERT_EQ(told.size(), 2u);
    for (const auto& t : told)
        EXPECT_EQ(t, "Guardar preset: no se pudo guardar el preset");
    EXPECT_FALSE(folder.getChildFile("Kick lleno.kezp").exists());
    EXPECT_EQ(processor.presetManager->currentName, "Kick 1");
}

// Long names in scripts of several bytes a character are either saved under the current name or told as a
// failure; never neither.
TEST_F(UserPresetMenu, ALongNameIsSavedOrToldNeverLostInSilence)
{
    int toldCount = 0;
    content.tellUser = [&](const juce::String&, const juce::String&) { ++toldCount; };
    const juce::String cyrillic = juce::String::fromUTF8("\xd0\x96"),
                       cjk = juce::String::fromUTF8("\xe9\xbc\x93");
    // The byte lengths are what matters: 119 characters of two bytes make 238, 79 of three bytes
    // make 237, and 300 letters make 300, before the extension is added.
    const juce::String names[] = {juce::String::repeatedString(cyrillic, 119),
                                  juce::String::repeatedString(cjk, 79),
                                  juce::String::repeatedString("a", 300)};
    for (const auto& name : names)
    {
        // Put back to a name that none of the saves can produce, so any change shows that the save
        // went through.
        processor.presetManager->currentName = "Init";
        const int toldBefore = toldCount;
        content.handleSavePresetResult(1, name);
        const bool saved = processor.presetManager->currentName != "Init";
        // The file is looked up under the current name and not the typed one, because a long name
        // may be stored in a different form.
        if (saved)
            EXPECT_TRUE(PresetManager::getPresetsFolder()
                            .getChildFile(processor.presetManager->currentName + ".kezp")
                            .existsAsFile());
        // Exactly one of the two must hold: saved and told fails the check, and so does neither.
        EXPECT_NE(saved, toldCount > toldBefore) << name.getNumBytesAsUTF8() << " bytes";
    }
}
} // namespace
