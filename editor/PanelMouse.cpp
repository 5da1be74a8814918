#include "editor/Content.h"

namespace bui
{
void Content::mouseDown(const juce::MouseEvent& event)
{
    if (const auto* zone = findHitZone(event.position))
    {
        // The callback may repaint (and so rebuild the zone list): call a copy.
        const auto onClick = zone->onClick;
        if (onClick)
            onClick(event);
    }
    repaint();
}

void Content::mouseDrag(const juce::MouseEvent&) {}
void Content::mouseUp(const juce::MouseEvent&) {}
void Content::mouseDoubleClick(const juce::MouseEvent&) {}

bool Content::isInterestedInFileDrag(const juce::StringArray&)
{
    return false; // file drops arrive with the panel's file input
}

void Content::filesDropped(const juce::StringArray&, int, int) {}
} // namespace bui
