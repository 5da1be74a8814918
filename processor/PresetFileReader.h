#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

// Reading user preset files, which come from other versions, other people and text editors: outside input.

// The file's XML document, or null for a missing file, one larger than maximumBytes (not read at all),
// text that is not XML, or elements nested deeper than a preset ever needs (which would only exhaust the
// parser's stack). Never reads any file but this one.
std::unique_ptr<juce::XmlElement> readPresetDocument(const juce::File& file, juce::int64 maximumBytes);

// The real value that a "v" attribute's text gives: 0 when the text is not a number (as when "v" is
// missing), nothing when it reads as a non-finite number (nan, inf, an exponent out of range), so the
// parameter keeps its value.
std::optional<double> readPresetValue(const juce::String& text);
