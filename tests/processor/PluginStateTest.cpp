/*
 * Checks what the processor's saved state carries and how a restore treats good, edited and
 * damaged blocks. The usual path is to save one processor with stateOf, open the block with xmlOf,
 * edit the XML, pack it again with blockOf and restore it into a second processor, whose
 * parameters and public fields are then compared. A restore brings back parameters, preset label,
 * key text, interface scale and click samples, while undo, A/B slots and theme stay as they were.
 * Click layers travel as file paths, so those tests write real WAV files into scratch folders.
 */
#include "processor/BomboProcessor.h"
#include "support/StateBlocks.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using bombo_test::restore;
using bombo_test::stateOf;

// Gives null when the block lacks JUCE's header or its text does not parse, so callers that
// dereference the result at once must pass a good block.
std::unique_ptr<juce::XmlElement> xmlOf(const juce::MemoryBlock& block)
{
    return juce::AudioProcessor::getXmlFromBinary(block.getData(), (int)block.getSize());
}

// JUCE's layout is a 4-byte magic number, a 4-byte little-endian text length, the XML text and a
// closing zero byte. The damaged blocks further down are cut and patched by these offsets.
juce::MemoryBlock blockOf(const juce::XmlElement& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary(xml, block);
    return block;
}

float valueOf(BomboProcessor& processor, const juce::String& id)
{
    return processor.parameters.getRawParameterValue(id)->load();
}

// The element still belongs to root, so it must not outlive it. An unknown ID gives null, which
// the caller here does not expect.
juce::XmlElement* paramElement(juce::XmlElement& root, const juce::String& id)
{
    for (auto* child : root.getChildIterator())
        if (child->getStringAttribute("id") == id)
            return child;
    return nullptr;
}

juce::File writeSineWav(const juce::File& file, double hz)
{
    juce::AudioBuffer<float> audio(1, 4800);
    for (int i = 0; i < audio.getNumSamples(); ++i)
        audio.setSample(0, i, 0.5f * (float)std::sin(juce::MathConstants<double>::twoPi * hz * i / 48000.0));
    juce::WavAudioFormat wav;
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(stream.get(), 48000.0, 1, 16, {}, 0));
    if (writer != nullptr)
    {
        // A writer that was created owns the stream, so the unique_ptr has to let go or the stream
        // would be deleted twice. When creation fails the stream stays owned here. Destroying the
        // writer on return completes the file before the caller opens it.
        stream.release();
        writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
    }
    return file;
}

// Every parameter at a legal value of its own that is neither its default nor a factory preset's.
void setDistinctValues(BomboProcessor& processor)
{
    int n = 0;
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter);
        // Steps of 0.37 wrapped at 1 give 0.13, 0.50, 0.87, 0.24 and so on, repeating only after
        // 100 parameters, so values restored to the wrong parameter are likely to show.
        const float proportion = std::fmod(0.13f + 0.37f * (float)n++, 1.0f);
        processor.setParameterValue(ranged->paramID, ranged->convertFrom0to1(proportion));
    }
}
} // namespace

TEST(PluginState, RoundTripRestoresEveryParameterAndTheWorkingContext)
{
    BomboProcessor source;
    setDistinctValues(source);
    source.presetManager->currentName = "Mi kick";
    source.keyStatusText = "tono: La menor";
    source.uiScale = 0.9f;

    BomboProcessor target;
    restore(target, stateOf(source));

    for (auto* parameter : source.getParameters())
    {
        const auto id = dynamic_cast<juce::RangedAudioParameter*>(parameter)->paramID;
        EXPECT_FLOAT_EQ(valueOf(target, id), valueOf(source, id)) << id;
    }
    EXPECT_EQ(target.presetManager->currentName, "Mi kick");
    EXPECT_EQ(target.keyStatusText, "tono: La menor");
    EXPECT_FLOAT_EQ(target.uiScale, 0.9f);
    EXPECT_EQ(target.samplePaths[0], "");
    EXPECT_EQ(target.samplePaths[1], "");
}

