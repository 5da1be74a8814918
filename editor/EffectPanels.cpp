/*
 * Paints the limiter strip and the EQ, distortion, compressor and actions panels at fixed panel
 * coordinates. A painter lays down its panel first and then the titles, controls and meters over
 * it. Switch and badge states are read from the processor's parameters at paint time, while meter
 * heights and the limiter readout arrive ready in shownParts. Click zones are registered during
 * painting, and their handlers change the processor and ask for a repaint where one is needed to
 * show the result.
 */
#include "editor/Content.h"
#include "editor/MeterScales.h"
#include "kit/Kit.h"
#include "processor/BomboProcessor.h"
#include "processor/ChoiceLists.h"

namespace bui
{
namespace
{
const juce::Colour meterGreen(0xFF3BE08A), meterYellow(0xFFFFD34D), meterRed(0xFFFF2E4D);

// Gives the parameter's value in its own units, not normalised to 0..1. The ID must name a
// registered parameter, because the lookup returns null for any other.
float rawValue(const BomboProcessor& processor, const char* parameterID)
{
    return processor.parameters.getRawParameterValue(parameterID)->load();
}
} // namespace

void Content::drawLimitStrip(juce::Graphics& g)
{
    const Theme& t = theme();
    drawPanel(g, layout::limitStrip);
    kez::drawLetterSpacedText(g, "LIMIT", {1500.0f, 104.0f, 76.0f, 14.0f}, 9.0f, 2, t.textDim,
                              juce::Justification::centred, 2.0f);

    // The bars' tracks change only with the theme and are kept as an image, since the level repaints the
    // meter on every tick while a kick sounds. No bar reaches the other's track, so drawing both tracks
    // first leaves the same picture.
    if (outputMeterTheme != &t)
    {
        // Themes are told apart by address. The new one is remembered before the image is dropped,
        // so the tracks are rendered once per theme change and not on each paint.
        outputMeterTheme = &t;
        outputMeterTracks.invalidate();
    }
    outputMeterTracks.draw(
        g, outputMeterTrackArea,
        [this](juce::Graphics& under) -> const juce::Image& { return frameImage(under); },
        [&t](juce::Graphics& target)
        {
            target.setColour(juce::Colour(t.light ? 0xFF2A2224u : 0x30000000u));
            for (int i = 0; i < 2; ++i)
                target.fillRoundedRectangle(meters::outputBarsLeft + meters::outputBarPitch * (float)i,
                                            130.0f, meters::outputTrackWidth, 340.0f, 5.0f);
        });

    // Both bars show the same mono peak; the right one a little shorter, like a pair.
    const float level = shownParts.outputMeterHeight;
    // The gradient is tied to the full height of the track, not to the current bar, so a given
    // height always has the same colour. A low level shows only the green end, and yellow lies 72
    // % of the way up to the red.
    juce::ColourGradient levelFill(meterGreen, 0.0f, meters::outputBarsBottom, meterRed, 0.0f, 130.0f, false);
    levelFill.addColour(0.72, meterYellow);
    for (int i = 0; i < 2; ++i)
    {
        const float x = meters::outputBarsLeft + meters::outputBarPitch * (float)i;
        // The second bar is scaled from the same level, so both reach zero together, and a height
        // of zero draws nothing.
        const float h = i == 0 ? level : meters::rightBarShare * level;
        if (h > 0.0f)
        {
            g.setGradientFill(levelFill);
            // The bar grows upward from the fixed bottom and is 2 px narrower than its track on
            // each side.
            g.fillRoundedRectangle(x + 2.0f, meters::outputBarsBottom - h, meters::outputTrackWidth - 4.0f, h,
                                   meters::outputBarCorner);
        }
    }

    kez::drawLetterSpacedText(g, shownParts.limiterReadout, layout::limiterReadout, 15.0f, 2, t.text,
                              juce::Justification::centred, 0.0f);
    kez::drawLetterSpacedText(g, "dB GR", {1500.0f, 498.0f, 76.0f, 14.0f}, 9.0f, 1, t.textDim,
                              juce::Justification::centred, 0.0f);
    drawToggle(g, {1518.0f, 546.0f, 40.0f, 20.0f}, "lim_on");
}

void Content::drawEqPanel(juce::Graphics& g)
{
    drawPanel(g, layout::eqPanel);
    drawSectionTitle(g, 44.0f, 620.0f, "EQ");
}

void Content::drawDistortionPanel(juce::Graphics& g)
{
    drawPanel(g, layout::distortionPanel);
    // The title holds a letter outside ASCII, so its bytes have to go through fromUTF8;
    // juce::String's plain char constructor expects ASCII.
    drawSectionTitle(g, 478.0f, 620.0f, juce::String::fromUTF8("DISTORSI\xc3\x93N"));
    drawToggle(g, {626.0f, 618.0f, 38.0f, 18.0f}, "dist_on");

    // A choice parameter's raw value is its index stored as a float, so 2.0 selects the third
    // badge; rounding makes the comparison with i exact.
    const int selected = juce::roundToInt(rawValue(*processor, "dist_type"));
    const auto& names = getDistortionTypeNames();
    // Four badges fit the title row, and a shorter list of names ends the loop earlier. They are
    // 46 px wide at a pitch of 50, so 4 px separate them and the fourth spans 826 to 872.
    for (int i = 0; i < 4 && i < names.size(); ++i)
    {
        const juce::Rectangle<float> badge(676.0f + 50.0f * (float)i, 616.0f, 46.0f, 24.0f);
        drawBadge(g, badge, names[i], selected == i);
        addHitZone(badge,
                   [this, i](const juce::MouseEvent&)
                   {
                       // The undo state has to be stored before the change; taken afterwards it
                       // would already hold the new type, and undo would not bring the old one
                       // back. The index is captured by value because the loop has ended by the
                       // time of a click.
                       processor->pushUndoState();
                       processor->setParameterValue("dist_type", (float)i);
                       repaint();
                   });
    }
}

void Content::drawCompressorPanel(juce::Graphics& g)
{
    const Theme& t = theme();
    drawPanel(g, layout::compressorPanel);
    drawSectionTitle(g, 922.0f, 620.0f, "COMPRESOR");
    drawToggle(g, {1180.0f, 618.0f, 38.0f, 18.0f}, "comp_on");

    // Gain reduction hangs from the top of its track.
    const auto& track = layout::compressorMeter;
    g.setColour(t.light ? juce::Colour(0xFF0E0B0C) : t.display);
    g.fillRoundedRectangle(track, 8.0f);
    const float h = shownParts.compressorMeterHeight;
    if (h > 0.0f)
    {
        // As in the limiter's bars, the gradient spans the whole track, so deeper reduction
        // uncovers more of the second accent colour instead of stretching the first.
        g.setGradientFill(
            juce::ColourGradient(t.accent, 0.0f, track.getY(), t.accent2, 0.0f, track.getBottom(), false));
        g.fillRoundedRectangle(track.getX() + 6.0f, track.getY() + 4.0f, 28.0f, h, 4.0f);
    }
    kez::drawLetterSpacedText(g, "GR", {922.0f, 806.0f, 40.0f, 14.0f}, 9.0f, 1, t.textDim,
                              juce::Justification::centred, 1.0f);
}

void Content::drawActionsPanel(juce::Graphics& g)
{
    const Theme& t = theme();
    drawPanel(g, layout::actionsPanel);
    drawSectionTitle(g, 1276.0f, 620.0f, "ACCIONES");

    // PROBAR takes no zone: the mouse dispatch holds the audition for as long as the button is pressed.
    const auto& audition = layout::auditionButton;
    // The box is drawn with an empty label because its text is two rows of different sizes, a
    // symbol and a name, placed over it afterwards. It is passed as active at all times, hence the
    // buttonOnText colour of both rows.
    drawButtonBox(g, audition, {}, true, 11.0f, false);
    kez::drawLetterSpacedText(g, juce::String::fromUTF8("\xe2\x96\xb6"),
                              {audition.getX(), 654.0f, 140.0f, 24.0f}, 18.0f, 2, t.buttonOnText,
                              juce::Justification::centred, 0.0f);
    kez::drawLetterSpacedText(g, "PROBAR", {audition.getX(), 680.0f, 140.0f, 20.0f}, 12.0f, 2, t.buttonOnText,
                              juce::Justification::centred, 2.4f);

    const auto& vary = layout::varyButton;
    drawButtonBox(g, vary, {}, false, 11.0f, false);
    kez::drawLetterSpacedText(g, juce::String::fromUTF8("\xe2\x9c\xa6"), {vary.getX(), 654.0f, 136.0f, 24.0f},
                              16.0f, 2, t.accent2, juce::Justification::centred, 0.0f);
    kez::drawLetterSpacedText(g, "VARIAR", {vary.getX(), 680.0f, 136.0f, 20.0f}, 12.0f, 2,
                              t.light ? t.text : t.buttonText, juce::Justification::centred, 2.4f);
    // This button acts through an ordinary zone, unlike PROBAR: one click is one variation and
    // nothing depends on the release.
    addHitZone(vary,
               [this](const juce::MouseEvent&)
               {
                   processor->randomise();
                   repaintAll();
               });

    // The drag-out area takes no zone either: a press arms the export and a drag starts it.
    const auto& dragOut = layout::dragOutExport;
    g.setColour(juce::Colour(t.light ? 0xFFF6F3EEu : 0x10FFFFFFu));
    g.fillRoundedRectangle(dragOut, 12.0f);
    juce::Path outline;
    // The path lies half a pixel inside the area, like the solid outlines of the other boxes, so
    // the dashes stay crisp on its edge.
    outline.addRoundedRectangle(dragOut.getX() + 0.5f, dragOut.getY() + 0.5f, 287.0f, 95.0f, 12.0f, 12.0f,
                                true, true, true, true);
    // Lengths of dash and gap in turn: 6 px drawn, 5 px left out. createDashedStroke needs an even
    // count of them.
    const float dashes[] = {6.0f, 5.0f};
    juce::Path dashed;
    juce::PathStrokeType(1.2f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createDashedStroke(dashed, outline, dashes, 2);
    g.setColour(t.accent2.withAlpha(0.8f));
    // The dashed path already holds the outlines of the 1.2 px wide dashes, so it is filled;
    // stroking it would trace the edge of each dash.
    g.fillPath(dashed);

    kez::drawLetterSpacedText(g, juce::String::fromUTF8("\xe2\x87\xa3"),
                              {dragOut.getX(), 732.0f, 288.0f, 26.0f}, 20.0f, 2, t.accent2,
                              juce::Justification::centred, 0.0f);
    kez::drawLetterSpacedText(g, "ARRASTRA EL KICK (WAV) AL DAW", {dragOut.getX(), 762.0f, 288.0f, 18.0f},
                              11.0f, 2, t.light ? t.text : t.buttonText, juce::Justification::centred, 2.0f);
    kez::drawLetterSpacedText(g, "o a la carpeta que quieras", {dragOut.getX(), 782.0f, 288.0f, 16.0f}, 9.5f,
                              1, t.textDim, juce::Justification::centred, 0.0f);
}
} // namespace bui
