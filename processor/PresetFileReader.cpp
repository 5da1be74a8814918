#include "processor/PresetFileReader.h"

#include <cmath>

namespace
{
// A preset is two levels deep; anything far deeper is not a preset.
constexpr int deepestNesting = 32;

size_t skipPast(const std::string& text, size_t from, const char* terminator)
{
    const auto found = text.find(terminator, from);
    return found == std::string::npos ? text.size() : found + std::strlen(terminator);
}

// The deepest element nesting of the text, counted as JUCE's parser would meet it: comments, CDATA,
// declarations and closing tags open nothing, quoted attribute values may hold any character, and a start
// tag ending in "/>" closes itself.
int deepestElementNesting(const std::string& text)
{
    int depth = 0, deepest = 0;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n)
    {
        if (text[i] != '<')
        {
            ++i;
            continue;
        }
        if (text.compare(i, 4, "<!--") == 0)
            i = skipPast(text, i + 4, "-->");
        else if (text.compare(i, 9, "<![CDATA[") == 0)
            i = skipPast(text, i + 9, "]]>");
        else if (text.compare(i, 2, "<?") == 0)
            i = skipPast(text, i + 2, "?>");
        else if (text.compare(i, 2, "<!") == 0)
            i = skipPast(text, i + 2, ">");
        else if (text.compare(i, 2, "</") == 0)
        {
            depth = std::max(0, depth - 1);
            i = skipPast(text, i + 2, ">");
        }
        else
        {
            char quote = 0, last = 0;
            size_t j = i + 1;
            for (; j < n; ++j)
            {
                const char c = text[j];
                if (quote != 0)
                {
                    if (c == quote)
                        quote = 0;
                    continue;
                }
                if (c == '>')
                    break;
                if (c == '"' || c == '\'')
                    quote = c;
                last = c;
            }
            if (last != '/')
                deepest = std::max(deepest, ++depth);
            i = j + 1;
        }
    }
    return deepest;
}

// JUCE's number reader accumulates an exponent in an int without a bound; an exponent of more than five
// digits is far out of double's range anyway.
bool hasHugeExponent(const juce::String& text)
{
    const int e = text.indexOfAnyOf("eE");
    if (e < 0)
        return false;
    auto exponent = text.substring(e + 1);
    if (exponent.startsWithChar('-') || exponent.startsWithChar('+'))
        exponent = exponent.substring(1);
    exponent = exponent.initialSectionContainingOnly("0123456789").trimCharactersAtStart("0");
    return exponent.length() > 5;
}
} // namespace

std::unique_ptr<juce::XmlElement> readPresetDocument(const juce::File& file, juce::int64 maximumBytes)
{
    if (!file.existsAsFile())
        return nullptr;
    const auto size = file.getSize();
    if (size <= 0 || size > maximumBytes)
        return nullptr;

    juce::MemoryBlock bytes;
    if (!file.loadFileAsData(bytes) || (juce::int64)bytes.getSize() > maximumBytes)
        return nullptr;
    const auto text = juce::String::createStringFromData(bytes.getData(), (int)bytes.getSize());
    if (deepestElementNesting(text.toStdString()) > deepestNesting)
        return nullptr;

    // Parsed from memory: the document can name no other file to be read (external DTDs or entities).
    juce::XmlDocument document(text);
    return document.getDocumentElement();
}

std::optional<double> readPresetValue(const juce::String& text)
{
    if (hasHugeExponent(text))
        return std::nullopt;
    const double value = text.getDoubleValue();
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}
