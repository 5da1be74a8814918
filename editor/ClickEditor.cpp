/*
 * Paints the click tab of the curve area: a time grid, then one half-height row per click layer
 * with its waveform, start and end marks, handles and title. The waveform columns come from
 * preview vectors that are read here but not filled, so a preview refresh has to come first. The
 * parameters are read once at the top, which keeps both rows and their handles on the same
 * settings during one paint.
 */
#include "editor/Content.h"
#include "editor/CurveHandles.h"
#include "kit/Kit.h"
#include "processor/BomboProcessor.h"
#include "processor/ChoiceLists.h"

namespace bui
{
namespace
{
constexpr int gridStepMs = 10;
} // namespace

void Content::drawClickEditor(juce::Graphics& g)
{
    const Theme& t = theme();
    const auto pl = plot();
    const KickParams p = processor->readKickParams();

    g.setFont(kez::font(9.0f, 1));
    // The bound is inclusive, so an axis whose length is a multiple of 10 gets a line and a label
    // at both ends.
    for (int ms = 0; ms <= (int)curves::clickAxisMs; ms += gridStepMs)
    {
        const float x = curves::clickTimeToX(pl, ms);
        if (pl.h > 0.0f)
        {
            g.setColour(t.displayGrid.withAlpha((juce::uint8)153));
            g.fillRect(juce::Rectangle<float>((float)(int)x, pl.y0, 1.0f, pl.h));
        }
        g.setColour(t.displayTextDim);
        g.drawText(juce::String(ms) + " ms",
                   juce::Rectangle<float>(x - 30.0f, pl.y0 + pl.h + 6.0f, 60.0f, 14.0f),
                   juce::Justification::centred, false);
    }

    const float rowHeight = 0.5f * pl.h;
    const std::vector<float>* columns[2][2] = {{&clickAPreviewMin, &clickAPreviewMax},
                                               {&clickBPreviewMin, &clickBPreviewMax}};
    const curves::HandleFrame frame{pl, visibleSpanMs(), p};
    for (int row = 0; row < 2; ++row)
    {
        const auto layer = clickLayerParams(p, row);
        const juce::Colour colour = row == 0 ? t.curve : t.accent2;
        const float rowTop = pl.y0 + (float)row * rowHeight;
        // For a plot 400 high, each row is 200 high and the centre lines lie 100 and 300 below the
        // top.
        const float centreY = pl.y0 + ((float)row + 0.5f) * rowHeight;

        if (pl.w > 0.0f)
        {
            g.setColour(t.displayGrid);
            g.fillRect(juce::Rectangle<float>(pl.x0, (float)(int)(pl.y0 + (float)(row + 1) * rowHeight), pl.w,
                                              1.0f));
        }

        // A layer that is off keeps its row; only its sound is dimmed.
        g.setColour(colour.withAlpha(layer.on ? 0.85f : 0.25f));
        const auto& mins = *columns[row][0];
        const auto& maxs = *columns[row][1];
        // Column j is one unit wide at x0 + j. Stopping at the shorter vector means an empty
        // preview draws nothing.
        for (size_t j = 0; j < mins.size() && j < maxs.size(); ++j)
        {
            // Y grows downwards, so the maximum gives the top. With a row 200 high, a column from
            // -0.5 to 1 reaches 84 above the centre and 42 below it; the extra unit keeps a silent
            // column visible as a thin line.
            const float top = centreY - 0.42f * rowHeight * maxs[j];
            const float bottom = centreY - 0.42f * rowHeight * mins[j] + 1.0f;
            if (bottom > top)
                g.fillRect(juce::Rectangle<float>((float)(int)(pl.x0 + (float)j), top, 1.0f, bottom - top));
        }

        if (0.9f * rowHeight > 0.0f)
        {
            g.setColour(colour.withAlpha((juce::uint8)128));
            for (float ms : {layer.startMs, layer.startMs + layer.lengthMs})
                g.fillRect(juce::Rectangle<float>((float)(int)curves::clickTimeToX(pl, ms),
                                                  centreY - 0.45f * rowHeight, 1.0f, 0.9f * rowHeight));
        }

        // Drawn after the waveform and the marks, so the handles stay on top of them.
        drawHandles(g, curves::handleTableForTab(2), frame, row);

        juce::String soundName = processor->getUserClickName(row);
        if (soundName.isEmpty())
            soundName = getClickTypeNames()[layer.type];
        auto font = kez::font(10.0f, 2);
        font.setExtraKerningFactor(0.15f);
        g.setFont(font);
        g.setColour(colour);
        g.drawText(juce::String(row == 0 ? "CLICK A" : "CLICK B") + juce::String::fromUTF8(" \xc2\xb7 ") +
                       soundName,
                   juce::Rectangle<float>(pl.x0 + 26.0f, rowTop + 4.0f, 400.0f, 14.0f),
                   juce::Justification::centredLeft, false);
    }
}
} // namespace bui
