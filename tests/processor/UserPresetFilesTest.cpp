/*
 * Drives the preset manager of a real processor against real files: saving, loading, listing,
 * stepping, and the refusal of names and files that do not fit. The fixture empties the presets
 * folder around each test, and the tests put files there by saving or by writing raw text or
 * bytes. Results are read back from the parameters, from currentName and from the folder itself,
 * since a load or save that fails must leave them as they were. The later tests turn to names
 * measured in UTF-8 bytes, files with a byte-order mark, and the hidden file a save writes
 * through.
 */
#include "processor/BomboProcessor.h"
#include "processor/UserDataFolder.h"
#include "support/DiskLimit.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/inotify.h>
#include <unistd.h>

namespace
{
// Every test starts with an empty presets folder.
class UserPresetFiles : public testing::Test
{
protected:
    // Asking for the folder after deleting it is what creates it again, so the second call both
    // makes and checks the empty folder. The processor member has been built before this runs.
    void SetUp() override
    {
        PresetManager::getPresetsFolder().deleteRecursively();
        ASSERT_TRUE(folder().isDirectory());
    }
    void TearDown() override { folder().deleteRecursively(); }

    static juce::File folder() { return PresetManager::getPresetsFolder(); }

    // Uses EXPECT because GoogleTest's ASSERT macros return without a value and so cannot stand in
    // a function that returns the file.
    juce::File write(const juce::String& fileName, const juce::String& text)
    {
        const auto file = folder().getChildFile(fileName);
        EXPECT_TRUE(file.replaceWithText(text));
        return file;
    }
    // The elements are pasted in unescaped, so the caller supplies them as finished XML.
    juce::File writeValues(const juce::String& name, const juce::String& elements)
    {
        return write(name + ".kezp",
                     "<?xml version=\"1.0\"?>\n<KEZPRESET product=\"BOMBO\">" + elements + "</KEZPRESET>");
    }

    // Gives the value in the parameter's own unit, not the normalised 0 to 1. JUCE returns null
    // for an unknown id, so the id must exist in the layout.
    float value(const char* id) { return processor.parameters.getRawParameterValue(id)->load(); }
    PresetManager& presets() { return *processor.presetManager; }
    // Keeps the order of the listing, so comparing the result with a list checks the sorting as
    // well.
    juce::StringArray fileNames()
    {
        juce::StringArray names;
        for (const auto& f : presets().getUserPresetFiles())
            names.add(f.getFileName());
        return names;
    }

    // GoogleTest builds a new fixture for each test, so parameters and current name start from the
    // starting preset every time.
    BomboProcessor processor;
};

TEST_F(UserPresetFiles, SavedFileHoldsEveryParameterInLayoutOrder)
{
    processor.setParameterValue("len", 420.0f);
    // Blanks and tabs around the typed name are dropped from both the file name and the current
    // name.
    ASSERT_TRUE(presets().savePreset("  Kick 1 \t"));
    const auto file = folder().getChildFile("Kick 1.kezp");
    ASSERT_TRUE(file.existsAsFile());
    EXPECT_EQ(presets().currentName, "Kick 1");

    const auto text = file.loadFileAsString();
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    // Once the CRLF pairs are taken out, a line feed that remains was written without its carriage
    // return.
    EXPECT_FALSE(text.replace("\r\n", "").containsChar('\n')); // CRLF line ends only

    const auto root = juce::parseXML(file);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getTagName(), "KEZPRESET");
    ASSERT_EQ(root->getNumAttributes(), 1);
    EXPECT_EQ(root->getAttributeName(0), "product");
    EXPECT_EQ(root->getAttributeValue(0), "BOMBO");

    // Fatal on a mismatch, because the loop below dereferences the child at each of these indexes.
    ASSERT_EQ(root->getNumChildElements(), 53);
    const auto& parameters = processor.getParameters();
    for (int i = 0; i < 53; ++i)
    {
        const auto* p = root->getChildElement(i);
        // getParameters() hands out the base class; the id and the conversion to real units belong
        // to the ranged type.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameters[i]);
        EXPECT_EQ(p->getTagName(), "P");
        ASSERT_EQ(p->getNumAttributes(), 2);
        EXPECT_EQ(p->getAttributeName(0), "id");
        EXPECT_EQ(p->getAttributeName(1), "v");
        EXPECT_EQ(p->getAttributeValue(0), ranged->getParameterID());
        // The file holds real units: a normalised value is converted first, so len is stored as
        // 420.0 and not as a fraction.
        EXPECT_NEAR(p->getDoubleAttribute("v"), ranged->convertFrom0to1(ranged->getValue()), 1e-3);
    }
    EXPECT_TRUE(text.contains("<P id=\"len\" v=\"420.0\"/>"));
}

