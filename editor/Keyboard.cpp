/*
 * Paints the on-screen keyboard and tells which note lies under the mouse. Painting and hit test
 * take their geometry from the same functions over keyboardArea, so a key answers where it is
 * drawn. The painter lays down the white keys first and the black ones over them, and asks
 * isKeyLit about each. The lit notes and the root are read from the processor at every paint, so a
 * change shows only once the area is repainted.
 */
#include "editor/Content.h"
#include "editor/KeyboardLayout.h"
#include "engine/NoteNumbers.h"
#include "kit/Kit.h"
#include "processor/BomboProcessor.h"
#include "processor/ValueTexts.h"

namespace bui
{
int Content::keyboardNoteAt(juce::Point<float> p) const
{
    return keys::noteAt(keyboardArea, p);
}

void Content::repaintKeyboard()
{
    // The 2 px outline of a black root key is centred on its edge and reaches 1 px above the area;
    // the margin covers that and the rounding to whole pixels.
    repaint(keyboardArea.toNearestInt().expanded(4));
}

bool Content::isKeyLit(int note) const
{
    // 0xFFFF selects all 16 MIDI channels, so a note held on any of them lights its key. The range
    // check keeps values that are not MIDI notes away from the keyboard state.
    return note == processor->currentNote.load() ||
           (note >= 0 && note < 128 && processor->keyboardState.isNoteOnForChannels(0xFFFF, note));
}

void Content::drawKeyboard(juce::Graphics& g)
{
    const Theme& t = theme();
    drawPanel(g, layout::keyboardPanel);
    drawSectionTitle(g, 44.0f, 868.0f, "TECLADO");

    g.setFont(kez::font(9.5f, 1));
    g.setColour(t.textDim);
    g.drawText("El kick suena afinado", juce::Rectangle<float>(44.0f, 890.0f, 160.0f, 14.0f),
               juce::Justification::centredLeft);
    g.drawText("en la nota que tocas.", juce::Rectangle<float>(44.0f, 905.0f, 160.0f, 14.0f),
               juce::Justification::centredLeft);

    // A root below 24 or above 71 matches no key, and then no mark is drawn.
    const int root = midiNoteFromFrequency(processor->parameters.getRawParameterValue("nota")->load());
    const float kw = keys::whiteKeyWidth(keyboardArea);
    const auto labelFont = kez::font(9.0f, 2);

    for (int i = 0; i < keys::whiteKeyCount; ++i)
    {
        const auto key = keys::whiteKeyBounds(keyboardArea, i);
        const float x = key.getX(), y = key.getY(), h = key.getHeight();
        const int note = keys::whiteKeyNote(i);
        const bool lit = isKeyLit(note);

        if (lit)
            g.setGradientFill(juce::ColourGradient(t.accent2, 0.0f, y, t.curve, 0.0f, y + h, false));
        else
            g.setGradientFill(juce::ColourGradient(juce::Colour(0xFFF2ECEE), 0.0f, y,
                                                   juce::Colour(0xFFCFC4C8), 0.0f, y + h, false));
        g.fillRoundedRectangle(x, y, kw - 2.0f, h, 4.0f);

        if (note == root)
        {
            g.setColour(t.curve);
            g.drawRoundedRectangle(x + 1.0f, y + 1.0f, std::max(kw - 4.0f, 0.0f), std::max(h - 2.0f, 0.0f),
                                   4.0f, 2.0f);
        }
        g.setFont(labelFont);
        if (i % 7 == 0)
        {
            g.setColour(lit ? juce::Colours::white : juce::Colour(0xFF8A7C80));
            g.drawText(noteName(note), juce::Rectangle<float>(x, y + h - 16.0f, kw - 2.0f, 14.0f),
                       juce::Justification::centred);
        }
        // The root's name sits 14 px above the row of C names, so a root that is itself a C shows
        // both without overlap.
        if (note == root)
        {
            g.setColour(t.curve);
            g.drawText(noteName(note), juce::Rectangle<float>(x, y + h - 30.0f, kw - 2.0f, 14.0f),
                       juce::Justification::centred);
        }
    }

    // A second pass, because each black key overlaps the white keys on both sides and would be
    // painted over by the next one.
    for (int i = 0; i < keys::whiteKeyCount; ++i)
    {
        if (!keys::hasBlackKeyAfter(i))
            continue;
        const auto key = keys::blackKeyBounds(keyboardArea, i);
        const int note = keys::whiteKeyNote(i) + 1;
        g.setColour(isKeyLit(note) ? t.curve : juce::Colour(0xFF151012));
        g.fillRoundedRectangle(key, 3.0f);
        if (note == root)
        {
            g.setColour(t.curve);
            g.drawRoundedRectangle(key, 3.0f, 2.0f);
        }
    }
}
} // namespace bui
