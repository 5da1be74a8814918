#include "editor/Content.h"

namespace bui
{
void Content::drawKeyboard(juce::Graphics& g)
{
    drawPanel(g, layout::keyboardPanel);
    drawSectionTitle(g, 44.0f, 868.0f, "TECLADO");
}
} // namespace bui

namespace bui
{
// The key layout arrives with the on-screen keyboard.
int Content::keyboardNoteAt(juce::Point<float>) const
{
    return -1;
}
} // namespace bui
