#include "editor/Content.h"

namespace bui
{
void Content::drawLeftColumn(juce::Graphics& g)
{
    drawPanel(g, {24.0f, 92.0f, 300.0f, 498.0f});
    drawSectionTitle(g, 44.0f, 106.0f, "KICK");
}
} // namespace bui
