/*
 * Checks that kez::font turns a weight number into the right embedded face, and that the SharedGfx
 * singleton holding the faces can be deleted and built again. Names alone could hide a mix-up, so
 * the weight test compares glyph outlines with faces loaded straight from the font data. The last
 * test deletes the shared instance, so a pointer from getInstance must not be carried from one
 * test to another.
 */
#include "kit/SharedGfx.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

namespace
{
// The outline of a letter in a typeface, to tell which font file a face was really made from.
juce::Path outlineOf(juce::Typeface& face, const juce::String& letter)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    face.getGlyphPositions(letter, glyphs, offsets);
    juce::Path path;
    // Only the first glyph is outlined, so "Ag" yields the shape of its A; with no glyphs at all
    // getFirst gives 0.
    face.getOutlineForGlyph(glyphs.getFirst(), path);
    return path;
}

// Builds a separate typeface from the raw data, which is why the tests compare it with the kit's
// faces by outline and not by pointer.
juce::Typeface::Ptr embeddedFace(const char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor(data, (size_t)size);
}

struct WeightCase
{
    int weight;
    // Also identifies the font: the test compares this address to skip the expected file when it
    // checks against the others.
    const char* data;
    int size;
    const char* style;
};

class FontWeight : public testing::TestWithParam<WeightCase>
{
};
} // namespace

TEST_P(FontWeight, MapsToTheEmbeddedPoppinsFace)
{
    const auto& c = GetParam();
    const auto font = kez::font(12.0f, c.weight);

    EXPECT_FLOAT_EQ(font.getHeight(), 12.0f);
    EXPECT_FLOAT_EQ(font.getExtraKerningFactor(), 0.0f);
    EXPECT_FLOAT_EQ(font.getHorizontalScale(), 1.0f);
    EXPECT_TRUE(font.getTypefaceName().startsWith("Poppins")) << font.getTypefaceName();
    EXPECT_EQ(font.getTypefaceStyle(), juce::String(c.style));

    // The face draws the same letter shapes as the font file it should come from, and not the others'.
    const auto expected = embeddedFace(c.data, c.size);
    // Holding the pointer keeps the face alive while it is dereferenced below.
    auto face = font.getTypefacePtr();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(outlineOf(*face, "Ag").toString(), outlineOf(*expected, "Ag").toString());

    // The faces must differ from one another too; otherwise the match above would prove nothing
    // about which file was used.
    for (const auto* other :
         {BinaryData::PoppinsRegular_ttf, BinaryData::PoppinsMedium_ttf, BinaryData::PoppinsBold_ttf})
        if (other != c.data)
        {
            const int otherSize = other == BinaryData::PoppinsRegular_ttf ? BinaryData::PoppinsRegular_ttfSize
                                  : other == BinaryData::PoppinsMedium_ttf ? BinaryData::PoppinsMedium_ttfSize
                                                                           : BinaryData::PoppinsBold_ttfSize;
            EXPECT_NE(outlineOf(*face, "Ag").toString(),
                      outlineOf(*embeddedFace(other, otherSize), "Ag").toString());
        }
}

// Weights outside 0 to 2 fall to the nearest end: 3 gives Bold like 2, and -1 gives Regular like
// 0.
INSTANTIATE_TEST_SUITE_P(
    Weights, FontWeight,
    testing::Values(
        WeightCase{3, BinaryData::PoppinsBold_ttf, BinaryData::PoppinsBold_ttfSize, "Bold"},
        WeightCase{2, BinaryData::PoppinsBold_ttf, BinaryData::PoppinsBold_ttfSize, "Bold"},
        WeightCase{1, BinaryData::PoppinsMedium_ttf, BinaryData::PoppinsMedium_ttfSize, "Medium"},
        WeightCase{0, BinaryData::PoppinsRegular_ttf, BinaryData::PoppinsRegular_ttfSize, "Regular"},
        WeightCase{-1, BinaryData::PoppinsRegular_ttf, BinaryData::PoppinsRegular_ttfSize, "Regular"}));

TEST(SharedGfx, BoldFontsCountAsBoldAndOthersDoNot)
{
    // Only weight 2 may report bold; Medium is a style of its own and must not pass for bold.
    EXPECT_TRUE(kez::font(12.0f, 2).isBold());
    EXPECT_FALSE(kez::font(12.0f, 1).isBold());
    EXPECT_FALSE(kez::font(12.0f, 0).isBold());
}

TEST(SharedGfx, MediumTypefaceIsTheMediumFontsFace)
{
    auto* gfx = kez::SharedGfx::getInstance();
    ASSERT_NE(gfx, nullptr);
    EXPECT_EQ(gfx->getMediumTypeface(), gfx->medium);
    EXPECT_EQ(kez::font(10.0f, 1).getTypefacePtr(), gfx->medium);
}

TEST(SharedGfx, IsMadeAgainAfterDeletion)
{
    const auto fontBefore = kez::font(14.0f, 2);
    ASSERT_NE(kez::SharedGfx::getInstance(), nullptr);

    kez::SharedGfx::deleteInstance();
    // Has to be asked before the getInstance call below, which would create a new instance and
    // hide a failed deletion.
    EXPECT_EQ(kez::SharedGfx::getInstanceWithoutCreating(), nullptr);

    auto* again = kez::SharedGfx::getInstance();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->bold, nullptr);
    // Compares names and not face pointers, because the older font may hold a different face
    // object from the rebuilt instance.
    EXPECT_EQ(kez::font(14.0f, 2).getTypefaceName(), fontBefore.getTypefaceName());

    // A font made before the deletion keeps its face alive and still measures text.
    EXPECT_GT(fontBefore.getStringWidthFloat("BOMBO"), 10.0f);
}
