// State blocks that no version of the program wrote, as a host or a state file may hand them over: each
// is read the way it will be saved again, or refused with the state unchanged.
#include "processor/BomboProcessor.h"
#include "support/StateBlocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using bombo_test::restore;
using bombo_test::stateOf;

// A block as JUCE lays it out (magic number, text length, text, NUL), around any bytes at all.
juce::MemoryBlock blockOfText(const std::string& text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out(block, false);
    out.writeInt(0x21324356);
    out.writeInt((int)text.size());
    out.write(text.data(), text.size());
    out.writeByte(0);
    return block;
}

std::string textOf(const juce::MemoryBlock& block)
{
    return std::string(static_cast<const char*>(block.getData()) + 8, block.getSize() - 9);
}

// The text of a real block, with `replacement` in place of the first `marker`.
std::string realText(const std::string& marker, const std::string& replacement)
{
    BomboProcessor processor;
    processor.presetManager->currentName = "MARKER";
    auto text = textOf(stateOf(processor));
    text.replace(text.find(marker), marker.size(), replacement);
    return text;
}

std::string paramText(const std::string& attributes)
{
    return "<BOMBOPARAMS preset=\"x\"><PARAM id=\"len\" value=\"999.0\"/><PARAM " + attributes +
           "/></BOMBOPARAMS>";
}

std::vector<float> valuesOf(BomboProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        values.push_back(
            processor.parameters
                .getRawParameterValue(dynamic_cast<juce::RangedAudioParameter*>(parameter)->paramID)
                ->load());
    return values;
}

float valueOf(BomboProcessor& processor, const juce::String& id)
{
    return processor.parameters.getRawParameterValue(id)->load();
}

std::string repeated(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

struct Block
{
    std::string label;
    std::string text;
};

std::vector<Block> refusedBlocks()
{
    return {
        // JUCE's XML parser read past the end of these 14 bytes.
        {"invalid UTF-8 lead byte", "<M>\xff>"},
        // JUCE's XML parser never returned on blocks like these.
        {"byte 0xFF in a real block", realText("MARKER", "Mi\xff kick")},
        {"overlong encoding", realText("MARKER", "\xc0\xbc")},
        {"surrogate", realText("MARKER", "\xed\xa0\x80")},
        {"beyond U+10FFFF", realText("MARKER", "\xf4\x90\x80\x80")},
        {"stray continuation bytes", realText("MARKER", "\x80\x80\x80")},
        {"sequence cut off", realText("MARKER", "\xe2\x82")},
        {"lead byte at the very end", realText("</BOMBOPARAMS>", "</BOMBOPARAMS>\xe2")},
        // Loaded as 0.0 and saved as 0.5.
        {"invalid UTF-8 in a number", paramText("id=\"drive\" value=\"0.\xb5\"")},
        // Loaded 3.5 and saved 1.0.
        {"repeated attribute", paramText("id=\"punch\" value=\"3.5\" value=\"1.0\"")},
        {"repeated root attribute", realText("preset=\"MARKER\"", "preset=\"a\" preset=\"b\"")},
        {"NUL inside the text", realText("MARKER", std::string("a\0b", 3))},
        {"DOCTYPE", "<!DOCTYPE x [<!ENTITY e \"<PARAM id='len' value='50'/>\">]>" +
                        realText("</BOMBOPARAMS>", "&e;</BOMBOPARAMS>")},
        // JUCE's parser looped forever on these: it skips the instruction as white space, then rolls
        // back to it as text.
        {"processing instruction inside the root", realText("</BOMBOPARAMS>", "<?x?>a</BOMBOPARAMS>")},
        {"XML declaration inside the root",
         realText("</BOMBOPARAMS>", "<?xml version=\"1.0\"?>T</BOMBOPARAMS>")},
        {"comment", realText("</BOMBOPARAMS>", "<!-- hola --></BOMBOPARAMS>")},
        {"CDATA", realText("</BOMBOPARAMS>", "<![CDATA[x]]></BOMBOPARAMS>")},
        {"unknown entity", realText("MARKER", "&kick;")},
        {"markup inside an entity",
         realText("</BOMBOPARAMS>", "&<PARAM id=\"len\" value=\"50\"/>;</BOMBOPARAMS>")},
        {"NUL character reference", realText("MARKER", "&#0;")},
        {"surrogate character reference", realText("MARKER", "&#xD800;")},
        {"character reference beyond U+10FFFF", realText("MARKER", "&#1114112;")},
        {"character reference without digits", realText("MARKER", "&#;")},
        {"markup character in a value", realText("MARKER", "a<b")},
        {"attribute without quotes", realText("preset=\"MARKER\"", "preset=MARKER")},
        {"nested 17 deep", realText("</BOMBOPARAMS>", repeated("<a>", 16) + "</BOMBOPARAMS>")},
        // Overflowed the stack inside JUCE's parser, which recurses once per level.
        {"nested 200000 deep", "<BOMBOPARAMS>" + repeated("<a>", 200000) + "</BOMBOPARAMS>"},
    };
}
} // namespace

