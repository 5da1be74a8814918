#pragma once

#include <juce_graphics/juce_graphics.h>

namespace bui
{
// The window moved, at its size, so that it lies within the area; one larger than the area keeps its
// top-left corner (title bar and menu) in reach.
inline juce::Rectangle<int> keepWithinArea(juce::Rectangle<int> window, juce::Rectangle<int> area)
{
    const int x = std::max(std::min(window.getX(), area.getRight() - window.getWidth()), area.getX());
    const int y = std::max(std::min(window.getY(), area.getBottom() - window.getHeight()), area.getY());
    return window.withPosition(x, y);
}
} // namespace bui
