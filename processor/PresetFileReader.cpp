#include "processor/PresetFileReader.h"
#include "processor/PlainXmlText.h"
#include "processor/SmallFileReader.h"
#include "processor/TextEncoding.h"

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
    // One byte more than allowed tells a file that is too large from one that just fits.
    const auto bytes = readFileStart(file, (size_t)maximumBytes + 1);
    if (!bytes || bytes->getSize() == 0 || (juce::int64)bytes->getSize() > maximumBytes)
        return nullptr;
    const auto text = utf8FromMarkedText(static_cast<const char*>(bytes->getData()), bytes->getSize());
    // The same plain-XML check as a state block: JUCE's parser can hang on NUL characters or a processing
    // instruction inside an element, expands entities as markup and recurses once per nesting level.
    if (!text || !isPlainXmlText(text->data(), text->size()))
        return nullptr;

    // Parsed from memory: the document can name no other file to be read.
    juce::XmlDocument document(juce::String::fromUTF8(text->data(), (int)text->size()));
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
