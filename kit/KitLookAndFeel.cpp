/*
 * Draws the kit's widgets and picks their fonts when JUCE calls back into the look and feel.
 * Constructing the object loads a table of colour ids into it, which JUCE's own drawing looks up
 * later. The button overrides bypass that table and take accent and palette colours directly, so
 * setting a text button's colour ids changes nothing here, while the popup background does follow
 * its id. Button variants come from component properties and the toggle state, read again at each
 * paint.
 */
#include "kit/KitLookAndFeel.h"

#include "kit/KitColours.h"
#include "kit/KitKnob.h"
#include "kit/SharedGfx.h"
#include "kit/TextDrawing.h"

namespace kez
{
// Palette entries serve several roles: p[9] fills text fields here and plain buttons below, and
// p[3] outlines both, so changing one entry moves both.
void applyThemeColours(juce::LookAndFeel& lf)
{
    const auto a0 = accent()[0];
    const auto* p = palette();

    lf.setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0xFF0B1018));
    lf.setColour(juce::PopupMenu::textColourId, p[0]);
    lf.setColour(juce::PopupMenu::highlightedBackgroundColourId, a0.withAlpha(0.22f));
    lf.setColour(juce::PopupMenu::highlightedTextColourId, p[0]);
    lf.setColour(juce::PopupMenu::headerTextColourId, p[1]);
    lf.setColour(juce::Label::textColourId, p[0]);
    lf.setColour(juce::TextEditor::textColourId, p[0]);
    lf.setColour(juce::TextEditor::backgroundColourId, p[9]);
    lf.setColour(juce::TextEditor::outlineColourId, p[3]);
    lf.setColour(juce::TextEditor::focusedOutlineColourId, a0);
    lf.setColour(juce::TextEditor::highlightColourId, a0.withAlpha((juce::uint8)0x59));
    lf.setColour(juce::CaretComponent::caretColourId, a0);
    lf.setColour(juce::TextButton::textColourOffId, p[0]);
    lf.setColour(juce::TextButton::textColourOnId, juce::Colour(0xFFFFFFFF));
    lf.setColour(juce::Slider::textBoxOutlineColourId, juce::Colour(0x00000000));
    lf.setColour(juce::AlertWindow::backgroundColourId, juce::Colour(0xFF0B1018));
    lf.setColour(juce::AlertWindow::textColourId, p[0]);
    lf.setColour(juce::AlertWindow::outlineColourId, a0);
}

namespace kez_default
{
namespace
{
// An unset property reads as a void var, which converts to false, so a plain button turns primary
// only while toggled on.
bool isPrimary(const juce::Button& button)
{
    return (bool)button.getProperties()["primary"] || button.getToggleState();
}

bool isDark(const juce::Component& component)
{
    return component.getProperties().contains("dark");
}
} // namespace

LookAndFeel::LookAndFeel()
{
    applyThemeColours(*this);
}

// The font's typeface name is not looked at: bold gets the bold face and anything else the regular
// one. JUCE's own lookup takes over when the holder is null or the face is missing.
juce::Typeface::Ptr LookAndFeel::getTypefaceForFont(const juce::Font& f)
{
    if (auto* gfx = SharedGfx::getInstance())
        if (auto face = f.isBold() ? gfx->bold : gfx->regular)
            return face;

    return juce::LookAndFeel_V4::getTypefaceForFont(f);
}

void LookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                       bool highlighted, bool down)
{
    const auto a0 = accent()[0], a1 = accent()[1];
    // The one-pixel inset leaves room for the outline, whose stroke is centred on the body's edge:
    // a button 100 wide has its body from 1 to 99 and its stroke out to 99.5.
    const float w = (float)juce::jmax(button.getWidth() - 2, 0);
    const float h = (float)juce::jmax(button.getHeight() - 2, 0);
    const juce::Rectangle<float> body(1.0f, 1.0f, w, h);

    if (isPrimary(button))
    {
        g.setColour(a0.withAlpha(highlighted ? 0.45f : 0.3f));
        // The glow reaches three pixels past the body on each side, so it must be painted before
        // the body covers its middle.
        g.fillRoundedRectangle(-2.0f, -2.0f, juce::jmax(w + 6.0f, 0.0f), juce::jmax(h + 6.0f, 0.0f), 12.0f);

        const auto from = down ? a0.darker(0.2f) : a0;
        const auto to = down ? a1.darker(0.2f) : a1;
        g.setGradientFill(juce::ColourGradient(from, 1.0f, 1.0f, to, w + 1.0f, h + 1.0f, false));
        g.fillRoundedRectangle(body, 10.0f);
        return;
    }

    const bool dark = isDark(button);
    auto fill = dark ? juce::Colour(0xFF0B1018) : palette()[9];

    if (highlighted)
        fill = fill.interpolatedWith(a0, 0.08f);

    g.setColour(fill);
    g.fillRoundedRectangle(body, 10.0f);

    g.setColour(highlighted ? a0.withAlpha((juce::uint8)0x99)
                            : (dark ? juce::Colour(0xFF2C3444) : palette()[3]));
    g.drawRoundedRectangle(body, 10.0f, 1.0f);
}

juce::Font LookAndFeel::getTextButtonFont(juce::TextButton&, int buttonHeight)
{
    // Heights of 30, 36 and 50 give 9.6, 11.52 and 16, which the limits turn into 10, 11.52 and
    // 13.
    return font(juce::jlimit(10.0f, 13.0f, (float)buttonHeight * 0.32f), 2);
}

void LookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const bool white = isPrimary(button) || isDark(button);
    g.setColour(white ? juce::Colour(0xFFFFFFFF) : palette()[0]);

    // Nothing here shortens or clips a caption, so one wider than the button runs past its edges
    // evenly on both sides.
    drawTextTracked(g, button.getButtonText(),
                    juce::Rectangle<float>((float)button.getWidth(), (float)button.getHeight()),
                    getTextButtonFont(button, button.getHeight()), 2.2f, juce::Justification::centred);
}

void LookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    g.fillAll(findColour(juce::PopupMenu::backgroundColourId));
    g.setColour(accent()[0].withAlpha((juce::uint8)0x80));
    g.drawRect(0, 0, width, height, 1);
}

juce::Font LookAndFeel::getPopupMenuFont()
{
    return font(14.0f, 0);
}

juce::Font LookAndFeel::getLabelFont(juce::Label& label)
{
    // The size follows the label's height and ignores the font set on the label itself: 20 pixels
    // high gives 12.
    return font(juce::jlimit(10.0f, 14.0f, (float)label.getHeight() * 0.6f), 1);
}

juce::Font LookAndFeel::getAlertWindowTitleFont()
{
    return font(18.0f, 2);
}

juce::Font LookAndFeel::getAlertWindowMessageFont()
{
    return font(16.0f, 0);
}

juce::Font LookAndFeel::getAlertWindowFont()
{
    return font(14.0f, 0);
}

void LookAndFeel::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float position,
                                   float, float, juce::Slider& slider)
{
    // The kit knob always sweeps 270 degrees; the slider's own angles are not used.
    drawKnob(g, juce::Rectangle<int>(x, y, width, height).toFloat(), position,
             slider.getProperties().contains("bipolar"), slider.isMouseOverOrDragging(true),
             slider.isEnabled());
}
} // namespace kez_default
} // namespace kez
