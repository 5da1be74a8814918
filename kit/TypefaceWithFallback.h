#pragma once

#include "kit/CharacterCoverage.h"

#include <juce_graphics/juce_graphics.h>

namespace kez
{
// A typeface that draws each character its main face lacks with a second face, scaled to the main face's
// capital height and sharing its baseline. JUCE 7 has no font fallback for typefaces made from memory, so
// without this the panel's symbols (arrows, triangles, the gear) would draw as blanks.
// The typeface takes the main face's name, style and metrics, so fonts made from it look like the main face.
class TypefaceWithFallback : public juce::Typeface
{
public:
    TypefaceWithFallback(juce::Typeface::Ptr mainFace, CharacterCoverage mainCoverage,
                         juce::Typeface::Ptr fallbackFace, CharacterCoverage fallbackCoverage);

    const juce::Typeface::Ptr& getMainFace() const noexcept { return mainFace; }

    // True when the character is drawn with the fallback face.
    bool usesFallbackFor(juce::juce_wchar character) const noexcept;

    float getAscent() const override { return mainFace->getAscent(); }
    float getDescent() const override { return mainFace->getDescent(); }
    float getHeightToPointsFactor() const override { return mainFace->getHeightToPointsFactor(); }
    bool isHinted() const override { return mainFace->isHinted(); }

    float getStringWidth(const juce::String& text) override;
    void getGlyphPositions(const juce::String& text, juce::Array<int>& glyphs,
                           juce::Array<float>& xOffsets) override;
    bool getOutlineForGlyph(int glyphNumber, juce::Path& path) override;

private:
    // Glyph numbers of the fallback face carry this bit, so both faces' glyphs live in one number space.
    static constexpr int fallbackGlyphBit = 0x40000000;

    juce::Typeface::Ptr mainFace, fallbackFace;
    CharacterCoverage mainCoverage, fallbackCoverage;
    float fallbackScale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TypefaceWithFallback)
};
} // namespace kez
