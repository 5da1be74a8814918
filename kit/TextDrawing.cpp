/*
 * Offers two ways to space out letters. drawTextTracked lays out the glyphs, shifts them one by
 * one and draws them itself, so it can return the width; drawLetterSpacedText puts the spacing
 * into the font and leaves placement to JUCE.
 */
#include "kit/TextDrawing.h"

#include "kit/SharedGfx.h"

namespace kez
{
float drawTextTracked(juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                      const juce::Font& font, float tracking, int justificationFlags)
{
    // A first layout at the origin only measures the text, since the start x depends on its width.
    // The huge width limit prevents any shortening, and the box includes whitespace.
    juce::GlyphArrangement measured;
    measured.addCurtailedLineOfText(font, text, 0.0f, 0.0f, 1.0e10f, false);
    const float naturalWidth = measured.getBoundingBox(0, -1, true).getWidth();

    const int numCharacters = text.length();
    // Gaps lie only between characters: 5 characters at 2.2 add 8.8, and empty text adds nothing.
    const float total = naturalWidth + (float)juce::jmax(numCharacters - 1, 0) * tracking;

    float x = area.getX();

    if ((justificationFlags & juce::Justification::horizontallyCentred) != 0)
        x = area.getCentreX() - total / 2.0f;
    else if ((justificationFlags & juce::Justification::right) != 0)
        x = area.getRight() - total;

    // Centres the span from ascent to descent: with ascent 10, descent 4 and a centre at 20, the
    // baseline is 23 and the text spans 13 to 27.
    const float baseline = area.getCentreY() + (font.getAscent() - font.getDescent()) / 2.0f;

    juce::GlyphArrangement glyphs;
    glyphs.addCurtailedLineOfText(font, text, x, baseline, 1.0e10f, false);

    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
        glyphs.moveRangeOfGlyphs(i, 1, (float)i * tracking, 0.0f);

    glyphs.draw(g);
    return total;
}

void drawLetterSpacedText(juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                          float height, int weight, juce::Colour colour, juce::Justification justification,
                          float spacing)
{
    // A spacing of 2 at height 16 gives a factor of 0.125; the height test below prevents a
    // division by zero.
    auto f = font(height, weight);

    // JUCE's kerning factor is relative to the font height; spacing is in pixels.
    if (spacing != 0.0f && height > 0.0f)
        f.setExtraKerningFactor(spacing / height);

    g.setFont(f);
    g.setColour(colour);
    g.drawText(text, area, justification, false);
}
} // namespace kez
