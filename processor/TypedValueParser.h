#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Reads the text a user types into the exact-value field of a parameter: a number with optional units, a
// decimal comma, "k" or "kHz" for thousands and "%" for the percentage parameters, or a note name such as
// A1 or D#2 for `nota`. Units other than "k", "kHz" and "%" are ignored with every other letter. Returns
// the value in the parameter's own units, not yet clamped to its range, or nothing when the text holds
// no number (empty, only a sign, only letters).
std::optional<float> parseTypedValue(const juce::String& parameterId, const juce::String& typed);
