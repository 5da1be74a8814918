#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

// Reading user preset files, which come from other versions, other people and text editors: outside input.

// The file's XML document, or null for anything but a regular file (links followed) of 1 to maximumBytes
// bytes (a larger one is not read beyond that) holding plain XML as JUCE writes it: tags, attributes, text
// and a leading declaration; no other processing instructions, document type, comments or CDATA; elements
// nested no deeper than a preset ever is. The text is UTF-8, or UTF-8 or UTF-16 with a byte-order mark as
// text editors save it. Never reads any file but this one.
std::unique_ptr<juce::XmlElement> readPresetDocument(const juce::File& file, juce::int64 maximumBytes);

// The real value that a "v" attribute's text gives: 0 when the text is not a number (as when "v" is
// missing), nothing when it reads as a non-finite number (nan, inf, an exponent out of range), so the
// parameter keeps its value.
std::optional<double> readPresetValue(const juce::String& text);