TEST_F(UserPresetFiles, SavingAgainReplacesAndLoadingRestores)
{
    processor.setParameterValue("len", 900.0f);
    ASSERT_TRUE(presets().savePreset("Mine"));
    processor.setParameterValue("len", 300.0f);
    ASSERT_TRUE(presets().savePreset("Mine"));
    EXPECT_EQ(fileNames(), juce::StringArray{"Mine.kezp"});

    // The values and the name are moved away from what was saved, so a load that did nothing could
    // not pass.
    processor.setParameterValue("len", 1500.0f);
    processor.setParameterValue("punch", 9.0f);
    presets().currentName = "Other";
    ASSERT_TRUE(presets().loadPresetFile(folder().getChildFile("Mine.kezp")));
    // 900 here would mean that the first save's file had survived the second save.
    EXPECT_NEAR(value("len"), 300.0f, 0.05f);
    EXPECT_NEAR(value("punch"), 4.0f, 1e-4f); // as saved, from the starting preset
    EXPECT_EQ(presets().currentName, "Mine");
}

// Every parameter, away from its default, comes back as it was saved.
TEST_F(UserPresetFiles, ASavedSoundLoadsBackExactly)
{
    // The fixed seed gives the same values in each run, so a failure can be repeated.
    juce::Random random(12);
    std::vector<float> saved;
    for (auto* parameter : processor.getParameters())
    {
        parameter->setValueNotifyingHost(random.nextFloat());
        saved.push_back(parameter->getValue());
    }
    ASSERT_TRUE(presets().savePreset("Round trip"));
    // Moves the parameters off the random values before the load; otherwise a load without effect
    // would look like a perfect round trip.
    presets().loadFactoryPreset(0);
    ASSERT_TRUE(presets().loadPresetFile(folder().getChildFile("Round trip.kezp")));
    for (int i = 0; i < processor.getParameters().size(); ++i)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(processor.getParameters()[i]);
        const auto& range = ranged->getNormalisableRange();
        // The random value need not be one the parameter can hold exactly. It is converted to real
        // units, snapped to a legal value and normalised again, which is what the load is expected
        // to give back.
        const float expected =
            range.convertTo0to1(range.snapToLegalValue(range.convertFrom0to1(saved[(size_t)i])));
        EXPECT_NEAR(ranged->getValue(), expected, 1.0e-5f) << ranged->getParameterID();
    }
}

TEST_F(UserPresetFiles, NamesAreTrimmedAndCannotLeaveTheFolder)
{
    // Characters that cannot stand in a file name are dropped first and leading dots and blanks
    // after that: "../../escape" loses its slashes to become "....escape" and then its dots. In ".
    // . .x" dots and blanks alternate, so stripping one kind once would not be enough. A name with
    // nothing left, like "..", is refused.
    const struct
    {
        const char* typed;
        const char* fileName; // empty: nothing saved
    } cases[] = {
        {"../../escape", "escape.kezp"}, // leading dots would hide the file from the listing
        {".oculto", "oculto.kezp"},
        {". . .x", "x.kezp"},
        {"a/b\\c:d*e?", "abcde.kezp"},
        {"  /  ", ""},
        {"", ""},
        {"..", ""},
        {"line\nbreak", "linebreak.kezp"},
    };
    // Other tests in this process may have left settings files beside the presets folder.
    const auto filesBeside = folder().getParentDirectory().findChildFiles(juce::File::findFiles, false);
    for (const auto& c : cases)
    {
        // A known name set before each save shows whether a refused one touched it.
        presets().currentName = "Before";
        const bool saved = presets().savePreset(c.typed);
        EXPECT_EQ(saved, juce::String(c.fileName).isNotEmpty()) << c.typed;
        if (saved)
        {
            EXPECT_TRUE(folder().getChildFile(c.fileName).existsAsFile()) << c.typed;
            EXPECT_TRUE(fileNames().contains(c.fileName)) << c.typed;
            // The current name is the cleaned name without its extension, not the text as typed.
            EXPECT_EQ(presets().currentName,
                      juce::String(c.fileName).upToLastOccurrenceOf(".kezp", false, false));
        }
        else
            EXPECT_EQ(presets().currentName, "Before") << c.typed;
    }
    // Nothing was written anywhere but the presets folder.
    EXPECT_EQ(folder().getParentDirectory().findChildFiles(juce::File::findFiles, false), filesBeside);
}

