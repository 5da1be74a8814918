/*
 * Paints the pieces that the editor's sections are built from, such as panel bodies, display
 * wells, titles, button boxes, switches and badges, choosing colours by the current theme and by
 * whether it is a light one. The gradient fill and the outline come from two small helpers, so
 * edges line up across the pieces. The section painters call the Content methods with a rectangle
 * in panel coordinates. Only the switch also registers a click zone; whoever draws a button box or
 * a badge adds the zone itself.
 */
#include "editor/Content.h"
#include "kit/Kit.h"
#include "processor/BomboProcessor.h"

namespace bui
{
namespace
{
// Puts a 1 px line on pixel centres, so at scale 1 it fills one row instead of smearing over two:
// x 10 and width 20 give a line from 10.5 to 29.5. The clamp keeps a rectangle under 1 px from
// getting a negative size.
juce::Rectangle<float> halfPixelInset(const juce::Rectangle<float>& r)
{
    return {r.getX() + 0.5f, r.getY() + 0.5f, juce::jmax(r.getWidth() - 1.0f, 0.0f),
            juce::jmax(r.getHeight() - 1.0f, 0.0f)};
}

void fillVertical(juce::Graphics& g, const juce::Rectangle<float>& r, juce::Colour top, juce::Colour bottom,
                  float corner)
{
    // Both end points share x 0, which makes the linear gradient purely vertical; its colours span
    // exactly the height of r.
    g.setGradientFill(juce::ColourGradient(top, 0.0f, r.getY(), bottom, 0.0f, r.getBottom(), false));
    g.fillRoundedRectangle(r, corner);
}

// The inset stays half a pixel whatever the line width, so a 1.2 px line reaches 0.1 px outside r.
void outline(juce::Graphics& g, const juce::Rectangle<float>& r, juce::Colour colour, float corner,
             float line)
{
    g.setColour(colour);
    g.drawRoundedRectangle(halfPixelInset(r), corner, line);
}

bool isPureWhite(juce::Colour colour)
{
    // The alpha byte is compared too, so a translucent white does not count.
    return colour.getARGB() == 0xFFFFFFFFu;
}

juce::DropShadow panelShadow(const Theme& t)
{
    // The blur and the 10 px downward offset carry the shadow outside the panel's rectangle, so a
    // panel's picture is larger than its area.
    return juce::DropShadow(juce::Colour(t.light ? 0x40463228u : 0x70000000u), t.light ? 18 : 28, {0, 10});
}

// A section panel as it looks: its drop shadow, gradient body, outline and a screw head or a top highlight.
// It never changes for a given area and theme, so it is part of the panel's cached frame.
void paintPanel(juce::Graphics& g, const juce::Rectangle<float>& area, const Theme& t)
{
    const float corner = t.cornerRadius;
    // The shadow goes first because the body has to cover the part of it that lies under the
    // panel.
    panelShadow(t).drawForRectangle(g, area.toNearestInt());

    fillVertical(g, area, t.panelTop, t.panelBottom, corner);
    outline(g, area, t.panelOutline, corner, 1.0f);

    const float x = area.getX(), y = area.getY(), w = area.getWidth();
    if (t.light)
    {
        // A screw head in the top-right corner.
        const float cx = x + w - 12.0f, cy = y + 12.0f;
        g.setGradientFill(juce::ColourGradient(juce::Colour(0xFFB7AFA5), cx - 2.0f, cy - 2.0f,
                                               juce::Colour(0xFF6F6861), cx + 3.0f, cy + 3.0f, false));
        g.fillEllipse(cx - 3.5f, cy - 3.5f, 7.0f, 7.0f);
        g.setColour(juce::Colour(0x60000000));
        g.drawLine(cx - 2.2f, cy, cx + 2.2f, cy, 1.0f);
    }
    else
    {
        g.setColour(juce::Colour(0x10FFFFFF));
        // The line stops one corner radius short of each side, so it stays on the straight part of
        // the top edge, one pixel below it.
        g.drawLine(x + corner, y + 1.0f, x + w - corner, y + 1.0f, 1.0f);
    }
}
} // namespace

void Content::drawPanel(juce::Graphics& g, const juce::Rectangle<float>& area)
{
    // The cached frame already contains the panel. Painting it again on top would darken its
    // translucent shadow and cover whatever was drawn since.
    if (!drawsFromCache(g))
        paintPanelBody(g, area);
}

void Content::paintPanelBody(juce::Graphics& g, const juce::Rectangle<float>& area)
{
    paintPanel(g, area, theme());
}

void Content::drawInset(juce::Graphics& g, const juce::Rectangle<float>& area, float cornerSize)
{
    const Theme& t = theme();
    g.setColour(t.display);
    g.fillRoundedRectangle(area, cornerSize);
    outline(g, area, t.light ? juce::Colour(0xFF000000) : t.border, cornerSize, 1.0f);
}

void Content::drawSectionTitle(juce::Graphics& g, float x, float y, const juce::String& title)
{
    const Theme& t = theme();
    g.setColour(t.accent);
    // y is the top of a 14 px text row. The 6 px dot starts 4 px down, which leaves 4 px below it
    // and centres it on the title.
    g.fillEllipse(x, y + 4.0f, 6.0f, 6.0f);
    kez::drawLetterSpacedText(g, title, {x + 13.0f, y, 300.0f, 14.0f}, 10.5f, 2, t.light ? t.text : t.textDim,
                              juce::Justification::centredLeft, 3.0f);
}

// An active box ignores darkStyle, and darkStyle has an effect only in a light theme. The label
// may be empty when the caller draws its own text over the box.
void Content::drawButtonBox(juce::Graphics& g, const juce::Rectangle<float>& area, const juce::String& label,
                            bool active, float labelHeight, bool darkStyle)
{
    // Narrow repaints (the playhead's columns) run the painter of the region around them: outlines cost their
    // stroking even where they are clipped away. The margin holds a label wider or taller than its box.
    if (!g.clipRegionIntersects(
            area.expanded(area.getWidth(), labelHeight + 2.0f).getSmallestIntegerContainer()))
        return;
    const Theme& t = theme();
    // Half the height is the largest useful radius: a 20 px high box in a theme with radius 14
    // gets 10 and becomes a pill.
    const float corner = juce::jmin(area.getHeight() * 0.5f, t.cornerRadius);
    juce::Colour labelColour;
    if (active)
    {
        fillVertical(g, area, t.buttonOnTop, t.buttonOnBottom, corner);
        // A see-through fill in a dark theme needs the accent line to show its edge; a nearly
        // opaque one (alpha 200 or more of 255) stands out without it.
        if (!t.light && t.buttonOnTop.getAlpha() < 200)
            outline(g, area, t.accent, corner, 1.2f);
        labelColour = t.buttonOnText;
    }
    else if (darkStyle && t.light)
    {
        fillVertical(g, area, juce::Colour(0xFF2A2224), juce::Colour(0xFF151113), corner);
        outline(g, area, juce::Colour(0xFF000000), corner, 1.0f);
        labelColour = juce::Colour(0xFFF3E9EA);
    }
    else
    {
        fillVertical(g, area, t.buttonTop, t.buttonBottom, corner);
        outline(g, area, t.border, corner, 1.0f);
        if (t.light)
        {
            g.setColour(juce::Colour(0x22000000));
            g.drawLine(area.getX() + corner, area.getBottom(), area.getRight() - corner, area.getBottom(),
                       1.5f);
        }
        labelColour = t.buttonText;
    }
    kez::drawLetterSpacedText(g, label, area, labelHeight, 2, labelColour, juce::Justification::centred,
                              1.6f);
}

// Paints the switch and registers its click zone in the same call, so the zone matches the drawing
// of that paint. An ID without a parameter is drawn as off.
void Content::drawToggle(juce::Graphics& g, const juce::Rectangle<float>& area, const char* parameterID)
{
    const Theme& t = theme();
    const auto* value = processor->parameters.getRawParameterValue(parameterID);
    const bool on = value != nullptr && value->load() > 0.5f;
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const bool whiteAccent = isPureWhite(t.accent);

    // With a pure white accent the track is plain white and the knob turns red below, since a
    // white knob on it would be invisible.
    if (on && !whiteAccent)
        g.setGradientFill(juce::ColourGradient(t.accent, x, 0.0f, t.accent2, x + w, 0.0f, false));
    else if (on)
        g.setColour(juce::Colours::white);
    else
        g.setColour(juce::Colour(t.light ? 0xFFBDB6ADu : 0x30FFFFFFu));
    g.fillRoundedRectangle(area, h * 0.5f);

    // The knob keeps 2 px clear on every side. In a 40 by 20 switch it is 16 px wide and starts at
    // x + 2 when off and at x + 22 when on.
    const float d = h - 4.0f;
    g.setColour(on ? (whiteAccent ? juce::Colour(0xFFD4123A) : juce::Colours::white)
                   : juce::Colour(0xFFE8DCDE));
    g.fillEllipse(on ? x + w - d - 2.0f : x + 2.0f, y + 2.0f, d, d);

    // The switch takes clicks 6 px beyond its drawing.
    const juce::Rectangle<float> zone(x - 6.0f, y - 6.0f, juce::jmax(w + 12.0f, 0.0f),
                                      juce::jmax(h + 12.0f, 0.0f));
    // The handler outlives this call, so it owns a copy of the ID. It sets the opposite of the
    // state that was painted, not of the value at the click, so a changed value needs a repaint
    // before the next click.
    addHitZone(zone, [this, id = juce::String(parameterID), on](const juce::MouseEvent&)
               { setParamReal(id, on ? 0.0f : 1.0f); });
}

void Content::drawBadge(juce::Graphics& g, const juce::Rectangle<float>& area, const juce::String& label,
                        bool active)
{
    const Theme& t = theme();
    struct Look
    {
        juce::Colour fill, line, text;
    };
    // The order of the tests matters: an inactive badge ignores the accent, and a light theme
    // decides before the white accent is looked at. The last look tints the badge with the accent
    // at alpha 0x33, a fifth of full opacity.
    const Look look =
        !active
            ? Look{t.light ? juce::Colour(0xFFECE8E2) : juce::Colours::transparentBlack, t.border, t.textDim}
        : t.light ? Look{juce::Colour(0xFF1D1819), juce::Colour(0xFF1D1819), juce::Colours::white}
        : isPureWhite(t.accent) ? Look{juce::Colours::white, t.accent, juce::Colour(0xFFB10D31)}
                                : Look{t.accent.withAlpha((juce::uint8)0x33), t.accent, juce::Colours::white};

    const float corner = area.getHeight() * 0.5f;
    g.setColour(look.fill);
    g.fillRoundedRectangle(area, corner);
    outline(g, area, look.line, corner, 1.0f);
    kez::drawLetterSpacedText(g, label, area, 9.5f, 2, look.text, juce::Justification::centred, 1.4f);
}
} // namespace bui
