#include "editor/Content.h"
#include "kit/Kit.h"

namespace bui
{
void Content::drawLimitStrip(juce::Graphics& g)
{
    const Theme& t = theme();
    drawPanel(g, layout::limitStrip);
    kez::drawLetterSpacedText(g, "LIMIT", {1500.0f, 104.0f, 76.0f, 14.0f}, 9.0f, 2, t.textDim,
                              juce::Justification::centred, 2.0f);
}

void Content::drawEqPanel(juce::Graphics& g)
{
    drawPanel(g, layout::eqPanel);
    drawSectionTitle(g, 44.0f, 620.0f, "EQ");
}

void Content::drawDistortionPanel(juce::Graphics& g)
{
    drawPanel(g, layout::distortionPanel);
    drawSectionTitle(g, 478.0f, 620.0f, juce::String::fromUTF8("DISTORSI\xc3\x93N"));
}

void Content::drawCompressorPanel(juce::Graphics& g)
{
    drawPanel(g, layout::compressorPanel);
    drawSectionTitle(g, 922.0f, 620.0f, "COMPRESOR");
}

void Content::drawActionsPanel(juce::Graphics& g)
{
    drawPanel(g, layout::actionsPanel);
    drawSectionTitle(g, 1276.0f, 620.0f, "ACCIONES");
}
} // namespace bui
