/*
 * Creates the three text faces from embedded font data and shares them through one singleton,
 * which font() and the look and feel read. The symbol face and its character coverage are loaded
 * once and passed to each text face, so the weights share a single fallback. Users of the faces
 * must allow for null.
 */
#include "kit/SharedGfx.h"

#include "kit/TypefaceWithFallback.h"

#include "BinaryData.h"

namespace kez
{
namespace
{
// Returns null if the main font cannot be created, and the plain face if only the symbol font is
// missing. Otherwise the wrapper gets the coverage read from the same bytes as the face, so the
// two must stay paired.
juce::Typeface::Ptr makeKitFace(const char* data, int size, const juce::Typeface::Ptr& symbolFace,
                                const CharacterCoverage& symbolCoverage)
{
    auto face = juce::Typeface::createSystemTypefaceFor(data, (size_t)size);

    if (face == nullptr || symbolFace == nullptr)
        return face;

    return new TypefaceWithFallback(face, CharacterCoverage::fromFontFile(data, (size_t)size), symbolFace,
                                    symbolCoverage);
}
} // namespace

JUCE_IMPLEMENT_SINGLETON(SharedGfx)

SharedGfx::SharedGfx()
{
    const auto symbolFace = juce::Typeface::createSystemTypefaceFor(BinaryData::DejaVuSans_ttf,
                                                                    (size_t)BinaryData::DejaVuSans_ttfSize);
    const auto symbolCoverage =
        CharacterCoverage::fromFontFile(BinaryData::DejaVuSans_ttf, (size_t)BinaryData::DejaVuSans_ttfSize);

    regular = makeKitFace(BinaryData::PoppinsRegular_ttf, BinaryData::PoppinsRegular_ttfSize, symbolFace,
                          symbolCoverage);
    medium = makeKitFace(BinaryData::PoppinsMedium_ttf, BinaryData::PoppinsMedium_ttfSize, symbolFace,
                         symbolCoverage);
    bold =
        makeKitFace(BinaryData::PoppinsBold_ttf, BinaryData::PoppinsBold_ttfSize, symbolFace, symbolCoverage);
}

SharedGfx::~SharedGfx()
{
    // The singleton pointer is cleared so that a later getInstance() cannot return this deleted
    // object.
    clearSingletonInstance();
    bold = nullptr;
    medium = nullptr;
    regular = nullptr;
}

juce::Typeface::Ptr SharedGfx::getMediumTypeface()
{
    return medium;
}

juce::Font font(float height, int weight)
{
    // The face stays null when there is no instance, which leads to the default font below instead
    // of a null dereference.
    auto* gfx = SharedGfx::getInstance();
    juce::Typeface::Ptr face;

    if (gfx != nullptr)
        face = weight >= 2 ? gfx->bold : (weight == 1 ? gfx->medium : gfx->regular);

    // Only reachable while the kit itself is being built: JUCE's default sans-serif stands in.
    if (face == nullptr)
        return juce::Font(height, weight >= 2 ? juce::Font::bold : juce::Font::plain);

    // JUCE 7 form; with JUCE 8 this becomes juce::Font(juce::FontOptions(face).withHeight(height)).
    return juce::Font(face).withHeight(height);
}
} // namespace kez
