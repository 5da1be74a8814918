#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kez
{
// The kit's rotary knob: a 270-degree tick ring and value arc around a shaded body with a pointer,
// drawn into the largest square centred in `bounds`. `position` is 0..1; a bipolar knob lights its
// ticks and arc from the middle. A disabled knob is drawn faded. Areas under 10 pixels draw nothing.
void drawKnob(juce::Graphics& g, juce::Rectangle<float> bounds, float position, bool bipolar,
              bool highlighted, bool enabled);
} // namespace kez