TEST(PluginState, DefaultStateRoundTripKeepsUiScaleUnset)
{
    BomboProcessor source;
    const auto block = stateOf(source);
    // A scale of 0 means unset and is saved by leaving the attribute out, not by writing 0.
    EXPECT_FALSE(xmlOf(block)->hasAttribute("ui"));

    BomboProcessor target;
    // Moves the target away from the default first; otherwise the check on "len" would pass even
    // if the restore did nothing.
    target.setParameterValue("len", 2000.0f);
    restore(target, block);
    EXPECT_FLOAT_EQ(valueOf(target, "len"), valueOf(source, "len"));
    EXPECT_EQ(target.presetManager->currentName, "Reggaeton - Kick Pegado");
    EXPECT_EQ(target.keyStatusText, "");
    EXPECT_EQ(target.uiScale, 0.0f);
}

TEST(PluginState, RootAttributesInTheirOrderAlsoAfterARestore)
{
    BomboProcessor processor;
    processor.samplePaths[0] = "/muestras/a.wav";
    processor.samplePaths[1] = "/muestras/b.wav";
    processor.keyStatusText = "Do";
    processor.uiScale = 1.0f;

    // The first pass saves a context set by hand, the second one that has been through a restore.
    // A cleared path is still written as an empty attribute, so the list of names is the same both
    // times.
    for (int pass = 0; pass < 2; ++pass)
    {
        const auto xml = xmlOf(stateOf(processor));
        ASSERT_NE(xml, nullptr);
        EXPECT_EQ(xml->getTagName(), "BOMBOPARAMS");
        juce::StringArray names;
        for (int i = 0; i < xml->getNumAttributes(); ++i)
            names.add(xml->getAttributeName(i));
        EXPECT_EQ(names, juce::StringArray({"preset", "clickA", "key", "clickB", "ui"})) << "pass " << pass;
        // No such files exist, so the restore after the first pass clears both layers and their paths.
        EXPECT_EQ(xml->getStringAttribute("clickA"), pass == 0 ? "/muestras/a.wav" : "");
        EXPECT_EQ(xml->getStringAttribute("clickB"), pass == 0 ? "/muestras/b.wav" : "");
        // The value tree holds one child per parameter, so adding or removing a parameter changes
        // this number.
        EXPECT_EQ(xml->getNumChildElements(), 53);
        // The live parameter tree never receives the context attributes.
        EXPECT_FALSE(processor.parameters.state.hasProperty("clickA"));
        EXPECT_FALSE(processor.parameters.state.hasProperty("ui"));
        restore(processor, stateOf(processor));
    }
}

TEST(PluginState, RestoreLabelsWithThePresetNameWithoutLoadingIt)
{
    BomboProcessor source;
    // Serves as the witness: had the restore loaded the preset named below, its own length would
    // replace 777.
    source.setParameterValue("len", 777.0f);
    auto xml = xmlOf(stateOf(source));
    xml->setAttribute("preset", "Trap - Largo");

    BomboProcessor target;
    restore(target, blockOf(*xml));
    EXPECT_EQ(target.presetManager->currentName, "Trap - Largo");
    EXPECT_NEAR(valueOf(target, "len"), 777.0f, 0.05f);

    // Without the attribute the label falls back to "Init" instead of keeping the name from the
    // previous restore.
    xml->removeAttribute("preset");
    restore(target, blockOf(*xml));
    EXPECT_EQ(target.presetManager->currentName, "Init");
}

// The panel draws the preset name and the key text whole on every paint: a block's texts are cut to a
// length that no preset name (a file name) or status line reaches, and what fits comes back whole.
TEST(PluginState, LongContextTextsAreCutOnRestore)
{
    // Each of these letters takes two bytes in UTF-8, 510 in all, so getting 255 back shows that
    // the limit of 300 counts characters, not bytes.
    const auto longest = juce::String::repeatedString(juce::String::fromUTF8("ж"), 255);
    const struct
    {
        juce::String preset, key;
        int presetLength, keyLength;
    } cases[] = {
        {juce::String::repeatedString("p", 10000000), juce::String::repeatedString("k", 10000000), 300, 300},
        {longest, "tonalidad E mayor", 255, 17},
        {"", "", 0, 0},
    };
    // The row of empty texts shows that an empty preset name is kept as it is; only a missing
    // attribute turns into "Init".
    for (const auto& c : cases)
    {
        BomboProcessor source;
        source.presetManager->currentName = c.preset;
        source.keyStatusText = c.key;
        BomboProcessor target;
        restore(target, stateOf(source));
        EXPECT_EQ(target.presetManager->currentName, c.preset.substring(0, c.presetLength));
        EXPECT_EQ(target.keyStatusText, c.key.substring(0, c.keyLength));
        EXPECT_EQ(target.presetManager->currentName.length(), c.presetLength);
        EXPECT_EQ(target.keyStatusText.length(), c.keyLength);

        // The next save writes the cut texts.
        const auto xml = xmlOf(stateOf(target));
        ASSERT_NE(xml, nullptr);
        EXPECT_EQ(xml->getStringAttribute("preset"), target.presetManager->currentName);
        EXPECT_EQ(xml->getStringAttribute("key"), target.keyStatusText);
    }
}

