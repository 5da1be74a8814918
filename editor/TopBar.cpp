/*
 * Paints the top bar and, in the same pass, registers the mouse zones that lie over it, so these
 * controls respond only once the bar has been painted. Handlers act on the processor or open a
 * menu or dialog; those that change state directly then repaint everything, since the bar and the
 * editors draw from that state. Text colours come from the theme or, for a dark header, from a
 * fixed pair.
 */
#include "editor/Content.h"
#include "kit/Kit.h"
#include "processor/BomboProcessor.h"

namespace bui
{
namespace
{
// Kerning is a proportion of the height: 0.4 at height 9 adds 3.6 px per character. The font and
// colour stay set on the Graphics afterwards, so later drawing must set its own.
void drawLabel(juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float height,
               int weight, float kerning, juce::Colour colour, juce::Justification justification)
{
    auto font = kez::font(height, weight);
    font.setExtraKerningFactor(kerning);
    g.setFont(font);
    g.setColour(colour);
    g.drawText(text, area, justification, false);
}
} // namespace

void Content::drawTopBar(juce::Graphics& g)
{
    const Theme& t = theme();
    // The dark band and the product artwork never change for a theme: the background cache draws them.
    const juce::Colour labelColour = t.darkHeader ? juce::Colour(0xFF9B878C) : t.textDim;
    // HARDWARE pairs near-black text with a dark header, so its own text colour would be
    // unreadable there.
    const juce::Colour nameColour = t.darkHeader ? juce::Colour(0xFFF3E9EA) : t.text;
    const bool dark = t.darkHeader;

    drawLabel(g, "KICK", {276.0f, 30.0f, 80.0f, 12.0f}, 9.0f, 1, 0.4f, labelColour,
              juce::Justification::centredLeft);
    drawLabel(g, "SYNTH", {276.0f, 44.0f, 80.0f, 12.0f}, 9.0f, 1, 0.4f, labelColour,
              juce::Justification::centredLeft);

    // Preset selector: the name opens the menu, the two arrows step.
    drawButtonBox(g, layout::presetBox, {}, false, 11.0f, dark);
    // Label positions are literal coordinates, separate from the layout rectangles, so moving a
    // box in the layout means moving its label here too.
    drawLabel(g, "PRESET", {486.0f, 24.0f, 70.0f, 36.0f}, 10.0f, 1, 0.2f, labelColour,
              juce::Justification::centredLeft);
    drawLabel(g, processor->presetManager->currentName, {560.0f, 24.0f, 220.0f, 36.0f}, 13.0f, 2, 0.0f,
              nameColour, juce::Justification::centredLeft);
    // Only the picture of the arrows; the clickable areas are presetPrevious and presetNext.
    drawLabel(g, juce::String::fromUTF8("\xe2\x97\x82   \xe2\x96\xb8"), {780.0f, 24.0f, 44.0f, 36.0f}, 11.0f,
              0, 0.0f, labelColour, juce::Justification::centred);

    // The snapshot comes before the step, so that undo returns to the preset being left. The
    // lambda is copied into both zones because they outlive this call.
    auto stepPreset = [this](int direction)
    {
        processor->pushUndoState();
        processor->presetManager->stepPreset(direction);
        repaintAll();
    };
    addHitZone(layout::presetPrevious, [stepPreset](const juce::MouseEvent&) { stepPreset(-1); });
    addHitZone(layout::presetNext, [stepPreset](const juce::MouseEvent&) { stepPreset(1); });
    addHitZone(layout::presetName, [this](const juce::MouseEvent&) { showPresetMenu(layout::presetBox); });

    drawButtonBox(g, layout::saveButton, "GUARDAR", false, 11.0f, dark);
    // The capital marks the active slot.
    drawButtonBox(g, layout::abButton, processor->abIndex == 0 ? "A / b" : "a / B", false, 11.0f, dark);
    drawButtonBox(g, layout::undoButton, juce::String::fromUTF8("\xe2\x86\xb6"), false, 11.0f, dark);
    drawButtonBox(g, layout::settingsButton, juce::String::fromUTF8("\xe2\x9a\x99"), false, 11.0f, dark);
    // The box is drawn empty because its caption and the theme name need different styles and
    // follow below.
    drawButtonBox(g, layout::themeButton, {}, false, 11.0f, dark);

    drawLabel(g, "TEMA", {1078.0f, 24.0f, 50.0f, 36.0f}, 10.0f, 1, 0.2f, labelColour,
              juce::Justification::centredLeft);
    // Theme names are UTF-8; the plain String constructor would garble the accent in the second
    // one.
    kez::drawLetterSpacedText(g, juce::String::fromUTF8(t.name) + juce::String::fromUTF8(" \xe2\x96\xbe"),
                              {1126.0f, 24.0f, 100.0f, 36.0f}, 11.5f, 2, nameColour,
                              juce::Justification::centredLeft, 1.5f);

    addHitZone(layout::saveButton, [this](const juce::MouseEvent&) { showSavePresetDialog(); });
    addHitZone(layout::abButton,
               [this](const juce::MouseEvent&)
               {
                   processor->toggleAB();
                   repaintAll();
               });
    addHitZone(layout::undoButton,
               [this](const juce::MouseEvent&)
               {
                   processor->undo();
                   repaintAll();
               });
    addHitZone(layout::themeButton, [this](const juce::MouseEvent&) { showThemeMenu(layout::themeButton); });
    addHitZone(layout::settingsButton,
               [this](const juce::MouseEvent&) { showSettingsMenu(layout::settingsButton); });

    // Images are drawn with the current opacity, which a translucent text or button colour could
    // have lowered.
    g.setOpacity(1.0f);
    if (makerLogo.isValid())
        g.drawImage(makerLogo, {1430.0f, 20.0f, 146.0f, 46.0f}, juce::RectanglePlacement::centred);
}
} // namespace bui
