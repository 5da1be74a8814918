#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// True when the bytes are well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing beyond U+10FFFF, no sequence cut off at the end. JUCE's text classes assume this
// and read past the end of the bytes (or never stop) when it does not hold, so text from outside is
// checked here before JUCE sees it.
bool isValidUtf8(const char* bytes, size_t size);

// The longest start of the text whose UTF-8 form takes at most maxBytes, cut between characters: file
// names are limited in bytes, not characters.
juce::String firstUtf8Bytes(const juce::String& text, size_t maxBytes);
