/*
 * Paints the volume tab of the curve display: the preview waveform, the amplitude envelope with
 * its fill, the punch curve when there is punch, then handles, texts and title. The envelope and
 * the punch curve are placed through two local helpers, x for milliseconds and y for level. These
 * use the same plot, span and parameter copy that the handle frame receives, which keeps the
 * handles lined up with the curve.
 */
#include "editor/Content.h"
#include "editor/CurveHandles.h"
#include "editor/HandleLabels.h"
#include "kit/Kit.h"
#include "processor/BomboProcessor.h"

#include <cmath>

namespace bui
{
namespace
{
constexpr int curveSegments = 400;
constexpr int punchPoints = 61;       // one per ms
// At 60 ms the decay is down to exp(-60 / 14), about 1.4 %, so the punch curve can stop there
// without a visible step.
constexpr double punchDecayMs = 14.0; // the engine's punch time constant
constexpr float punchRisePx = 40.0f;
} // namespace

void Content::drawVolumeEditor(juce::Graphics& g)
{
    const Theme& t = theme();
    const auto pl = plot();
    const KickParams p = processor->readKickParams();
    const double span = visibleSpanMs();
    const auto x = [&](double ms) { return curves::timeToX(pl, span, ms); };
    const auto y = [&](double level) { return curves::levelToY(pl, level); };

    drawPreviewColumns(g, previewMin, previewMax, pl.y0 + 0.5f * pl.h, 0.42f * pl.h,
                       t.curve.withAlpha((juce::uint8)102));

    // The curve always runs to the end of the kick, whatever the visible span.
    const AmpEnvelope envelope(p);
    juce::Path curve;
    curve.preallocateSpace(3 * (curveSegments + 1));
    for (int i = 0; i <= curveSegments; ++i)
    {
        // The cast makes this a floating-point division; as integers, i / curveSegments would be 0
        // until the last point. A 200 ms kick gets a point every 0.5 ms.
        const double ms = (double)i / curveSegments * (double)p.len;
        const juce::Point<float> point(x(ms), y(envelope(ms)));
        if (i == 0)
            curve.startNewSubPath(point);
        else
            curve.lineTo(point);
    }
    // The fill closes a copy of the curve down to the plot's bottom edge and back to the left. The
    // original stays open, so the white stroke below does not outline the bottom and the sides.
    juce::Path area(curve);
    area.lineTo(x(p.len), pl.y0 + pl.h);
    area.lineTo(pl.x0, pl.y0 + pl.h);
    area.closeSubPath();
    g.setColour(t.curve.withAlpha((juce::uint8)31));
    g.fillPath(area);
    g.setColour(juce::Colours::white);
    g.strokePath(curve, juce::PathStrokeType(2.2f));

    // At 0.1 dB or less neither the punch curve nor its text is drawn.
    if (p.punch > 0.1f)
    {
        // The punch boost over the first 60 ms, drawn as a rise above the full-level line.
        const double boost = std::pow(10.0, (double)p.punch / 20.0) - 1.0;
        juce::Path punch;
        for (int ms = 0; ms < punchPoints; ++ms)
        {
            // A third of the boost is drawn, capped at 1 so the line never rises more than 40
            // pixels. For 6 dB the boost is about 0.995, so the rise starts at 0.33, or 13 pixels.
            // For 20 dB it is 9, which would give 3: the line stays flat at the cap until about 15
            // ms, when the decay falls below a third.
            const double rise = juce::jmin(1.0, std::exp(-ms / punchDecayMs) * boost / 3.0);
            const juce::Point<float> point(x(ms), y(1.0) - punchRisePx * (float)rise);
            if (ms == 0)
                punch.startNewSubPath(point);
            else
                punch.lineTo(point);
        }
        g.setColour(t.accent2);
        g.strokePath(punch, juce::PathStrokeType(1.6f));
        g.setFont(kez::font(9.5f, 2));
        g.drawText("GOLPE +" + juce::String(p.punch, 1) + " dB",
                   juce::Rectangle<float>(x(p.att + p.hold) + 22.0f, y(1.0) - 34.0f, 140.0f, 14.0f),
                   juce::Justification::centredLeft, false);
    }

    const curves::HandleFrame frame{pl, span, p};
    drawHandles(g, curves::handleTableForTab(1), frame);

    // ATAQUE hangs under its handle, which never leaves the display; the others move at the plot's edges.
    kez::drawLetterSpacedText(g, "ATAQUE " + juce::String(p.att, 1) + " ms",
                              {x(p.att) - 10.0f, y(1.0) + 18.0f, 130.0f, 14.0f}, 10.0f, 2, t.displayText,
                              juce::Justification::centredLeft, 0.0f);
    for (const auto& label : curves::volumeHandleLabels(frame, kez::font(10.0f, 2)))
        kez::drawLetterSpacedText(g, label.text, label.area, 10.0f, 2, t.displayText, label.justification,
                                  0.0f);

    auto titleFont = kez::font(9.5f, 1);
    titleFont.setExtraKerningFactor(2.0f / 9.5f);
    g.setFont(titleFont);
    g.setColour(t.displayTextDim);
    g.drawText("CURVA DE VOLUMEN", juce::Rectangle<float>(pl.x0 + pl.w - 200.0f, pl.y0 + 2.0f, 196.0f, 14.0f),
               juce::Justification::centredRight, false);
}
} // namespace bui
