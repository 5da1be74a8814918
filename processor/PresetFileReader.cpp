#include "processor/PresetFileReader.h"
#include "processor/PlainXmlText.h"

#include <cmath>

namespace
{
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
    // The same plain-XML check as a state block: JUCE's parser can hang on NUL characters or a processing
    // instruction inside an element, expands entities as markup and recurses once per nesting level.
    const auto* text = static_cast<const char*>(bytes.getData());
    if (!isPlainXmlText(text, bytes.getSize()))
        return nullptr;

    // Parsed from memory: the document can name no other file to be read.
    juce::XmlDocument document(juce::String::fromUTF8(text, (int)bytes.getSize()));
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
