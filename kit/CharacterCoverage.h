#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace kez
{
// The set of characters that a TrueType or OpenType font file has glyphs for, read from its character map.
// JUCE 7 draws a character that its typeface lacks as the font's "missing glyph" shape and never asks
// another typeface, so the kit reads the map itself to know which characters need the fallback face.
class CharacterCoverage
{
public:
    CharacterCoverage() = default;

    // An unreadable or unsupported file gives an empty coverage (contains() is then always false).
    static CharacterCoverage fromFontFile(const void* data, size_t numBytes);

    bool contains(juce::juce_wchar character) const noexcept;
    bool isEmpty() const noexcept { return ranges.empty(); }

private:
    struct Range
    {
        juce::uint32 first, last;
    };

    void addCharacter(juce::uint32 character);
    void addRange(juce::uint32 first, juce::uint32 last);
    void finish();

    bool readFormat4(const juce::uint8* table, size_t available);
    bool readFormat12(const juce::uint8* table, size_t available);

    std::vector<Range> ranges; // sorted, merged
};
} // namespace kez