// A write that fails half-way (the disk refuses every byte) keeps the old file and the current name.
TEST_F(UserPresetFiles, FailedSaveKeepsTheOldFile)
{
    processor.setParameterValue("len", 900.0f);
    ASSERT_TRUE(presets().savePreset("Mine"));
    const auto before = folder().getChildFile("Mine.kezp").loadFileAsString();
    presets().currentName = "Other";
    processor.setParameterValue("len", 300.0f);

    // Starts as true so that the check below can pass only on the result of the save itself.
    bool saved = true;
    {
        const bombo_test::DiskLimit noBytes(0);
        // Without the limit in force the save would succeed and the test would say nothing about
        // failure.
        ASSERT_TRUE(noBytes.active());
        saved = presets().savePreset("Mine");
    }

    EXPECT_FALSE(saved);
    EXPECT_EQ(presets().currentName, "Other");
    // Read after the block has ended, and compared in full with the text from before, so a
    // shortened or half-replaced file would show.
    EXPECT_EQ(folder().getChildFile("Mine.kezp").loadFileAsString(), before);
    EXPECT_EQ(folder().getNumberOfChildFiles(juce::File::findFiles), 1); // no temporary file left
}

TEST_F(UserPresetFiles, PartialAndLowerCaseFilesLoad)
{
    processor.setParameterValue("punch", 9.0f);
    ASSERT_TRUE(presets().loadPresetFile(writeValues("Only len", "<P id=\"len\" v=\"900\"/>")));
    EXPECT_NEAR(value("len"), 900.0f, 0.05f);
    EXPECT_NEAR(value("punch"), 9.0f, 1e-4f); // untouched, not reset
    EXPECT_EQ(presets().currentName, "Only len");

    // This root is in lower case and has no product attribute, and it is still accepted.
    ASSERT_TRUE(presets().loadPresetFile(
        write("lower.kezp", "<kezpreset><p id=\"punch\" v=\"2\"/><q id=\"len\" v=\"60\"/></kezpreset>")));
    EXPECT_NEAR(value("punch"), 2.0f, 1e-4f);
    EXPECT_NEAR(value("len"), 900.0f, 0.05f); // a "q" element is not a value
    EXPECT_EQ(presets().currentName, "lower");
}

TEST_F(UserPresetFiles, ValuesFromOutsideAreCheckedOneByOne)
{
    // The cases share one processor and run in order. The first four expect len to keep this 700,
    // so the case that moves len to its minimum of 50 has to come after them.
    processor.setParameterValue("len", 700.0f);
    processor.setParameterValue("punch", 6.0f);
    processor.setParameterValue("sub", 0.7f);
    processor.setParameterValue("tone", 5.0f);
    const struct
    {
        const char* v; // null: no attribute
        const char* id;
        float expected;
    } cases[] = {
        {"nan", "len", 700.0f},           // non-finite values leave the parameter alone
        {"-inf", "len", 700.0f},          //
        {"1e400", "len", 700.0f},         // beyond double
        {"1e99999999999", "len", 700.0f}, // an exponent no parser should accumulate
        {"abc", "punch", 0.0f},           // not a number: 0, snapped into the range
        {nullptr, "sub", 0.0f},           // missing: the same
        {"", "len", 50.0f},               // 0 lies below the range: its minimum
        {"99999", "tone", 12.0f},         // clamped
        {"-3.25", "tone", -3.25f},
    };
    for (const auto& c : cases)
    {
        // A null v leaves the attribute out altogether, while an empty string writes v="", so the
        // two are tested apart.
        const juce::String attribute = c.v != nullptr ? " v=\"" + juce::String(c.v) + "\"" : juce::String();
        // The load reports success even when the value is ignored: a bad value does not make the
        // file a bad preset.
        ASSERT_TRUE(presets().loadPresetFile(
            writeValues("case", "<P id=\"" + juce::String(c.id) + "\"" + attribute + "/>")))
            << c.v;
        EXPECT_NEAR(value(c.id), c.expected, 1e-3f) << (c.v != nullptr ? c.v : "(missing)");
        EXPECT_FALSE(std::isnan(value(c.id)));
    }

    // Unknown ids and elements without an id are skipped; the rest of the file still applies.
    ASSERT_TRUE(presets().loadPresetFile(
        writeValues("mixed", "<P id=\"nope\" v=\"1\"/><P v=\"2\"/><P id=\"punch\" v=\"7\"/>")));
    EXPECT_NEAR(value("punch"), 7.0f, 1e-4f);
}

