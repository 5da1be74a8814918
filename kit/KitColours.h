#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kez
{
// The kit's two accent colours: [0] cyan (highlights, outlines, caret, gradient starts),
// [1] violet (gradient ends, the knob's end dot).
const juce::Colour* accent();

// The kit's 13-colour palette, darkest greys and text colours used by the look and feel.
const juce::Colour* palette();
} // namespace kez
