/*
 * Paints the distortion editor: a square graph of output against input for the selected type,
 * drive and mix, with its labels. The parameters are read once at the start, and the curve is then
 * sampled through driveTransfer, so the graph and the readout describe the same values. Switching
 * the distortion off only adds a notice; the curve is still drawn as it would sound when on,
 * within the limits of a static curve.
 */
#include "editor/Content.h"
#include "editor/DriveTransfer.h"
#include "kit/Kit.h"
#include "processor/BomboProcessor.h"
#include "processor/ChoiceLists.h"

namespace bui
{
namespace
{
// Gives 301 points in steps of 1/150, with point 150 exactly at input 0.
constexpr int curveSegments = 300;

float currentValue(const BomboProcessor& processor, const char* id)
{
    // A missing parameter reads as 0, which for the type selects the first shape.
    const auto* value = processor.parameters.getRawParameterValue(id);
    return value != nullptr ? value->load() : 0.0f;
}
} // namespace

void Content::drawDriveEditor(juce::Graphics& g)
{
    const Theme& t = theme();
    const auto pl = plot();
    const int type = juce::roundToInt(currentValue(*processor, "dist_type"));
    const float drive = currentValue(*processor, "drive");
    const float mix = currentValue(*processor, "dmix");
    const bool on = currentValue(*processor, "dist_on") > 0.5f;

    // Input -1 .. 1 across a square of the plot's height, output -1 .. 1 up.
    const float side = pl.h;
    // Centres the square: a plot 700 wide and 300 high puts it 350 - 150 = 200 px from the left
    // edge.
    const float left = pl.x0 + 0.5f * pl.w - 0.5f * pl.h;
    const float middleY = pl.y0 + 0.5f * side;
    g.setColour(t.displayGrid);
    g.drawRect(juce::Rectangle<float>(left, pl.y0, side, side), 1.0f);
    g.drawLine(left, middleY, left + side, middleY, 1.0f);
    g.drawLine(left + 0.5f * side, pl.y0, left + 0.5f * side, pl.y0 + side, 1.0f);

    juce::Path curve;
    // A path stores three floats per point, a marker and two coordinates, so the loop need not
    // grow it.
    curve.preallocateSpace(3 * (curveSegments + 1));
    for (int i = 0; i <= curveSegments; ++i)
    {
        // The 2.0 comes first to make the division floating-point; in whole numbers it would
        // truncate.
        const double input = 2.0 * i / curveSegments - 1.0;
        const double output = curves::driveTransfer(type, drive, mix, input);
        const juce::Point<float> point(left + (float)(input + 1.0) * 0.5f * side,
                                       middleY - (float)output * 0.5f * side);
        if (i == 0)
            curve.startNewSubPath(point);
        else
            curve.lineTo(point);
    }
    // A wide pass at about 30 % opacity goes under the sharp line as a glow, so it has to be
    // stroked first.
    g.setColour(t.curve.withAlpha((juce::uint8)76));
    g.strokePath(curve, juce::PathStrokeType(7.0f));
    g.setColour(t.curve);
    g.strokePath(curve, juce::PathStrokeType(2.4f));

    kez::drawLetterSpacedText(g,
                              "DRIVE " + juce::String(juce::roundToInt(drive * 100.0f)) +
                                  juce::String::fromUTF8(" % \xc2\xb7 ") + getDistortionTypeNames()[type],
                              {pl.x0 + 8.0f, pl.y0 + 4.0f, 300.0f, 16.0f}, 12.0f, 2, t.displayText,
                              juce::Justification::centredLeft, 0.0f);

    g.setFont(kez::font(9.0f, 1));
    g.setColour(t.displayTextDim);
    g.drawText("ENTRA", juce::Rectangle<float>(left, pl.y0 + side + 4.0f, 60.0f, 14.0f),
               juce::Justification::centredLeft, false);
    g.drawText("SALE", juce::Rectangle<float>(left - 46.0f, pl.y0, 40.0f, 14.0f),
               juce::Justification::centredRight, false);

    if (!on)
    {
        g.setFont(kez::font(11.0f, 2));
        g.setColour(t.accent2);
        g.drawText(juce::String::fromUTF8("DISTORSI\xc3\x93N APAGADA"),
                   juce::Rectangle<float>(pl.x0 + pl.w - 300.0f, pl.y0 + 4.0f, 296.0f, 16.0f),
                   juce::Justification::centredRight, false);
    }
}
} // namespace bui