TEST(PluginState, RestoreLeavesUndoAbAndThemeAlone)
{
    BomboProcessor processor;
    processor.pushUndoState();
    processor.toggleAB();
    processor.themeIndex = 2;
    // Copied after the push and the A/B switch, so the comparison covers whatever those calls
    // stored. An equal stack afterwards also means that a restore adds no undo step of its own.
    const auto undoStack = processor.undoStack;
    const juce::String slots[2] = {processor.abSlots[0], processor.abSlots[1]};

    BomboProcessor fresh;
    restore(processor, stateOf(fresh));
    EXPECT_EQ(processor.undoStack, undoStack);
    EXPECT_TRUE(processor.redoStack.empty());
    EXPECT_EQ(processor.abSlots[0], slots[0]);
    EXPECT_EQ(processor.abSlots[1], slots[1]);
    EXPECT_EQ(processor.abIndex, 1);
    EXPECT_EQ(processor.themeIndex, 2);
}

// Blocks from a host or a settings file that no version of the program wrote: none may change the
// processor or crash it.
TEST(PluginState, UnreadableBlocksChangeNothing)
{
    BomboProcessor reference;
    const auto valid = stateOf(reference);

    std::vector<std::pair<std::string, juce::MemoryBlock>> blocks;
    blocks.push_back({"empty", {}});
    // The sizes straddle the 8-byte header: 1 is too short for it, 8 fills it with no text, 9
    // leaves a single byte of text. Seeding with the size keeps the noise the same on every run.
    for (size_t size : {1u, 8u, 9u, 64u, 100000u})
    {
        juce::MemoryBlock noise(size);
        juce::Random random((juce::int64)size);
        random.fillBitsRandomly(noise.getData(), noise.getSize());
        blocks.push_back({"random " + std::to_string(size), noise});
        // Random text behind the right magic number and length.
        juce::MemoryBlock withHeader(valid.getData(), 8);
        withHeader.append(noise.getData(), noise.getSize());
        blocks.push_back({"random after header " + std::to_string(size), withHeader});
    }
    // Losing 2 bytes takes the zero byte and the final '>', the smallest cut that breaks the XML.
    // Losing only the zero byte would leave the text whole and readable, which is why the loop
    // stops short of size - 1. The cut at 4 falls inside the header.
    std::vector<size_t> cuts{60, valid.getSize() - 3, valid.getSize() - 2};
    for (size_t cut = 4; cut < valid.getSize() - 1; cut += 61)
        cuts.push_back(cut);
    for (size_t cut : cuts)
        blocks.push_back({"truncated to " + std::to_string(cut), juce::MemoryBlock(valid.getData(), cut)});
    // For the cut at 60 the length field becomes 52, so header and size agree and only parsing the
    // XML can reveal the damage.
    for (size_t cut : {(size_t)60, valid.getSize() / 3, valid.getSize() / 2})
    {
        // Cut short and with the length field rewritten to match, as a careless writer would.
        juce::MemoryBlock shortened(valid.getData(), cut);
        *static_cast<juce::uint32*>(juce::addBytesToPointer(shortened.getData(), 4)) =
            juce::ByteOrder::swapIfBigEndian((juce::uint32)(cut - 8));
        blocks.push_back({"shortened to " + std::to_string(cut), shortened});
    }
    {
        auto xml = xmlOf(valid);
        xml->setTagName("OTHERPARAMS");
        blocks.push_back({"wrong tag", blockOf(*xml)});
    }
    {
        juce::MemoryBlock lying(valid);
        // Little-endian, the four bytes read 0x7FFFFFFF, or 2147483647, so a reader must limit the
        // length to the bytes it was given.
        lying[4] = (char)0xff; // text length far beyond the block
        lying[5] = (char)0xff;
        lying[6] = (char)0xff;
        lying[7] = (char)0x7f;
        lying.setSize(valid.getSize() / 3);
        blocks.push_back({"length beyond block", lying});
    }

    for (const auto& [name, block] : blocks)
    {
        BomboProcessor processor;
        processor.setParameterValue("len", 1999.0f);
        processor.presetManager->currentName = "Mine";
        processor.keyStatusText = "Mi mayor";
        processor.uiScale = 0.8f;
        // All the fields above differ from their defaults, so a restore that applied even part of
        // a block would change the next save. Comparing saved blocks checks parameters and context
        // in one step.
        const auto before = stateOf(processor);
        restore(processor, block);
        EXPECT_EQ(stateOf(processor), before) << name;
    }

    BomboProcessor processor;
    const auto before = stateOf(processor);
    // Called directly because a MemoryBlock cannot express a null pointer with a size, or a
    // negative size.
    processor.setStateInformation(nullptr, 0);
    processor.setStateInformation(nullptr, 100);
    processor.setStateInformation(valid.getData(), -5);
    EXPECT_EQ(stateOf(processor), before);
}