TEST_F(UserPresetFiles, FilesThatAreNotPresetsChangeNothing)
{
    // Many of the files below carry len 900, so a refused file that was applied in part would show
    // against this 700.
    processor.setParameterValue("len", 700.0f);
    presets().currentName = "Before";

    // A well-formed preset whose padding alone is as long as the size limit, so the tags around it
    // take it over. Size is the one thing wrong with it.
    juce::String big = "<KEZPRESET><P id=\"len\" v=\"900\"/>";
    big += juce::String::repeatedString(" ", (int)PresetManager::largestPresetFileBytes);
    big += "</KEZPRESET>";
    // Properly closed but nested 200000 levels deep, which a parser that recurses per level would
    // pay for in stack.
    const auto deep =
        juce::String::repeatedString("<a>", 200000) + juce::String::repeatedString("</a>", 200000);
    // The quoted "/>" sequences are text and close nothing. A depth count that took them for
    // closing tags would judge the 40000 open elements to be shallower than they are.
    const auto deepInQuotes = "<KEZPRESET x=\"" + juce::String::repeatedString("/>", 1000) + "\">" +
                              juce::String::repeatedString("<P id=\"len\" v=\"900\">", 40000) +
                              "</KEZPRESET>";

    const juce::File files[] = {
        write("big.kezp", big),
        write("deep.kezp", deep),
        write("deep-quotes.kezp", deepInQuotes),
        // NUL characters, on which JUCE's XML parser never returns.
        juce::File(BOMBO_TESTS_DIR).getChildFile("processor/data/nul-bytes-hang-juce-xml.kezp"),
        // A processing instruction followed by text inside an element, on which it loops for ever.
        write("instruction.kezp", "<KEZPRESET><?x?>=<P id=\"len\" v=\"900\"/></KEZPRESET>"),
        write("comment.kezp", "<KEZPRESET><!-- <P id=\"len\" v=\"900\"/> --></KEZPRESET>"),
        write("wrong-root.kezp", "<PRESET><P id=\"len\" v=\"900\"/></PRESET>"),
        write("text.kezp", "just some words"),
        write("empty.kezp", ""),
        write("truncated.kezp", "<KEZPRESET><P id=\"len\" v=\"9"),
        folder().getChildFile("missing.kezp"),
        folder(),
        juce::File(),
    };
    // A refusal has to come back as false: a file on which the parser hangs would stop the whole
    // test program here.
    for (const auto& file : files)
    {
        EXPECT_FALSE(presets().loadPresetFile(file)) << file.getFileName();
        EXPECT_NEAR(value("len"), 700.0f, 0.05f) << file.getFileName();
        EXPECT_EQ(presets().currentName, "Before");
    }
}

TEST_F(UserPresetFiles, ListingIsKezpFilesInPathOrderIgnoringCase)
{
    // "kezp" has the letters but no extension, and "c.txt" has the wrong one, so neither is
    // listed.
    for (const char* name : {"b.kezp", "A.kezp", "a b.kezp", "c.txt", "kezp"})
        write(name, "<KEZPRESET/>");
    // A folder is not a preset even with the right extension, and the file one level down shows
    // that subfolders are not searched.
    folder().getChildFile("folder.kezp").createDirectory();
    folder().getChildFile("sub").getChildFile("inside.kezp").create();
    // "a b.kezp" comes before "A.kezp" because with case ignored the first difference is a blank
    // against a dot, and the blank sorts lower.
    EXPECT_EQ(fileNames(), (juce::StringArray{"a b.kezp", "A.kezp", "b.kezp"}));
}

TEST_F(UserPresetFiles, CurrentIndexLooksAtFactoryNamesFirst)
{
    // Shares its name with a factory preset, so the name alone could mean either one.
    writeValues("Init", "");
    writeValues("Zeta", "");
    const auto files = presets().getUserPresetFiles();
    presets().currentName = "Init";
    EXPECT_EQ(presets().getCurrentPresetIndex(files), 0);
    presets().currentName = "Zeta";
    // User files are numbered after the factory presets: the listing is Init, Zeta, so with 14
    // factory presets Zeta is 14 + 1 = 15.
    EXPECT_EQ(presets().getCurrentPresetIndex(files), 15);
    presets().currentName = "zeta"; // names match exactly
    EXPECT_EQ(presets().getCurrentPresetIndex(files), -1);
    presets().currentName = "Default";
    EXPECT_EQ(presets().getCurrentPresetIndex(files), -1);
}

