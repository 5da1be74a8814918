#include "editor/Content.h"

namespace bui
{
void Content::drawLeftColumn(juce::Graphics& g)
{
    drawPanel(g, layout::kickColumn);
    drawSectionTitle(g, 44.0f, 106.0f, "KICK");
}
} // namespace bui
