/*
 * Draws the left column with the kick's note, its frequency, the key detection status and two
 * switch rows, and handles the note menu. Drawing also registers the click zones, so the badge
 * leads to the track chooser and the note zone to the menu. The chosen menu id comes back through
 * handleNoteMenuResult, which writes "nota", the same parameter the column reads when it paints.
 */
#include "editor/Content.h"
#include "editor/NoteMenu.h"
#include "kit/Kit.h"
#include "processor/BomboProcessor.h"
#include "processor/ValueTexts.h"

namespace bui
{
namespace
{
struct OptionRow
{
    // Top edge of the row's box; the texts and the toggle are placed relative to it, so moving a
    // row means changing this value alone.
    float y;
    const char* title;
    const char* hint;
    const char* parameterID;
};

// Boxes are 50 px high and start 58 px apart, which leaves 8 px between them; a further row
// continues at 586.
const OptionRow optionRows[] = {
    {470.0f, "MODO 808", "la cola sigue la nota + glide", "m808"},
    {528.0f, "SIGUE LA NOTA", "se afina con tu teclado MIDI", "keytrk"},
};

void drawText(juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, juce::Font font,
              juce::Colour colour, juce::Justification justification)
{
    g.setFont(font);
    g.setColour(colour);
    // The last argument turns ellipses off, so text that is too wide is not shortened with dots.
    g.drawText(text, area, justification, false);
}

juce::Font kernedFont(float height, int weight, float kerning)
{
    auto font = kez::font(height, weight);
    // JUCE takes the factor as a share of the font height, so callers pass pixels divided by
    // height: 2/9 at height 9 adds 2 px per character.
    font.setExtraKerningFactor(kerning);
    return font;
}
} // namespace

void Content::drawLeftColumn(juce::Graphics& g)
{
    const Theme& t = theme();
    drawPanel(g, layout::kickColumn);
    drawSectionTitle(g, 44.0f, 106.0f, "KICK");

    const float nota = processor->parameters.getRawParameterValue("nota")->load();
    const juce::String& keyStatus = processor->keyStatusText;

    drawInset(g, layout::noteDisplay, 12.0f);
    drawText(g, "NOTA", {56.0f, 138.0f, 80.0f, 12.0f}, kernedFont(9.0f, 1, 2.0f / 9.0f), t.displayTextDim,
             juce::Justification::centredLeft);

    // Bypasses the drawText helper, which would set a plain colour and replace the gradient. The
    // gradient runs left to right, as both its points have y = 0.
    g.setFont(kez::font(42.0f, 2));
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xFFFFFFFF), 56.0f, 0.0f, juce::Colour(0xFFFFB08A),
                                           152.0f, 0.0f, false));
    g.drawText(noteNameFromFrequency(nota), juce::Rectangle<float>(54.0f, 150.0f, 130.0f, 48.0f),
               juce::Justification::centredLeft, false);

    juce::String frequencyLine = juce::String((double)nota, 1) + " Hz";
    // The two bytes are the UTF-8 form of a middle dot, hence fromUTF8. With a status the line
    // reads like "55.0 Hz · status"; without one it ends at the unit.
    if (keyStatus.isNotEmpty())
        frequencyLine += juce::String::fromUTF8(" \xc2\xb7 ") + keyStatus;
    drawText(g, frequencyLine, {56.0f, 200.0f, 240.0f, 16.0f}, kez::font(11.0f, 1), t.displayTextDim,
             juce::Justification::centredLeft);

    drawBadge(g, layout::autoKeyBadge, "AUTO KEY", keyStatus.isNotEmpty());
    drawText(g, "arrastra tu beat", {194.0f, 168.0f, 100.0f, 14.0f}, kez::font(8.5f, 1), t.displayTextDim,
             juce::Justification::centredRight);

    addHitZone(layout::autoKeyBadge, [this](const juce::MouseEvent&) { chooseKeyTrack(); });
    addHitZone(layout::noteMenuZone, [this](const juce::MouseEvent&) { showNoteMenu(); });

    for (const auto& row : optionRows)
    {
        const juce::Rectangle<float> box(42.0f, row.y, 264.0f, 50.0f);
        g.setColour(t.light ? juce::Colour(0xFFF4F1EC) : t.display);
        g.fillRoundedRectangle(box, 12.0f);
        g.setColour(t.border);
        // A 1 px stroke is centred on its path, so the half-pixel inset and a size 1 px smaller
        // than the 264 x 50 box keep the border inside it.
        g.drawRoundedRectangle(box.getX() + 0.5f, box.getY() + 0.5f, 263.0f, 49.0f, 12.0f, 1.0f);

        drawText(g, row.title, {56.0f, row.y + 8.0f, 160.0f, 16.0f}, kernedFont(11.0f, 2, 2.0f / 11.0f),
                 t.light ? t.text : t.displayText, juce::Justification::centredLeft);
        drawText(g, row.hint, {56.0f, row.y + 26.0f, 200.0f, 14.0f}, kez::font(9.0f, 1),
                 t.light ? t.textDim : t.displayTextDim, juce::Justification::centredLeft);
        drawToggle(g, {254.0f, row.y + 15.0f, 40.0f, 20.0f}, row.parameterID);
    }
}

void Content::showNoteMenu()
{
    juce::PopupMenu menu;
    // The current frequency goes in with the request because the items carry their own tick marks.
    for (const auto& item : noteMenuItems(processor->parameters.getRawParameterValue("nota")->load()))
        menu.addItem(item.id, item.text, true, item.ticked);
    showMenu(menu, layout::noteDisplay, [this](int id) { handleNoteMenuResult(id); });
}

void Content::handleNoteMenuResult(int id)
{
    // The undo state must be pushed before the write, or undo would keep the newly chosen note.
    processor->pushUndoState();
    processor->setParameterValue("nota", noteMenuFrequency(id));
    repaint();
    repaintAll();
}
} // namespace bui