TEST_F(UserPresetFiles, SteppingWrapsAcrossFactoryAndUserPresets)
{
    // The presets form a ring with the factory ones first and the user files after them. From
    // "Init" a step back lands on the last user file, or on the last factory preset if there are
    // no files. A name found nowhere leads to "Init" in either direction. In the last case "Init"
    // is taken as the factory preset at 0, so the step goes to 1 and does not wrap from the file
    // at the end.
    const struct
    {
        std::vector<const char*> userFiles;
        const char* current;
        int delta;
        const char* expected;
    } cases[] = {
        {{}, "Init", -1, "Pop - Brillante"},
        {{}, "Pop - Brillante", 1, "Init"},
        {{}, "Init", 1, "Reggaeton - Kick Pegado"},
        {{}, "Default", -1, "Init"},
        {{}, "Default", 1, "Init"},
        {{"Mine", "Yours"}, "Init", -1, "Yours"},
        {{"Mine", "Yours"}, "Pop - Brillante", 1, "Mine"},
        {{"Mine", "Yours"}, "Yours", 1, "Init"},
        {{"Mine", "Yours"}, "Yours", -1, "Mine"},
        {{"Mine", "Yours"}, "Nowhere", 1, "Init"},
        {{"Init"}, "Init", 1, "Reggaeton - Kick Pegado"}, // a file named like a factory preset
    };
    for (const auto& c : cases)
    {
        folder().deleteRecursively();
        for (const char* name : c.userFiles)
            writeValues(name, "<P id=\"len\" v=\"777\"/>");
        // Setting the name is enough to choose the starting point, as stepping looks up its
        // position by name.
        presets().currentName = c.current;
        presets().stepPreset(c.delta);
        EXPECT_EQ(presets().currentName, c.expected) << c.current << " " << c.delta;
    }
}

TEST_F(UserPresetFiles, SteppingPassesOverFilesThatDoNotLoad)
{
    writeValues("a", "<P id=\"len\" v=\"100\"/>");
    write("b.kezp", "broken");
    write("c.kezp", "<NOTAPRESET/>");
    writeValues("d", "<P id=\"len\" v=\"400\"/>");

    // From "a" the step tries b, which is not XML, and c, which has the wrong root, before it
    // settles on d. The step back passes the same two.
    presets().currentName = "a";
    presets().stepPreset(1);
    EXPECT_EQ(presets().currentName, "d");
    presets().stepPreset(-1);
    EXPECT_EQ(presets().currentName, "a");

    // With every user file broken, stepping past the factory presets wraps to "Init".
    folder().getChildFile("a.kezp").replaceWithText("x");
    folder().getChildFile("d.kezp").replaceWithText("x");
    // The step forward passes four broken files before it wraps, and the step back from "Init"
    // passes them again the other way.
    presets().currentName = "Pop - Brillante";
    presets().stepPreset(1);
    EXPECT_EQ(presets().currentName, "Init");
    presets().stepPreset(-1);
    EXPECT_EQ(presets().currentName, "Pop - Brillante");
}
} // namespace

