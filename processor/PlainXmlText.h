#pragma once

#include <cstddef>

// True when XML text from outside (a state block, a preset file) is plain enough to hand to JUCE's XML
// parser: valid UTF-8 without NUL characters; tags, attributes and text only, as JUCE writes them (an
// XML declaration first at most; no DOCTYPE, comments, CDATA or later processing instructions; no entities
// but the five named ones and character references to characters other than NUL); and elements nested at most
// 16 deep. JUCE's parser reads past the end of text that is not UTF-8 and may never return on it, loops
// forever on a processing instruction inside an element, re-parses unknown entities as markup, and
// recurses once per nesting level, so a deeply nested document would overflow the stack.
bool isPlainXmlText(const char* text, size_t size);
