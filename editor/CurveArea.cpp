#include "editor/Content.h"

namespace bui
{
void Content::drawCurveArea(juce::Graphics& g)
{
    drawPanel(g, layout::curvePanel);
    drawInset(g, curveArea, 12.0f);
}
} // namespace bui

// Placeholders until the curve area and its editors are built.
namespace bui
{
double Content::visibleSpanMs() const
{
    return 420.0;
}
float Content::timeToX(double) const
{
    return curveArea.getX();
}
double Content::xToTime(float) const
{
    return 0.0;
}
double Content::yToFrequency(float) const
{
    return 20.0;
}
double Content::snapFrequency(double f) const
{
    return f;
}
void Content::drawCurveGrid(juce::Graphics&, bool) {}
void Content::drawHandle(juce::Graphics&, float, float, bool, bool) {}
void Content::drawPlayhead(juce::Graphics&) {}
void Content::drawPitchEditor(juce::Graphics&) {}
void Content::drawVolumeEditor(juce::Graphics&) {}
void Content::drawClickEditor(juce::Graphics&) {}
void Content::drawDriveEditor(juce::Graphics&) {}
bool Content::curveMouseDown(juce::Point<float>)
{
    return false;
}
void Content::curveMouseDrag(const juce::MouseEvent&) {}
const char* Content::valueParameterForHandle(int) const
{
    return "drive";
}
void Content::beginHandleGestures(std::vector<const char*> ids)
{
    gestureParamIds = std::move(ids);
}
void Content::setHandleValue(const char*, float) {}
void Content::drawPreviewColumns(juce::Graphics&, const std::vector<float>&, const std::vector<float>&, float,
                                 float, juce::Colour)
{
}
} // namespace bui