namespace
{
// Goes through fromUTF8 because juce::String's plain char constructor is meant for ASCII text.
juce::String repeated(const char* utf8, int times)
{
    return juce::String::repeatedString(juce::String::fromUTF8(utf8), times);
}

// The file system limits bytes, while juce::String::length() counts characters: 118 "ж" are 236
// bytes.
size_t bytesOf(const juce::String& name)
{
    return name.getNumBytesAsUTF8();
}

// Names are cut by UTF-8 bytes, between characters, so that the preset file, the hidden file it is written
// through and the kick export named after the preset all fit in a file name's 255 bytes.
TEST_F(UserPresetFiles, LongNamesAreCutToFitAndTheirPresetExports)
{
    // The cut falls at 236 bytes. 118 "ж" are exactly 236 and stay, while 119 are 238 and lose
    // one. 79 "鼓" are 237 and drop to 78 (234), and 60 "🥁" are 240 and drop to 59 (236). "a" with
    // 118 "ж" is 237, and as half a character cannot be kept it drops to 235. The 300 "k" meet the
    // limit of 128 characters first.
    const struct
    {
        juce::String typed, saved;
    } cases[] = {
        {repeated("ж", 119), repeated("ж", 118)},             // two bytes a character
        {repeated("ж", 116), repeated("ж", 116)},             // saved before as well, but its export failed
        {repeated("鼓", 79), repeated("鼓", 78)},             // three bytes
        {repeated("🥁", 60), repeated("🥁", 59)},         // four bytes
        {"a" + repeated("ж", 118), "a" + repeated("ж", 117)}, // the cut falls inside a character
        {repeated("k", 300), repeated("k", 128)},             // JUCE's limit in characters, as before
    };
    for (const auto& c : cases)
    {
        // The label gives the length and first character, since the whole name would flood the
        // failure message.
        const auto what = juce::String(c.typed.length()) + " x " + c.typed.substring(0, 1);
        presets().currentName = "Before";
        ASSERT_TRUE(presets().savePreset(c.typed)) << what;
        EXPECT_EQ(presets().currentName, c.saved) << what;
        const auto file = folder().getChildFile(c.saved + ".kezp");
        EXPECT_TRUE(file.existsAsFile()) << what;
        EXPECT_LE(bytesOf(file.getFileName()), 255u) << what;
        EXPECT_EQ(fileNames(), juce::StringArray{file.getFileName()}) << what;

        ASSERT_TRUE(presets().loadPresetFile(file)) << what;
        const auto exported = processor.exportKickToWav();
        EXPECT_TRUE(exported.existsAsFile()) << what << ": no kick to drag out";
        // Just the first 50 characters are compared, because the export name may be cut further on
        // to make room for what is added to it.
        EXPECT_TRUE(exported.getFileName().startsWith("BOMBO " + c.saved.substring(0, 50))) << what;
        EXPECT_LE(bytesOf(exported.getFileName()), 255u) << what;
        // The listing check above expects a single file, so this one has to go before the next
        // case.
        ASSERT_TRUE(file.deleteFile());
    }
}

// A name that did not come from the save dialog (a file put in the folder by hand, a restored state) may
// be longer: its export is cut to fit as well.
TEST_F(UserPresetFiles, ExportOfALongerOutsideNameFits)
{
    // In UTF-8 these are 254, 256 and 250 bytes. With the 6 bytes of "BOMBO " in front they come
    // to 260, 262 and 256, so none fits uncut.
    for (const auto& name : {repeated("ж", 127), repeated("😀", 64), repeated("x", 250)})
    {
        // Set directly, which bypasses the cut that savePreset makes.
        presets().currentName = name;
        const auto exported = processor.exportKickToWav();
        EXPECT_TRUE(exported.existsAsFile()) << name.length();
        EXPECT_LE(bytesOf(exported.getFileName()), 255u);
        EXPECT_TRUE(exported.getFileName().startsWith("BOMBO " + name.substring(0, 50)));
    }
}

// Whatever stops a save, the caller hears of it, and no file is left behind.
TEST_F(UserPresetFiles, EveryFailedSaveReportsFalse)
{
    // A folder, with something in it, under the preset's file name.
    ASSERT_TRUE(folder().getChildFile("Dir.kezp").getChildFile("inside").create());
    presets().currentName = "Before";
    EXPECT_FALSE(presets().savePreset("Dir"));
    EXPECT_EQ(presets().currentName, "Before");
    // The one entry is the folder Dir.kezp itself; a second would be a file left over from the
    // attempt.
    EXPECT_EQ(folder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);

    // The presets folder is a file.
    ASSERT_TRUE(folder().deleteRecursively());
    // The path is the same, but a plain file now stands there, so the folder can neither be used
    // nor created.
    ASSERT_TRUE(folder().replaceWithText("not a folder"));
    EXPECT_FALSE(presets().savePreset("Mine"));
    EXPECT_EQ(presets().currentName, "Before");
    ASSERT_TRUE(folder().deleteFile());
}

// Writes the byte-order mark (FE FF for big-endian, FF FE for little-endian) and then the text as
// 16-bit units. "K", 0x004B, becomes 4B 00 in little-endian order and 00 4B in big-endian. It
// stops at the first zero unit, so a NUL has to be inserted by the caller.
std::vector<char> utf16Bytes(const juce::String& text, bool bigEndian)
{
    std::vector<char> bytes{bigEndian ? '\xfe' : '\xff', bigEndian ? '\xff' : '\xfe'};
    // Steps by one unit through the address. The pointer's own increment moves by whole characters
    // and would skip the second half of a surrogate pair such as the one for the drum.
    for (auto unit = text.toUTF16(); *unit.getAddress() != 0;
         unit = juce::CharPointer_UTF16(unit.getAddress() + 1))
    {
        const auto value = (uint16_t)*unit.getAddress();
        const char high = (char)(value >> 8), low = (char)(value & 0xff);
        bytes.push_back(bigEndian ? high : low);
        bytes.push_back(bigEndian ? low : high);
    }
    return bytes;
}

// EF BB BF is the byte-order mark in UTF-8; the text follows without a terminating NUL.
std::vector<char> utf8WithMark(const juce::String& text)
{
    std::vector<char> bytes{'\xef', '\xbb', '\xbf'};
    bytes.insert(bytes.end(), text.toRawUTF8(), text.toRawUTF8() + text.getNumBytesAsUTF8());
    return bytes;
}

// The encoding is merely the name written in the declaration; the helper that turns the text into
// bytes decides the real one, so callers must pair them. The product text holds a two-byte and a
// four-byte character so that decoding is tested beyond ASCII, and files with it load although it
// is not plain "BOMBO".
juce::String presetText(const char* encoding, const juce::String& inside)
{
    return "<?xml version=\"1.0\" encoding=\"" + juce::String(encoding) + "\"?>\r\n<KEZPRESET product=\"" +
           juce::String::fromUTF8("BOMBO ñ 🥁") + "\">\r\n  <P id=\"len\" v=\"900.0\"/>\r\n" + inside +
           "</KEZPRESET>\r\n";
}

// Text editors on Windows save with a byte-order mark (Notepad: UTF-8 with one); such a file is decoded
// and then checked like any other.
TEST_F(UserPresetFiles, FilesWithAByteOrderMarkLoad)
{
    const struct
    {
        const char* name;
        std::vector<char> bytes;
    } cases[] = {
        {"utf-8 mark", utf8WithMark(presetText("UTF-8", ""))},
        {"utf-16 little", utf16Bytes(presetText("UTF-16", ""), false)},
        {"utf-16 big", utf16Bytes(presetText("UTF-16", ""), true)},
    };
    for (const auto& c : cases)
    {
        const auto file = folder().getChildFile(juce::String(c.name) + ".kezp");
        ASSERT_TRUE(file.replaceWithData(c.bytes.data(), c.bytes.size()));
        // Put back to 300 in each round, or the 900 from the previous file would hide a load that
        // did nothing.
        processor.setParameterValue("len", 300.0f);
        EXPECT_TRUE(presets().loadPresetFile(file)) << c.name;
        EXPECT_NEAR(value("len"), 900.0f, 0.05f) << c.name;
        EXPECT_EQ(presets().currentName, c.name);
        ASSERT_TRUE(file.deleteFile());
    }

    // Stepping reaches such a file instead of passing over it.
    const auto bytes = utf16Bytes(presetText("UTF-16", ""), false);
    // User files follow the last factory preset, so one step forward from there must load this
    // file.
    ASSERT_TRUE(folder().getChildFile("Notepad.kezp").replaceWithData(bytes.data(), bytes.size()));
    presets().currentName = "Pop - Brillante";
    presets().stepPreset(1);
    EXPECT_EQ(presets().currentName, "Notepad");
}

TEST_F(UserPresetFiles, MarkedFilesThatAreNotPlainXmlAreRefused)
{
    // One byte too many leaves half a 16-bit unit at the end.
    auto oddLength = utf16Bytes(presetText("UTF-16", ""), false);
    oddLength.push_back('<');
    auto loneSurrogate = utf16Bytes(presetText("UTF-16", ""), false);
    // Inserted before the final line feed, 00 D8 reads in little-endian order as 0xD800, the first
    // half of a surrogate pair with no second half behind it.
    loneSurrogate.insert(loneSurrogate.end() - 2, {'\x00', '\xd8'});
    auto invalidUtf8 = utf8WithMark(presetText("UTF-8", ""));
    // The text ends with "</KEZPRESET>" and CRLF, 12 + 2 = 14 bytes, so the byte lands right
    // before the closing tag. C3 opens a two-byte character, but the "<" after it cannot continue
    // one.
    invalidUtf8.insert(invalidUtf8.end() - 14, '\xc3');
    auto nul = utf16Bytes(presetText("UTF-16", ""), true);
    // A zero unit before the final line feed, after the root element has closed: even there a NUL
    // makes the file unacceptable.
    nul.insert(nul.end() - 2, {'\x00', '\x00'});
    // Comments and CDATA are legal XML, yet such files are refused as a whole. The marks are valid
    // throughout, so the refusal comes from what follows them.
    const struct
    {
        const char* name;
        std::vector<char> bytes;
    } cases[] = {
        {"comment", utf16Bytes(presetText("UTF-16", "<!-- x -->"), false)},
        {"cdata", utf16Bytes(presetText("UTF-16", "<![CDATA[x]]>"), true)},
        {"doctype", utf8WithMark("<!DOCTYPE KEZPRESET>" + presetText("UTF-8", ""))},
        {"odd length", oddLength},
        {"lone surrogate", loneSurrogate},
        {"nul", nul},
        {"mark only", {'\xff', '\xfe'}},
        {"invalid utf-8 after mark", invalidUtf8},
    };
    // Most of these files carry len 900, so 300 shows that nothing was applied before the refusal.
    processor.setParameterValue("len", 300.0f);
    presets().currentName = "Before";
    for (const auto& c : cases)
    {
        const auto file = folder().getChildFile(juce::String(c.name) + ".kezp");
        ASSERT_TRUE(file.replaceWithData(c.bytes.data(), c.bytes.size()));
        EXPECT_FALSE(presets().loadPresetFile(file)) << c.name;
        EXPECT_NEAR(value("len"), 300.0f, 0.05f) << c.name;
        EXPECT_EQ(presets().currentName, "Before") << c.name;
    }
}

// A save killed midway leaves the file it was writing through: that file is no preset, and it goes with
// the next save of the same preset.
TEST_F(UserPresetFiles, HiddenFilesAreNotPresetsAndLeftoversGoWithTheNextSave)
{
    writeValues("Mi kick", "<P id=\"len\" v=\"900\"/>");
    // Two forms of leftover for "Mi kick", both hidden and both holding eight hexadecimal digits.
    const char* leftovers[] = {".Mi kick_temp2ad295fe.kezp", ".Mi kick.kezp.0123abcd.tmp"};
    // Near misses that must survive: another preset's leftover, an unrelated hidden file, one with
    // "notours" where the hexadecimal digits belong, and one without the leading dot, which counts
    // as an ordinary preset.
    const char* others[] = {".Otro_temp2ad295fe.kezp", ".oculto.kezp", ".Mi kick.kezp.notours.tmp",
                            "Mi kick_temp2ad295fe.kezp"};
    for (const char* name : leftovers)
        write(name, "<KEZPRESET/>");
    for (const char* name : others)
        write(name, "<KEZPRESET/>");

    // Both listed names start without a dot; the hidden ones are left out even where they end in
    // .kezp.
    EXPECT_EQ(fileNames(), (juce::StringArray{"Mi kick.kezp", "Mi kick_temp2ad295fe.kezp"}));
    ASSERT_TRUE(presets().savePreset("Mi kick"));
    for (const char* name : leftovers)
        EXPECT_FALSE(folder().getChildFile(name).exists()) << name;
    for (const char* name : others)
        EXPECT_TRUE(folder().getChildFile(name).existsAsFile()) << name;
    EXPECT_EQ(fileNames(), (juce::StringArray{"Mi kick.kezp", "Mi kick_temp2ad295fe.kezp"}));
}

// The names of every file a save makes in the presets folder, as the folder sees them made.
juce::StringArray filesMadeBy(const juce::File& folder, const std::function<void()>& save)
{
    // Non-blocking, so that reading an empty queue fails at once and ends the loop below instead
    // of waiting for further events.
    const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Watches creation alone: a file renamed into place is reported by inotify as a move and does
    // not appear in the result. If the watch fails, the returned message counts as one name but
    // fails the caller's check for a leading dot.
    if (watcher < 0 || inotify_add_watch(watcher, folder.getFullPathName().toRawUTF8(), IN_CREATE) < 0)
        return {"(cannot watch the folder)"};
    // Runs with the watch already set; events queue up in the kernel until they are read below.
    save();
    juce::StringArray names;
    // Aligned for inotify_event because the bytes are read through a pointer to that type.
    alignas(inotify_event) char buffer[64 * 1024];
    // One read can return several events of different length, so the inner loop advances by the
    // header plus the length of the name behind it.
    for (ssize_t got; (got = read(watcher, buffer, sizeof(buffer))) > 0;)
        for (ssize_t at = 0; at < got;)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // A length of 0 means the event carries no name to read.
            if (event->len > 0)
                names.add(juce::String::fromUTF8(event->name));
            at += (ssize_t)(sizeof(inotify_event) + event->len);
        }
    close(watcher);
    return names;
}