TEST(StateBlock, TextJucesParserMisreadsIsRefusedAndChangesNothing)
{
    for (const auto& [label, text] : refusedBlocks())
    {
        BomboProcessor processor;
        processor.setParameterValue("len", 1999.0f);
        processor.presetManager->currentName = "Mine";
        processor.keyStatusText = "Mi mayor";
        const auto before = stateOf(processor);
        restore(processor, blockOfText(text));
        EXPECT_EQ(stateOf(processor), before) << label;
    }
}

TEST(StateBlock, ValuesThatAreNotNumbersTakeTheDefault)
{
    // An exponent out of range overflowed JUCE's number reader; it is simply not finite.
    for (const char* text :
         {"1e99999999999", "-1e99999999999", "1e39", "0.\xc2\xb5", "abc", "", "0x1", "1,5"})
    {
        BomboProcessor processor;
        processor.setParameterValue("drive", 0.8f);
        restore(processor, blockOfText(paramText("id=\"drive\" value=\"" + std::string(text) + "\"")));
        EXPECT_FLOAT_EQ(valueOf(processor, "drive"), 0.25f) << text; // the layout default
        EXPECT_NEAR(valueOf(processor, "len"), 999.0f, 0.05f) << text;
    }
}

TEST(StateBlock, WhatJucesWriterProducesIsRead)
{
    // JUCE writes characters beyond ASCII as character references, and may put a header first.
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
                             realText("MARKER", "Mi kick &#241; &amp; &lt;&gt; &quot;&apos; &#x1F941;");
    BomboProcessor processor;
    restore(processor, blockOfText(text));
    EXPECT_EQ(processor.presetManager->currentName,
              juce::String::fromUTF8("Mi kick ñ & <> \"' \xf0\x9f\xa5\x81"));
}

// JUCE's writer turns control characters and U+FFFE into character references; a block it wrote must
// load again, or the whole state would be refused on the next load (the fuzzer found a preset name with
// character 23 in it saved as "&#23;" and then refused).
TEST(StateBlock, EveryCharacterJucesWriterReferencesReadsBack)
{
    std::vector<juce::juce_wchar> characters;
    for (juce::juce_wchar c = 1; c < 0x20; ++c)
        characters.push_back(c);
    for (juce::juce_wchar c : {0x7f, 0xd7ff, 0xe000, 0xfffe, 0xffff, 0x10ffff})
        characters.push_back(c);

    for (const auto c : characters)
    {
        const auto name = juce::String("a") + juce::String::charToString(c) + "b";
        BomboProcessor source;
        source.presetManager->currentName = name;
        const auto saved = stateOf(source);

        BomboProcessor loaded;
        restore(loaded, saved);
        EXPECT_EQ(loaded.presetManager->currentName, name) << (int)c;
        EXPECT_EQ(stateOf(loaded), saved) << (int)c;
    }

    // The same characters as they stand in the text, not as references.
    BomboProcessor loaded;
    restore(loaded, blockOfText(realText("MARKER", "a\x17\x01\tb")));
    EXPECT_EQ(loaded.presetManager->currentName, "a\x17\x01\tb");
}

