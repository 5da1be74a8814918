/*
 * Prepares the value field with its opening text and centred font; its owner then places it with
 * boundsOver and colours it with applyTheme.
 */
#include "editor/ValueField.h"
#include "kit/Kit.h"

namespace bui
{
ValueField::ValueField(const juce::String& openingTextToShow, juce::uint32 openedAtMs)
    : openingText(openingTextToShow), openedMs(openedAtMs)
{
    setFont(kez::font(15.0f, 2));
    setJustification(juce::Justification::centred);
    // Filling in the opening text is no edit, so listeners are not told.
    setText(openingText, juce::dontSendNotification);
}

juce::Rectangle<int> ValueField::boundsOver(juce::Rectangle<int> area)
{
    // A 60 x 60 control at (100, 100) gives width 120, x = 100 + 30 - 60 = 70 and y = 100 + 30 -
    // 14 = 116.
    const int width = juce::jmax(area.getWidth(), 120);
    return {area.getX() + area.getWidth() / 2 - width / 2, area.getY() + area.getHeight() / 2 - 14, width,
            28};
}

void ValueField::applyTheme(const Theme& theme)
{
    // Background and text are the same in every theme; only the outline and selection follow the
    // curve colour.
    setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xFF0E0B0C));
    setColour(juce::TextEditor::textColourId, juce::Colour(0xFFF6ECEC));
    setColour(juce::TextEditor::outlineColourId, theme.curve);
    setColour(juce::TextEditor::focusedOutlineColourId, theme.curve);
    setColour(juce::TextEditor::highlightColourId, theme.curve.withAlpha((juce::uint8)0x59));
    // Colours set after the text apply to it only when it is set again.
    applyColourToAllText(findColour(juce::TextEditor::textColourId));
}
} // namespace bui
