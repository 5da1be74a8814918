/*
 * Makes two faces act as one by cutting text into runs, letting the face that owns each run lay it
 * out, and joining the positions. Fallback glyph numbers are tagged during layout, and
 * getOutlineForGlyph reads the tag to find the right face again. Offsets and outlines of the
 * fallback use the same scale, so spacing and shapes stay in step.
 */
#include "kit/TypefaceWithFallback.h"

namespace kez
{
namespace
{
// Measures the outline of "H" and returns 0 when there is none, which the constructor takes as
// unknown and leaves the scale at 1.
float capitalHeight(juce::Typeface& face)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    face.getGlyphPositions("H", glyphs, offsets);
    juce::Path outline;

    if (glyphs.isEmpty() || !face.getOutlineForGlyph(glyphs.getFirst(), outline))
        return 0.0f;

    return outline.getBounds().getHeight();
}
} // namespace

// The main face must not be null: its name and style are read for the base class, which is
// initialised before the pointer is moved into the member. If the capitals measure 0.7 and 0.875,
// the fallback is scaled by 0.8.
TypefaceWithFallback::TypefaceWithFallback(juce::Typeface::Ptr main, CharacterCoverage mainChars,
                                           juce::Typeface::Ptr fallback, CharacterCoverage fallbackChars)
    : juce::Typeface(main->getName(), main->getStyle()), mainFace(std::move(main)),
      fallbackFace(std::move(fallback)), mainCoverage(std::move(mainChars)),
      fallbackCoverage(std::move(fallbackChars))
{
    if (fallbackFace != nullptr)
    {
        const auto mainCaps = capitalHeight(*mainFace), fallbackCaps = capitalHeight(*fallbackFace);

        if (mainCaps > 0.0f && fallbackCaps > 0.0f)
            fallbackScale = mainCaps / fallbackCaps;
    }
}

// A character that neither face covers stays with the main face.
bool TypefaceWithFallback::usesFallbackFor(juce::juce_wchar character) const noexcept
{
    return fallbackFace != nullptr && !mainCoverage.contains(character) &&
           fallbackCoverage.contains(character);
}

// The offsets hold at least the leading 0, so empty text has width 0.
float TypefaceWithFallback::getStringWidth(const juce::String& text)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    getGlyphPositions(text, glyphs, offsets);
    return offsets.getLast();
}

void TypefaceWithFallback::getGlyphPositions(const juce::String& text, juce::Array<int>& glyphs,
                                             juce::Array<float>& xOffsets)
{
    // There is one more offset than glyphs: each glyph's start, then the end of the text.
    xOffsets.add(0.0f);
    float x = 0.0f;
    auto runStart = text.getCharPointer();

    // Each run of characters from one face goes to that face whole, so the face's own kerning still applies.
    while (!runStart.isEmpty())
    {
        const bool fallbackRun = usesFallbackFor(*runStart);
        auto runEnd = runStart;

        // The first character matches its own run by definition, so runEnd moves at least one step
        // and the outer loop ends.
        while (!runEnd.isEmpty() && usesFallbackFor(*runEnd) == fallbackRun)
            ++runEnd;

        juce::Array<int> runGlyphs;
        juce::Array<float> runOffsets;
        auto& face = fallbackRun ? *fallbackFace : *mainFace;
        const float scale = fallbackRun ? fallbackScale : 1.0f;
        face.getGlyphPositions(juce::String(runStart, runEnd), runGlyphs, runOffsets);

        // The run's own first offset is skipped because the previous end already stands for it. If
        // x is 1.2 and a fallback glyph ends at 0.5 with scale 0.8, 1.6 is added.
        for (int i = 0; i < runGlyphs.size(); ++i)
        {
            glyphs.add(fallbackRun ? (runGlyphs.getUnchecked(i) | fallbackGlyphBit)
                                   : runGlyphs.getUnchecked(i));
            xOffsets.add(x + runOffsets[i + 1] * scale);
        }

        x += runOffsets.getLast() * scale;
        runStart = runEnd;
    }
}

bool TypefaceWithFallback::getOutlineForGlyph(int glyphNumber, juce::Path& path)
{
    if ((glyphNumber & fallbackGlyphBit) == 0 || fallbackFace == nullptr)
        return mainFace->getOutlineForGlyph(glyphNumber, path);

    // The tag is removed first, as the fallback face knows only its own glyph numbers.
    if (!fallbackFace->getOutlineForGlyph(glyphNumber & ~fallbackGlyphBit, path))
        return false;

    // Scaling about the origin, which lies on the baseline, keeps the symbol on the same baseline
    // as the text.
    path.applyTransform(juce::AffineTransform::scale(fallbackScale));
    return true;
}
} // namespace kez