TEST(PluginState, LowerCaseRootTagIsAccepted)
{
    BomboProcessor source;
    source.setParameterValue("len", 888.0f);
    auto xml = xmlOf(stateOf(source));
    xml->setTagName("bomboparams");

    BomboProcessor target;
    restore(target, blockOf(*xml));
    EXPECT_NEAR(valueOf(target, "len"), 888.0f, 0.05f);
    // The live tree keeps its own type instead of taking the block's spelling, so the next save is
    // in capitals again.
    EXPECT_EQ(target.parameters.state.getType().toString(), "BOMBOPARAMS");
    EXPECT_EQ(xmlOf(stateOf(target))->getTagName(), "BOMBOPARAMS");
}

// Values that are not numbers must never reach the engine: such a parameter takes its default, every
// other value of the block still comes back.
TEST(PluginState, NonFiniteValuesTakeTheDefault)
{
    // The last text is a well-formed number, but too large for a double, so it turns into infinity
    // only on conversion.
    for (const char* text : {"nan", "-nan", "inf", "-inf", "1e999"})
    {
        BomboProcessor source;
        source.setParameterValue("len", 999.0f);
        source.setParameterValue("drive", 0.8f);
        auto xml = xmlOf(stateOf(source));
        paramElement(*xml, "drive")->setAttribute("value", text);

        BomboProcessor target;
        restore(target, blockOf(*xml));
        const float drive = valueOf(target, "drive");
        EXPECT_TRUE(std::isfinite(drive)) << text;
        EXPECT_FLOAT_EQ(drive, 0.25f) << text; // the layout default
        EXPECT_NEAR(valueOf(target, "len"), 999.0f, 0.05f) << text;
        EXPECT_TRUE(std::isfinite(target.readKickParams().drive)) << text;
    }
}

TEST(PluginState, UiScaleOutsideTheEditorRangeCountsAsUnset)
{
    // Both ends of the range, 0.5 and 1.15, are accepted, and 0.49 and 1.2 fall just outside.
    // 1e300 is finite as a double but does not fit a float.
    const struct
    {
        const char* text;
        float expected;
    } cases[] = {{"0.9", 0.9f}, {"0.5", 0.5f}, {"1.15", 1.15f}, {"1e300", 0.0f}, {"-1e300", 0.0f},
                 {"nan", 0.0f}, {"inf", 0.0f}, {"0.49", 0.0f},  {"1.2", 0.0f},   {"abc", 0.0f}};
    BomboProcessor source;
    auto xml = xmlOf(stateOf(source));
    for (const auto& c : cases)
    {
        xml->setAttribute("ui", c.text);
        BomboProcessor target;
        // Starting from a valid scale shows that a rejected value resets it to 0 rather than
        // leaving the old one.
        target.uiScale = 1.0f;
        restore(target, blockOf(*xml));
        EXPECT_FLOAT_EQ(target.uiScale, c.expected) << c.text;
    }
}

