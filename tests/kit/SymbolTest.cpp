#include "KitTestSupport.h"
#include "kit/CharacterCoverage.h"
#include "kit/SharedGfx.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

namespace
{
// Symbols the panel draws that Poppins has no glyph for.
const char* const symbols[] = {u8"◂", u8"▸", u8"▾", u8"▶", u8"↶", u8"↷", u8"⚙", u8"✦", u8"⇣", u8"→"};

// Stands for a machine with no fonts but the program's own: JUCE's system-font fallback finds nothing.
struct NoSystemFontFallback
{
    NoSystemFontFallback() { juce::Font::setFallbackFontName("No Such Font Installed"); }
    ~NoSystemFontFallback() { juce::Font::setFallbackFontName(saved); }
    const juce::String saved = juce::Font::getFallbackFontName();
};

juce::Image render(const juce::String& text, const juce::Font& font)
{
    auto image = kit_test::blankImage(48, 48);
    juce::Graphics g(image);
    g.setColour(juce::Colours::white);
    g.setFont(font);
    g.drawText(text, juce::Rectangle<float>(0, 0, 48, 48), juce::Justification::centred, false);
    return image;
}

// Draws without Graphics::drawText, whose layout cache takes fonts of equal name, style and height
// for the same font even when their typefaces differ.
juce::Image renderUncached(const juce::String& text, const juce::Font& font)
{
    auto image = kit_test::blankImage(48, 48);
    juce::Graphics g(image);
    g.setColour(juce::Colours::white);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(font, text, 0.0f, 0.0f);
    glyphs.justifyGlyphs(0, glyphs.getNumGlyphs(), 0, 0, 48, 48, juce::Justification::centred);
    glyphs.draw(g);
    return image;
}
} // namespace

TEST(Symbols, EverySymbolDrawsVisiblyInEveryWeight)
{
    const NoSystemFontFallback onlyEmbeddedFonts;
    const auto poppinsAlone = juce::Typeface::createSystemTypefaceFor(
        BinaryData::PoppinsBold_ttf, (size_t)BinaryData::PoppinsBold_ttfSize);

    for (const auto* symbol : symbols)
    {
        const auto text = juce::String::fromUTF8(symbol);

        for (int weight : {0, 1, 2})
        {
            const auto image = render(text, kez::font(23.5f, weight));
            const auto ink = kit_test::inkBounds(image);
            EXPECT_GT(kit_test::countInkPixels(image), 15) << text << " weight " << weight;

            // A real symbol at text size: not a dot and not larger than the line.
            EXPECT_GE(juce::jmax(ink.getWidth(), ink.getHeight()), 8) << text;
            EXPECT_LE(ink.getHeight(), 26) << text;
        }

        // Poppins on its own draws something else there (its missing-glyph box).
        EXPECT_TRUE(kit_test::samePixels(render(text, kez::font(23.5f, 2)),
                                         renderUncached(text, kez::font(23.5f, 2))));
        EXPECT_FALSE(kit_test::samePixels(render(text, kez::font(23.5f, 2)),
                                          renderUncached(text, juce::Font(poppinsAlone).withHeight(23.5f))))
            << text;
    }
}

TEST(Symbols, MixedTextKeepsPoppinsLettersAndAdvancesOverSymbols)
{
    const auto font = kez::font(20.0f, 2);
    const auto a = font.getStringWidthFloat("TEMA");
    const auto withSymbol = font.getStringWidthFloat(juce::String::fromUTF8(u8"TEMA ▾"));
    EXPECT_GT(withSymbol, a + font.getStringWidthFloat(" ") + 4.0f);

    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(font, juce::String::fromUTF8(u8"A▾A"), 0.0f, 20.0f);
    ASSERT_EQ(glyphs.getNumGlyphs(), 3);
    EXPECT_FLOAT_EQ(glyphs.getGlyph(0).getBounds().getWidth(), glyphs.getGlyph(2).getBounds().getWidth());
    EXPECT_GT(glyphs.getGlyph(1).getBounds().getWidth(), 4.0f);
    EXPECT_LT(glyphs.getGlyph(0).getRight(), glyphs.getGlyph(2).getLeft());
}

TEST(CharacterCoverage, ReadsWhichCharactersAFontHas)
{
    const auto poppins = kez::CharacterCoverage::fromFontFile(BinaryData::PoppinsRegular_ttf,
                                                              (size_t)BinaryData::PoppinsRegular_ttfSize);
    EXPECT_TRUE(poppins.contains('A'));
    EXPECT_TRUE(poppins.contains(' '));
    EXPECT_TRUE(poppins.contains(0x00B7));  // ·
    EXPECT_TRUE(poppins.contains(0x00D3));  // Ó
    EXPECT_FALSE(poppins.contains(0x25BE)); // ▾
    EXPECT_FALSE(poppins.contains(0x2699)); // ⚙

    const auto dejaVu = kez::CharacterCoverage::fromFontFile(BinaryData::DejaVuSans_ttf,
                                                             (size_t)BinaryData::DejaVuSans_ttfSize);
    for (const auto* symbol : symbols)
        EXPECT_TRUE(dejaVu.contains(juce::String::fromUTF8(symbol)[0])) << symbol;
}

TEST(CharacterCoverage, DamagedFontDataGivesNoCoverage)
{
    EXPECT_TRUE(kez::CharacterCoverage::fromFontFile(nullptr, 0).isEmpty());

    const char garbage[] = "not a font at all, just some text";
    EXPECT_TRUE(kez::CharacterCoverage::fromFontFile(garbage, sizeof(garbage)).isEmpty());

    // A font file cut off part-way reads no further than its end.
    for (size_t size : {size_t(12), size_t(200), size_t(5000)})
        kez::CharacterCoverage::fromFontFile(BinaryData::PoppinsRegular_ttf, size);
}
