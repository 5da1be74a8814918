#pragma once

#include "editor/CurveHandles.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// The texts that the PITCH and VOLUMEN editors draw beside their handles, and where: each editor puts a
// label on one side of its handle, and at the plot's edges the label goes to the other side, so that it is
// never cut off by the display.
namespace bui::curves
{
struct HandleLabel
{
    juce::String text;
    juce::Rectangle<float> area; // the text's own box
    juce::Justification justification = juce::Justification::centredLeft;
};

// A label placed beside its handle, moved back into the plot: a label above the handle that would leave the
// top goes below it, one to its right that would leave the right edge goes to its left (and the other way
// round), and what still lies outside is moved in.
HandleLabel placeInPlot(const Plot& plot, HandleLabel label, juce::Point<float> handle) noexcept;

// Note and frequency above each of the four pitch points: the first three to the right of their point, the
// end point's to its left.
std::array<HandleLabel, 4> pitchPointLabels(const HandleFrame& frame, const juce::Font& font);

// HOLD and CUERPO, above and to the right of the hold handle and the body diamond.
std::array<HandleLabel, 2> volumeHandleLabels(const HandleFrame& frame, const juce::Font& font);
} // namespace bui::curves
