#include "editor/Content.h"

namespace bui
{
void Content::drawClickPanels(juce::Graphics& g)
{
    drawPanel(g, layout::clickPanel);
    drawSectionTitle(g, 1274.0f, 106.0f, "CLICK");
}
} // namespace bui

// Placeholders until the click layer panel is built.
namespace bui
{
void Content::drawSlider(juce::Graphics&, juce::Rectangle<float>, juce::StringRef, const char*, juce::Colour)
{
}
void Content::stepClickType(const juce::String&, int) {}
void Content::chooseClickWav(int) {}
} // namespace bui
