/*
 * Paints the pitch tab of the curve display from back to front, so each step may cover the ones
 * before it. The click band, preview waveform and title come first, then the sweep line, its
 * handles and their labels. The parameters are copied once per paint, and that copy goes into the
 * sweep, the handles and the labels, so they agree even if a parameter moves meanwhile.
 */
#include "editor/Content.h"
#include "editor/CurveHandles.h"
#include "editor/HandleLabels.h"
#include "kit/Kit.h"
#include "processor/BomboProcessor.h"

namespace bui
{
namespace
{
constexpr int sweepSegments = 400;
} // namespace

void Content::drawPitchEditor(juce::Graphics& g)
{
    const Theme& t = theme();
    const auto pl = plot();
    const KickParams p = processor->readKickParams();
    const double span = visibleSpanMs();

    if (previewClicks && p.ca_on)
    {
        const float xs = timeToX(p.ca_start), xe = timeToX(p.ca_start + p.ca_len);
        g.setColour(t.accent2.withAlpha((juce::uint8)0x12));
        g.fillRect(juce::Rectangle<float>(xs, pl.y0, xe - xs, pl.h));
        auto font = kez::font(9.0f, 2);
        // The kerning factor is a share of the font height, so 2 / 9 at height 9 adds about 2
        // units between letters.
        font.setExtraKerningFactor(2.0f / 9.0f);
        g.setFont(font);
        g.setColour(t.accent2);
        g.drawText("CLICK", juce::Rectangle<float>(xs + 6.0f, pl.y0 + 4.0f, 60.0f, 12.0f),
                   juce::Justification::centredLeft, false);
    }

    drawPreviewColumns(g, previewMin, previewMax, pl.y0 + 0.62f * pl.h, 0.3f * pl.h,
                       t.curve.withAlpha((juce::uint8)140));

    auto titleFont = kez::font(9.5f, 1);
    titleFont.setExtraKerningFactor(2.0f / 9.5f);
    g.setFont(titleFont);
    g.setColour(t.displayTextDim);
    g.drawText("CURVA DE PITCH", juce::Rectangle<float>(pl.x0 + pl.w - 200.0f, pl.y0 + 2.0f, 196.0f, 14.0f),
               juce::Justification::centredRight, false);

    // The sweep runs to the end of the kick or the edge of the plot, then the note carries on flat.
    const curves::PitchSweep sweep(p);
    // A 300 ms kick in a 500 ms span is sampled every 0.75 ms up to 300 ms; in a 200 ms span,
    // every 0.5 ms up to 200 ms.
    const double sweepEnd = juce::jmin((double)p.len, span);
    juce::Path path;
    // A path stores three floats per point: 401 sweep points and the closing flat line make
    // sweepSegments + 2.
    path.preallocateSpace(3 * (sweepSegments + 2));
    for (int i = 0; i <= sweepSegments; ++i)
    {
        const double ms = (double)i / sweepSegments * sweepEnd;
        const juce::Point<float> point(curves::timeToX(pl, span, ms), frequencyToY(sweep.at(ms)));
        if (i == 0)
            path.startNewSubPath(point);
        else
            path.lineTo(point);
    }
    path.lineTo(pl.x0 + pl.w, frequencyToY(p.nota));
    // The wide stroke at alpha 0x22 (34 of 255) goes first, leaving a faint halo around the thin
    // white line.
    g.setColour(juce::Colour(0x22FFFFFF));
    g.strokePath(path, juce::PathStrokeType(7.0f));
    g.setColour(juce::Colours::white);
    g.strokePath(path, juce::PathStrokeType(2.2f));

    const curves::HandleFrame frame{pl, span, p};
    drawHandles(g, curves::handleTableForTab(0), frame);

    const auto labelFont = kez::font(12.5f, 2);
    g.setFont(labelFont);
    g.setColour(t.displayText);
    for (const auto& label : curves::pitchPointLabels(frame, labelFont))
        g.drawText(label.text, label.area, label.justification, false);
}
} // namespace bui
