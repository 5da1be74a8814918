#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kez
{
// Draws one line of text in the context's current colour with `tracking` extra pixels between characters,
// centred vertically in the area (the vertical justification flags are ignored) and placed left, centred
// or right by the horizontal flags. Does not clip. Returns the tracked width.
float drawTextTracked(juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                      const juce::Font& font, float tracking, int justificationFlags);

// Draws one line of text in a kit font (`weight` as for kez::font), letter-spaced by `spacing` pixels
// through the font's extra kerning, with no ellipsis.
void drawLetterSpacedText(juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                          float height, int weight, juce::Colour colour, juce::Justification justification,
                          float spacing);
} // namespace kez