// What a save writes through, until it is complete, is a hidden file that no listing takes for a preset,
// and whose name fits as well as the preset's.
TEST_F(UserPresetFiles, ASaveWritesThroughAHiddenFileThatIsNoPreset)
{
    // The second name is the longest that is kept whole, 236 bytes. A hidden name of the form ".Mi
    // kick.kezp.0123abcd.tmp" adds 19 bytes to the preset's name, which brings it to exactly 255.
    for (const auto& name : {juce::String("Mi kick"), repeated("ж", 118)})
    {
        const auto made = filesMadeBy(folder(), [&] { EXPECT_TRUE(presets().savePreset(name)); });
        // One creation means that the preset's own name never appeared as a new, still incomplete
        // file: it came into being by the hidden file being moved there.
        ASSERT_EQ(made.size(), 1) << made.joinIntoString(", ");
        EXPECT_TRUE(made[0].startsWithChar('.')) << made[0];
        EXPECT_FALSE(made[0].endsWithIgnoreCase(".kezp")) << made[0];
        EXPECT_LE(bytesOf(made[0]), 255u);
        // The count includes hidden files, so the finished preset must be the one file present.
        EXPECT_EQ(folder().getNumberOfChildFiles(juce::File::findFiles), 1) << "the hidden file stayed";
        ASSERT_TRUE(folder().getChildFile(name + ".kezp").deleteFile());
    }
}
} // namespace
