/*
 * Builds the text boxes that stand beside the handles of the PITCH and VOLUMEN editors. Each label
 * is first laid out at a fixed offset from its handle and then moved by placeInPlot if it would
 * leave the plot. Handle positions come from the shared axis functions or the handle table, so
 * labels follow the handles through drags and changes of span.
 */
#include "editor/HandleLabels.h"

#include "processor/ValueTexts.h"

#include <cmath>

namespace bui::curves
{
namespace
{
// A box just wide enough for the text, `gap` pixels right of the handle (or left of it, for a negative gap)
// and `rise` pixels from the handle to its top.
HandleLabel beside(const juce::String& text, const juce::Font& font, juce::Point<float> handle, float gap,
                   float rise, float height)
{
    // Rounding up and adding a pixel leaves slack so that the text is not cut: 41.3 px of text
    // gets a 43 px box.
    const float width = std::ceil(font.getStringWidthFloat(text)) + 1.0f;
    const bool toTheLeft = gap < 0.0f;
    // With a handle at x 200 and a width of 43, a gap of 16 gives 216 to 259 and a gap of -10
    // gives 147 to 190.
    const float x = toTheLeft ? handle.x + gap - width : handle.x + gap;
    return {text,
            {x, handle.y - rise, width, height},
            toTheLeft ? juce::Justification::centredRight : juce::Justification::centredLeft};
}

// A box moved to the other side must align its text to the opposite edge, or the text would no
// longer start next to the handle.
juce::Justification mirrored(juce::Justification justification)
{
    return justification.testFlags(juce::Justification::right) ? juce::Justification::centredLeft
                                                               : juce::Justification::centredRight;
}
} // namespace

// The handle must be the point the label was laid out from, as the mirroring turns around it. With
// the plot's top at 16 and the handle at y 20, a label from -10 to 8 moves to 32 to 50, 12 px
// below the handle instead of 12 px above.
HandleLabel placeInPlot(const Plot& plot, HandleLabel label, juce::Point<float> handle) noexcept
{
    auto& r = label.area;
    const float top = plot.y0, bottom = plot.y0 + plot.h, left = plot.x0, right = plot.x0 + plot.w;

    // Mirrored across the handle keeps the label as far from the handle as its editor put it.
    if ((r.getY() < top && r.getBottom() <= handle.y) || (r.getBottom() > bottom && r.getY() >= handle.y))
        r.setY(2.0f * handle.y - r.getBottom());
    // Only a label wholly to one side of the handle is mirrored; one that straddles it would gain
    // nothing and is left to the clamp below.
    if ((r.getRight() > right && r.getX() >= handle.x) || (r.getX() < left && r.getRight() <= handle.x))
    {
        r.setX(2.0f * handle.x - r.getRight());
        label.justification = mirrored(label.justification);
    }
    // Catches what mirroring did not solve, such as a plot too tight on both sides. The label may
    // then cover the handle, but it stays inside the plot.
    r = r.constrainedWithin(plot.area());
    return label;
}

std::array<HandleLabel, 4> pitchPointLabels(const HandleFrame& frame, const juce::Font& font)
{
    const KickParams& p = frame.params;
    const struct
    {
        double ms;
        float hz;
    } points[] = {{0.0, p.pf0}, {p.pt1, p.pf1}, {p.pt2, p.pf2}, {p.len, p.nota}};

    std::array<HandleLabel, 4> labels;
    for (size_t i = 0; i < labels.size(); ++i)
    {
        const juce::Point<float> handle(timeToX(frame.plot, frame.spanMs, points[i].ms),
                                        frequencyToY(frame.plot, points[i].hz));
        // The last point sits at the kick's length, about 96 % across a span of 1.04 times that
        // length, so its label goes to the left where there is room.
        const bool endPoint = i == 3;
        labels[i] = placeInPlot(frame.plot,
                                beside(formatNoteAndFrequency(points[i].hz, 0), font, handle,
                                       endPoint ? -10.0f : 16.0f, 30.0f, 18.0f),
                                handle);
    }
    return labels;
}

std::array<HandleLabel, 2> volumeHandleLabels(const HandleFrame& frame, const juce::Font& font)
{
    const KickParams& p = frame.params;
    // The id must exist in a handle table, since findHandle gives null for an unknown one;
    // renumbering handles 21 or 23 means changing them here too.
    const auto handleAt = [&](int id) { return findHandle(id)->position(frame); };
    const auto hold = handleAt(21), body = handleAt(23);
    return {placeInPlot(frame.plot,
                        beside("HOLD " + juce::String(juce::roundToInt(p.hold)) + " ms", font, hold, 22.0f,
                               18.0f, 14.0f),
                        hold),
            placeInPlot(frame.plot,
                        beside("CUERPO " + juce::String(juce::roundToInt(p.body * 100.0f)) + " %", font, body,
                               14.0f, 20.0f, 14.0f),
                        body)};
}
} // namespace bui::curves
