#pragma once

// Temporary: the few kit calls the editor makes, until the graphics kit is merged in.
#include <juce_gui_basics/juce_gui_basics.h>

namespace kez
{
inline juce::Font font(float height, int weight)
{
    return juce::Font(height, weight >= 1 ? juce::Font::bold : juce::Font::plain);
}

inline void drawLetterSpacedText(juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                                 float height, int weight, juce::Colour colour,
                                 juce::Justification justification, float spacing)
{
    auto f = font(height, weight);
    if (spacing != 0.0f)
        f.setExtraKerningFactor(spacing / height);
    g.setFont(f);
    g.setColour(colour);
    g.drawText(text, area, justification, false);
}

namespace kez_default
{
class LookAndFeel : public juce::LookAndFeel_V4
{
};
} // namespace kez_default

inline void applyThemeColours(juce::LookAndFeel&) {}
} // namespace kez
