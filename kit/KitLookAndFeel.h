#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kez
{
// Sets the kit's dark colour scheme (menus, labels, text fields, buttons, dialogs) on a look and feel.
void applyThemeColours(juce::LookAndFeel& lookAndFeel);

namespace kez_default
{
// The kit's look and feel: Poppins fonts, rounded buttons (primary ones filled with the accent gradient),
// outlined popup menus and the kit knob for rotary sliders.
// Component properties it reads: "primary" (bool; a toggled-on button counts as primary too), and the
// presence of "dark" (buttons) and "bipolar" (rotary sliders).
class LookAndFeel : public juce::LookAndFeel_V4
{
public:
    LookAndFeel();

    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool highlighted, bool down) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    juce::Font getPopupMenuFont() override;

    juce::Font getLabelFont(juce::Label& label) override;

    // JUCE resolves a font without a typeface through the process's default look and feel, not this one,
    // so the dialogs' fonts name the kit faces themselves (at JUCE's own sizes).
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float position,
                          float startAngle, float endAngle, juce::Slider& slider) override;
};
} // namespace kez_default
} // namespace kez