TEST(StateBlock, OnlyWhatASaveWritesIsKept)
{
    BomboProcessor processor;
    restore(processor,
            blockOfText("<BOMBOPARAMS preset=\"x\" extra=\"1\"><JUNK a=\"b\"/>"
                        "<PARAM id=\"len\" value=\"700.0\" note=\"n\"/><PARAM id=\"nope\" value=\"1\"/>"
                        "<PARAM id=\"len\" value=\"800.0\"/></BOMBOPARAMS>"));
    // A parameter given twice takes its last value, as JUCE's tree always did.
    EXPECT_NEAR(valueOf(processor, "len"), 800.0f, 0.05f);
    const auto xml = juce::AudioProcessor::getXmlFromBinary(stateOf(processor).getData(),
                                                            (int)stateOf(processor).getSize());
    ASSERT_NE(xml, nullptr);
    EXPECT_FALSE(xml->hasAttribute("extra"));
    EXPECT_EQ(xml->getChildByName("JUNK"), nullptr);
    EXPECT_EQ(xml->getNumChildElements(), 53);
    for (auto* child : xml->getChildIterator())
        EXPECT_EQ(child->getNumAttributes(), 2) << child->getStringAttribute("id");
}

// Load, save, load again: the same 53 values and the same block, for every block the tests and the
// fuzzer's seed corpus use.
TEST(StateBlock, ASavedStateComesBackUnchanged)
{
    std::vector<Block> blocks = refusedBlocks();
    for (const char* text : {"1e99999999999", "0.\xc2\xb5", "12.000000001", "-5", "1e-30", "3.5e0"})
        blocks.push_back(
            {std::string("punch ") + text, paramText("id=\"punch\" value=\"" + std::string(text) + "\"")});
    {
        BomboProcessor processor;
        int n = 0;
        for (auto* parameter : processor.getParameters())
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter);
            processor.setParameterValue(ranged->paramID,
                                        ranged->convertFrom0to1(std::fmod(0.13f + 0.37f * (float)n++, 1.0f)));
        }
        processor.uiScale = 0.9f;
        blocks.push_back({"distinct values", textOf(stateOf(processor))});
    }
    for (const auto& entry : juce::RangedDirectoryIterator(
             juce::File(BOMBO_TESTS_DIR).getSiblingFile("fuzz").getChildFile("corpus").getChildFile("state"),
             false))
    {
        juce::MemoryBlock data;
        ASSERT_TRUE(entry.getFile().loadFileAsData(data));
        blocks.push_back({"seed " + entry.getFile().getFileName().toStdString(),
                          data.getSize() > 9 ? textOf(data) : std::string()});
    }
    ASSERT_GT(blocks.size(), 30u);

    for (const auto& [label, text] : blocks)
    {
        BomboProcessor first;
        restore(first, blockOfText(text));
        const auto saved = stateOf(first);
        BomboProcessor second;
        restore(second, saved);
        EXPECT_EQ(valuesOf(second), valuesOf(first)) << label;
        EXPECT_EQ(valuesOf(second).size(), 53u);
        EXPECT_EQ(stateOf(second), saved) << label;
    }
}

// Float rounding on a skewed range moves some values on every trip through JUCE's 0..1 range (the
// fuzzer found 58.0 Hz saved and 57.99998 Hz on the next save): a loaded value must already be where a
// save and another load leave it, whatever the loading processor held before.
TEST(StateBlock, ValuesOnSkewedRangesLoadAsTheyWillBeSaved)
{
    for (const char* id : {"pf0", "pf1", "pf2", "pt1", "pt2", "nota", "len", "att"})
    {
        BomboProcessor first, second;
        auto* parameter = first.parameters.getParameter(id);
        for (int step = 0; step <= 400; ++step)
        {
            const float value =
                parameter->convertFrom0to1((float)step / 400.0f) * (1.0f + 1.0e-6f * (float)(step % 7));
            first.setParameterValue(id, parameter->convertFrom0to1(0.77f));
            restore(first, blockOfText(paramText("id=\"" + std::string(id) + "\" value=\"" +
                                                 juce::String(value, 9).toStdString() + "\"")));
            const auto saved = stateOf(first);
            second.setParameterValue(id, parameter->convertFrom0to1(0.31f));
            restore(second, saved);
            ASSERT_EQ(valueOf(second, id), valueOf(first, id)) << id << " " << value;
            ASSERT_EQ(stateOf(second), saved) << id << " " << value;
        }
    }
}