TEST(PluginState, ClickSamplesAreReloadedFromTheirPaths)
{
    const auto folder = bombo_test::makeScratchFolder("clicks");
    // The two tones differ so that swapped layers would fail the sample comparison.
    const auto fileA = writeSineWav(folder.getChildFile("a.wav"), 1000.0);
    const auto fileB = writeSineWav(folder.getChildFile("b.wav"), 3000.0);
    BomboProcessor source;
    ASSERT_TRUE(source.loadUserClick(0, fileA));
    ASSERT_TRUE(source.loadUserClick(1, fileB));
    const auto block = stateOf(source);

    BomboProcessor target;
    restore(target, block);
    EXPECT_EQ(target.samplePaths[0], fileA.getFullPathName());
    EXPECT_EQ(target.samplePaths[1], fileB.getFullPathName());
    EXPECT_EQ(target.userSamples[0], source.userSamples[0]);
    EXPECT_EQ(target.userSamples[1], source.userSamples[1]);

    // A deleted file clears its layer; the built-in click sounds again.
    ASSERT_TRUE(fileB.deleteFile());
    restore(target, block);
    EXPECT_EQ(target.samplePaths[0], fileA.getFullPathName());
    EXPECT_EQ(target.samplePaths[1], "");
    EXPECT_TRUE(target.userSamples[1].empty());

    // A file that exists but is no longer audio leaves the layer as it was.
    const auto fileC = writeSineWav(folder.getChildFile("c.wav"), 500.0);
    // Holds another sample in layer 0 beforehand. The block names a.wav, which now exists but
    // cannot be decoded, so c.wav's path and samples must both survive; a missing file would have
    // emptied the layer.
    BomboProcessor other;
    ASSERT_TRUE(other.loadUserClick(0, fileC));
    const auto samplesC = other.userSamples[0];
    ASSERT_TRUE(fileA.replaceWithText("ya no es audio"));
    restore(other, block);
    EXPECT_EQ(other.samplePaths[0], fileC.getFullPathName());
    EXPECT_EQ(other.userSamples[0], samplesC);
}

TEST(PluginState, ClickPathWithControlCharactersSurvivesTwoSaves)
{
    // A file name may hold any character but '/' and NUL here; the saved path must load and save again.
    const auto folder = bombo_test::makeScratchFolder("odd-names");
    // XML 1.0 cannot carry U+0001, U+001F or U+FFFE even as character references, and a raw tab in
    // an attribute is read back as a space, so the path cannot be stored as plain text.
    const auto file = writeSineWav(
        folder.getChildFile(juce::String("golpe\x01\x1f\t") + juce::String::charToString(0xfffe) + ".wav"),
        1000.0);
    ASSERT_TRUE(file.existsAsFile());
    BomboProcessor source;
    ASSERT_TRUE(source.loadUserClick(0, file));
    const auto saved = stateOf(source);

    BomboProcessor target;
    restore(target, saved);
    EXPECT_EQ(target.samplePaths[0], file.getFullPathName());
    EXPECT_EQ(target.userSamples[0], source.userSamples[0]);
    // An identical second save shows that whatever form the path is stored in is undone on loading
    // and not applied twice.
    EXPECT_EQ(stateOf(target), saved);
}

TEST(PluginState, RelativeClickPathIsNotLoaded)
{
    // A saved path is always a full one; a relative path would be read against whatever the current
    // folder happens to be.
    const auto folder = bombo_test::makeScratchFolder("relative");
    // The file really exists in the folder made current below, so a loader that accepted relative
    // paths would find it and the test would fail.
    writeSineWav(folder.getChildFile("a.wav"), 1000.0);
    const juce::File previous = juce::File::getCurrentWorkingDirectory();
    folder.setAsCurrentWorkingDirectory();

    BomboProcessor source;
    auto xml = xmlOf(stateOf(source));
    xml->setAttribute("clickA", "a.wav");
    BomboProcessor target;
    restore(target, blockOf(*xml));
    // The current folder belongs to the whole process, so it is put back before the checks and
    // later tests run where they expect.
    previous.setAsCurrentWorkingDirectory();
    EXPECT_EQ(target.samplePaths[0], "");
    EXPECT_TRUE(target.userSamples[0].empty());
}
