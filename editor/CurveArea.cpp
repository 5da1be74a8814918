#include "editor/Content.h"

namespace bui
{
void Content::drawCurveArea(juce::Graphics& g)
{
    drawPanel(g, {340.0f, 92.0f, 900.0f, 498.0f});
    drawInset(g, curveArea, 12.0f);
}
} // namespace bui
