/*
 * Draws the curve section around the plot, with its tabs, buttons, hint and length readout, and
 * supplies the grid, handles and playhead drawn inside it. drawCurveArea paints each control and
 * registers its click zone in the same pass, so the handlers run later, between paints, and read
 * the parameters afresh. Handlers that change the sound push an undo snapshot first, while those
 * for the tab, snapping and preview only alter the panel's own state. The conversions between
 * pixels and time or frequency go through plot() and visibleSpanMs(), which keeps drawing and
 * dragging on one scale.
 */
#include "editor/Content.h"
#include "editor/CurveHandles.h"
#include "kit/Kit.h"
#include "processor/BomboProcessor.h"

namespace bui
{
namespace
{
// One entry of the CURVAS menu: the values that applyCurvePreset writes to the parameters of the
// same names.
struct CurvePreset
{
    // Must be unique and not 0, because 0 is the result of a dismissed menu and never reaches
    // applyCurvePreset.
    int id;
    const char* item;
    float pc1, pc2, pc3, pt1, pt2;
};

// clang-format off
const CurvePreset curvePresets[] = {
    {1, "Punch (cae rapido)", -0.6f, -0.6f,  0.0f, 4.0f,  70.0f},
    {2, "Boing (cae lento)",   0.3f,  0.2f,  0.0f, 12.0f, 160.0f},
    {3, "Seco y corto",       -0.8f, -0.7f, -0.3f, 3.0f,  45.0f},
    {4, "Largo 808",          -0.4f, -0.5f,  0.2f, 6.0f,  120.0f},
    {5, "Recto",               0.0f,  0.0f,  0.0f, 6.0f,  90.0f},
};
// clang-format on
constexpr int longPresetId = 4;
// A floor and not a fixed length: a kick of 800 ms is raised to 1100, one of 1500 ms stays as it
// is.
constexpr float longPresetMinimumLengthMs = 1100.0f;

const char* const tabNames[] = {"PITCH", "VOLUMEN", "CLICK", "DRIVE"};

// UTF-8
const char* const hints[] = {
    "Arrastra los puntos \xc2\xb7 los rombos cambian la curva \xc2\xb7 doble clic = valor exacto",
    "Arrastra ataque, hold y el rombo de la caida",
    "Arrastra el inicio y el final de cada click",
    "Arrastra arriba / abajo para el DRIVE",
};

// Each of these rectangles serves both the drawing and, where the control is clickable, its hit
// zone, so moving one moves both.
const juce::Rectangle<float> curvesButton{842.0f, 108.0f, 98.0f, 30.0f};
const juce::Rectangle<float> snapButton{946.0f, 108.0f, 70.0f, 30.0f};
const juce::Rectangle<float> undoButton{1022.0f, 108.0f, 40.0f, 30.0f};
const juce::Rectangle<float> redoButton{1068.0f, 108.0f, 40.0f, 30.0f};
const juce::Rectangle<float> subBadge{1116.0f, 110.0f, 50.0f, 26.0f};
const juce::Rectangle<float> clickBadge{1170.0f, 110.0f, 54.0f, 26.0f};
const juce::Rectangle<float> shorterButton{900.0f, 546.0f, 20.0f, 26.0f};
const juce::Rectangle<float> lengthLabel{920.0f, 546.0f, 160.0f, 26.0f};
const juce::Rectangle<float> longerButton{1080.0f, 546.0f, 20.0f, 26.0f};

juce::Rectangle<float> tabArea(int index)
{
    // Tabs are 104 wide with a gap of 8: index 2 starts at 358 + 224 = 582 and ends at 686.
    // drawCurveArea repeats the top and height as plain numbers for the gradient and outline of
    // the selected tab, so they have to change together.
    return {358.0f + 112.0f * (float)index, 106.0f, 104.0f, 34.0f};
}

// A kit font with extra kerning, selected into the context.
void useFont(juce::Graphics& g, float height, int weight, float kerning)
{
    auto font = kez::font(height, weight);
    font.setExtraKerningFactor(kerning);
    g.setFont(font);
}

float currentValue(const BomboProcessor& processor, const char* id)
{
    // An unknown id reads as 0 instead of failing, so a mistyped name shows up as a zero value and
    // not as a crash.
    const auto* value = processor.parameters.getRawParameterValue(id);
    return value != nullptr ? value->load() : 0.0f;
}
} // namespace

curves::Plot Content::plot() const
{
    return curves::Plot::of(curveArea);
}

double Content::visibleSpanMs() const
{
    // During a handle drag the span stays at its frozen value. A drag that changes the length
    // would otherwise rescale the time axis under the pointer, and the same x would mean another
    // time at each move.
    if (dragHandle >= 0)
        return frozenSpanMs;
    return curves::spanForLength(currentValue(*processor, "len"));
}

float Content::timeToX(double ms) const
{
    return curves::timeToX(plot(), visibleSpanMs(), ms);
}

double Content::xToTime(float x) const
{
    return curves::xToTime(plot(), visibleSpanMs(), x);
}

double Content::yToFrequency(float y) const
{
    return curves::yToFrequency(plot(), y);
}

float Content::frequencyToY(double hz) const
{
    return curves::frequencyToY(plot(), hz);
}

double Content::snapFrequency(double f) const
{
    // With SNAP off the frequency passes through unchanged.
    return snapEnabled ? curves::snapToSemitone(f) : f;
}

void Content::drawCurveArea(juce::Graphics& g)
{
    const Theme& t = theme();
    drawPanel(g, layout::curvePanel);

    for (int i = 0; i < 4; ++i)
    {
        const auto area = tabArea(i);
        const bool selected = curveTab == i;
        // Light themes leave the tab to drawButtonBox and mark the selected one by its dark style,
        // not by the active flag. The other themes draw the tab here, and an unselected one is
        // text alone without a box.
        if (t.light)
        {
            drawButtonBox(g, area, tabNames[i], false, 12.0f, selected);
        }
        else if (selected)
        {
            const float corner = juce::jmin(17.0f, t.cornerRadius);
            g.setGradientFill(
                juce::ColourGradient(t.buttonOnTop, 0.0f, 106.0f, t.buttonOnBottom, 0.0f, 140.0f, false));
            g.fillRoundedRectangle(area, corner);
            // A fill this translucent hardly stands out from the panel, so an accent outline marks
            // the selected tab as well. The half pixel inset keeps most of the stroke within the
            // tab.
            if (t.buttonOnTop.getAlpha() < 200)
            {
                g.setColour(t.accent);
                g.drawRoundedRectangle({area.getX() + 0.5f, 106.5f, 103.0f, 33.0f}, corner, 1.2f);
            }
            useFont(g, 12.0f, 2, 0.13333334f);
            g.setColour(t.buttonOnText);
            g.drawText(tabNames[i], area, juce::Justification::centred, false);
        }
        else
        {
            useFont(g, 12.0f, 2, 0.2f);
            g.setColour(t.textDim);
            g.drawText(tabNames[i], area, juce::Justification::centred, false);
        }
        // The index is captured by value, since the click arrives after this loop has ended.
        addHitZone(area,
                   [this, i](const juce::MouseEvent&)
                   {
                       curveTab = i;
                       repaint();
                   });
    }

    drawButtonBox(g, curvesButton, juce::String::fromUTF8("CURVAS \xe2\x96\xbe"), false, 10.0f, false);
    drawButtonBox(g, snapButton, "SNAP", snapEnabled, 10.0f, false);
    drawButtonBox(g, undoButton, juce::String::fromUTF8("\xe2\x86\xb6"), false, 12.0f, false);
    drawButtonBox(g, redoButton, juce::String::fromUTF8("\xe2\x86\xb7"), false, 12.0f, false);
    drawBadge(g, subBadge, "SUB", previewSub);
    drawBadge(g, clickBadge, "CLICK", previewClicks);

    addHitZone(curvesButton,
               [this](const juce::MouseEvent&)
               {
                   // showMenu returns before the user chooses, so the preset is applied from the
                   // callback. The plain this in it is guarded by makeMenuCallback, which calls
                   // nothing once the panel is gone.
                   juce::PopupMenu menu;
                   for (const auto& preset : curvePresets)
                       menu.addItem(preset.id, preset.item);
                   showMenu(menu, curvesButton, [this](int result) { applyCurvePreset(result); });
               });
    addHitZone(snapButton,
               [this](const juce::MouseEvent&)
               {
                   snapEnabled = !snapEnabled;
                   repaint();
               });
    addHitZone(undoButton,
               [this](const juce::MouseEvent&)
               {
                   processor->undo();
                   // An undo step can change values shown by the knobs, which are child
                   // components, so they are repainted along with the panel.
                   repaintAll();
               });
    addHitZone(redoButton,
               [this](const juce::MouseEvent&)
               {
                   processor->redo();
                   repaintAll();
               });
    // The preview toggles change what is drawn, not the sound: no undo step, a new render.
    addHitZone(subBadge,
               [this](const juce::MouseEvent&)
               {
                   previewSub = !previewSub;
                   lastPreviewHash = -1.0;
                   repaint();
               });
    addHitZone(clickBadge,
               [this](const juce::MouseEvent&)
               {
                   previewClicks = !previewClicks;
                   lastPreviewHash = -1.0;
                   repaint();
               });

    drawCurvePlot(g);

    // Any tab outside 0 to 2 counts as DRIVE, which also keeps the index within the four hints.
    const int hintIndex = curveTab >= 0 && curveTab <= 2 ? curveTab : 3;
    useFont(g, 9.5f, 1, 0.063157894f);
    g.setColour(t.textDim);
    g.drawText(juce::String::fromUTF8(hints[hintIndex]),
               juce::Rectangle<float>(358.0f, 548.0f, 520.0f, 22.0f), juce::Justification::centredLeft,
               false);

    const KickParams p = processor->readKickParams();
    // An accent2 of zero, fully transparent black, would make the arrows invisible, so the main
    // accent takes its place.
    const juce::Colour arrowColour = t.accent2.getARGB() == 0 ? t.accent : t.accent2;
    useFont(g, 12.0f, 2, 0.0f);
    g.setColour(arrowColour);
    g.drawText(juce::String::fromUTF8("\xe2\x97\x82"), shorterButton, juce::Justification::centred, false);
    useFont(g, 13.0f, 2, 0.15384616f);
    g.setColour(t.text);
    g.drawText("LARGO " + juce::String(juce::roundToInt(p.len)) + " ms", lengthLabel,
               juce::Justification::centred, false);
    useFont(g, 12.0f, 2, 0.0f);
    g.setColour(arrowColour);
    g.drawText(juce::String::fromUTF8("\xe2\x96\xb8"), longerButton, juce::Justification::centred, false);

    // Copied into both click zones, because it is called after drawCurveArea has returned. The
    // length is read at the click and not at the paint, so a change made in between is respected.
    const auto stepLength = [this](float factor)
    {
        const float len = currentValue(*processor, "len");
        processor->pushUndoState();
        // Steps are proportional and limited to 50 to 3000 ms: 400 goes down to 360, 52 would give
        // 46.8 and stops at 50, and 2900 would give 3190 and stops at 3000. Down and up are not
        // exact opposites, as 360 goes up to 396.
        processor->setParameterValue("len", factor < 1.0f ? juce::jmax(len * factor, 50.0f)
                                                          : juce::jmin(len * factor, 3000.0f));
        repaint();
    };
    addHitZone(shorterButton, [stepLength](const juce::MouseEvent&) { stepLength(0.9f); });
    addHitZone(longerButton, [stepLength](const juce::MouseEvent&) { stepLength(1.1f); });

    kez::drawLetterSpacedText(g,
                              "GOLPE " + juce::String(p.pt1, 1) +
                                  juce::String::fromUTF8(" ms \xc2\xb7 CA\xc3\x8d"
                                                         "DA ") +
                                  juce::String(juce::roundToInt(p.pt2)) + " ms",
                              {1040.0f, 548.0f, 182.0f, 22.0f}, 9.5f, 1, t.textDim,
                              juce::Justification::centredRight, 0.6f);
}

void Content::applyCurvePreset(int presetId)
{
    for (const auto& preset : curvePresets)
    {
        // An id that matches no preset falls through the loop, so it changes nothing and leaves no
        // undo step.
        if (preset.id != presetId)
            continue;
        processor->pushUndoState();
        processor->setParameterValue("pc1", preset.pc1);
        processor->setParameterValue("pc2", preset.pc2);
        processor->setParameterValue("pc3", preset.pc3);
        processor->setParameterValue("pt1", preset.pt1);
        processor->setParameterValue("pt2", preset.pt2);
        // Only this preset touches the length, and it can lengthen the kick but not shorten it.
        if (preset.id == longPresetId)
            processor->setParameterValue(
                "len", juce::jmax(currentValue(*processor, "len"), longPresetMinimumLengthMs));
        repaintAll();
        return;
    }
}

void Content::drawCurveGrid(juce::Graphics& g, bool withFrequencyLines)
{
    const Theme& t = theme();
    const auto pl = plot();

    if (withFrequencyLines)
    {
        for (int hz : {50, 100, 200, 500, 1000, 2000, 5000})
        {
            const float y = frequencyToY(hz);
            g.setColour(t.displayGrid.withAlpha((juce::uint8)204));
            // The y is cut to a whole design pixel, so 233.7 draws at 233 and the line is not
            // smeared over two rows. The label keeps the exact y as its centre.
            g.fillRect(juce::Rectangle<float>(pl.x0, (float)(int)y, pl.w, 1.0f));
            const juce::String label = hz < 1000 ? juce::String(hz) : juce::String(hz / 1000) + "k";
            useFont(g, 9.5f, 1, 0.0f);
            g.setColour(t.displayTextDim);
            g.drawText(label, juce::Rectangle<float>(curveArea.getX() + 4.0f, y - 7.0f, 40.0f, 14.0f),
                       juce::Justification::centredRight, false);
        }
    }

    const double span = visibleSpanMs();
    const double step = curves::timeGridStepMs(span);
    useFont(g, 9.0f, 1, 0.0f);
    // The loop ends only when a time passes the span, so the step has to be above zero.
    // Multiplying by the index avoids the rounding error that repeated adding would build up. With
    // a step of 100 and a span of 420 it draws lines at 0, 100, 200, 300 and 400.
    for (int i = 0;; ++i)
    {
        const double ms = step * i;
        if (ms > span)
            break;
        const float x = timeToX(ms);
        g.setColour(t.displayGrid.withAlpha((juce::uint8)140));
        g.fillRect(juce::Rectangle<float>((float)(int)x, pl.y0, 1.0f, pl.h));
        g.setColour(t.displayTextDim);
        g.drawText(juce::String((int)ms) + " ms",
                   juce::Rectangle<float>(x - 30.0f, pl.y0 + pl.h + 6.0f, 60.0f, 14.0f),
                   juce::Justification::centred, false);
    }
}

void Content::drawHandle(juce::Graphics& g, float x, float y, bool diamond, bool active)
{
    const Theme& t = theme();
    if (diamond)
    {
        // Two triangles sharing the vertical axis form the diamond, 14 pixels from tip to tip and
        // centred on the handle's position.
        juce::Path path;
        path.addTriangle(x, y - 7.0f, x + 7.0f, y, x, y + 7.0f);
        path.addTriangle(x, y - 7.0f, x - 7.0f, y, x, y + 7.0f);
        g.setColour(active ? juce::Colours::white : t.curve.withAlpha((juce::uint8)217));
        g.fillPath(path);
        return;
    }
    // The stroke is centred on the ring's edge, so an active handle reaches 13 pixels from its
    // centre: the radius of 11 plus half of the 4 pixel line.
    const juce::Rectangle<float> ring(x - 11.0f, y - 11.0f, 22.0f, 22.0f);
    g.setColour(juce::Colour(0xFF0B0809));
    g.fillEllipse(ring);
    g.setColour(t.curve);
    g.drawEllipse(ring, active ? 4.0f : 3.0f);
    g.setColour(juce::Colours::white);
    g.fillEllipse(x - 4.0f, y - 4.0f, 8.0f, 8.0f);
}

void Content::drawHandles(juce::Graphics& g, const curves::HandleTable& table,
                          const curves::HandleFrame& frame, int row)
{
    for (int i = 0; i < table.count; ++i)
    {
        // paintOrder holds indices into handles, and a handle drawn later covers an earlier one
        // where they overlap.
        const auto& handle = table.handles[table.paintOrder[i]];
        // Handles without a look are skipped whatever row is asked for; a negative row lets all
        // the rows through.
        if (handle.look == curves::HandleLook::none || (row >= 0 && handle.row != row))
            continue;
        const auto at = handle.position(frame);
        // The dragged handle is recognised by its id and not by its index, as dragHandle stores
        // ids. With no drag it is -1.
        drawHandle(g, at.x, at.y, handle.look == curves::HandleLook::diamond, dragHandle == handle.id);
    }
}

// The line stands where the last tick put it: the tick repaints only the columns it leaves and reaches, and
// the line moves about two pixels a millisecond, so one placed at the time of the paint would fall outside
// them.
void Content::drawPlayhead(juce::Graphics& g)
{
    // The tab is checked as well as the column, because a click on another tab can repaint before
    // the next tick, while shownParts still holds a column from the PITCH or VOLUMEN editor.
    if ((curveTab != 0 && curveTab != 1) || shownParts.playheadColumn < 0)
        return;
    const auto pl = plot();
    g.setColour(juce::Colour(0x90FFFFFF));
    g.drawVerticalLine(shownParts.playheadColumn, pl.y0, pl.y0 + pl.h);
}
} // namespace bui
