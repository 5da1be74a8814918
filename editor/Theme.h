#pragma once

#include <juce_graphics/juce_graphics.h>

namespace bui
{
// Every colour, the corner radius and the style switches that the painters of the panel use.
struct Theme
{
    const char* name; // UTF-8
    juce::Colour backgroundFrom, backgroundTo;
    bool backgroundRadial;
    juce::Colour panelTop, panelBottom, panelOutline;
    juce::Colour border;
    juce::Colour text, textDim;
    juce::Colour accent, accent2;
    juce::Colour curve;
    juce::Colour display, displayGrid, displayText, displayTextDim;
    juce::Colour knobTop, knobBottom, knobPointer, knobTrack;
    juce::Colour buttonTop, buttonBottom, buttonText;
    juce::Colour buttonOnTop, buttonOnBottom, buttonOnText;
    float cornerRadius;
    bool light;      // painters switch shadows, glows and some fixed colours
    bool darkHeader; // the top bar is a dark band with fixed colours
};

inline constexpr int numThemes = 3;

// The built-in theme for index 0..2; out-of-range indices are clamped.
const Theme& getTheme(int index);
} // namespace bui
