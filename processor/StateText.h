#pragma once

#include <cstddef>

// True when the XML text of a state block is plain enough to hand to JUCE's XML parser: valid UTF-8
// without NUL characters; tags, attributes and text only, as JUCE writes them (no DOCTYPE, comments or
// CDATA, no entities but the five named ones and character references to legal characters); and
// elements nested no deeper than a state ever is, give or take. JUCE's parser reads past the end of text
// that is not UTF-8 and may never return on it, re-parses unknown entities as markup, and recurses once
// per nesting level, so a deeply nested block would overflow the stack.
bool isReadableStateText(const char* text, size_t size);
