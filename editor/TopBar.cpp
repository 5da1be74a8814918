#include "editor/Content.h"
#include "kit/Kit.h"

namespace bui
{
void Content::drawTopBar(juce::Graphics& g)
{
    const Theme& t = theme();
    if (t.darkHeader)
    {
        const auto band = juce::Rectangle<int>(0, 0, getWidth(), 82);
        g.setGradientFill(juce::ColourGradient(juce::Colour(0xFF151112), 0.0f, 0.0f, juce::Colour(0xFF0B0809),
                                               0.0f, 86.0f, false));
        g.fillRect(band);
        g.setColour(juce::Colour(0x40000000));
        g.fillRect(0, 82, getWidth(), 4);
    }

    const juce::Rectangle<float> themeButton(1064.0f, 24.0f, 166.0f, 36.0f);
    const juce::Rectangle<float> settingsButton(1238.0f, 24.0f, 40.0f, 36.0f);
    drawButtonBox(g, settingsButton, juce::String::fromUTF8("\xe2\x9a\x99"), false, 11.0f, t.darkHeader);
    drawButtonBox(g, themeButton, {}, false, 11.0f, t.darkHeader);

    const juce::Colour labelColour = t.darkHeader ? juce::Colour(0xFF9B878C) : t.textDim;
    const juce::Colour nameColour = t.darkHeader ? juce::Colour(0xFFF3E9EA) : t.text;
    auto labelFont = kez::font(10.0f, 1);
    labelFont.setExtraKerningFactor(0.2f);
    g.setFont(labelFont);
    g.setColour(labelColour);
    g.drawText("TEMA", juce::Rectangle<float>(1078.0f, 24.0f, 50.0f, 36.0f), juce::Justification::centredLeft,
               false);
    kez::drawLetterSpacedText(g, juce::String::fromUTF8(t.name) + juce::String::fromUTF8(" \xe2\x96\xbe"),
                              {1126.0f, 24.0f, 100.0f, 36.0f}, 11.5f, 2, nameColour,
                              juce::Justification::centredLeft, 1.5f);

    addHitZone(themeButton, [this, themeButton](const juce::MouseEvent&) { showThemeMenu(themeButton); });
    addHitZone(settingsButton,
               [this, settingsButton](const juce::MouseEvent&) { showSettingsMenu(settingsButton); });
}
} // namespace bui
