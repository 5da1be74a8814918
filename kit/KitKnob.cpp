/*
 * Paints the knob from back to front: tick ring, track and value arc, shaded body, then pointer
 * and end dot, so later parts cover earlier ones. drawKnob turns the position into one angle, and
 * passes it on with a shared centre, side length s, radius R and opacity k, so the helpers keep no
 * state of their own. Angles run clockwise from 12 o'clock, as JUCE's arcs do, which makes ticks,
 * arc ends, pointer and dot line up.
 */
#include "kit/KitKnob.h"

#include "kit/KitColours.h"

namespace kez
{
namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
constexpr float sweepStart = -0.75f * pi; // 7:30, clockwise from 12 o'clock
// Position 0.5 gives -0.75 pi + 0.5 * 1.5 pi = 0, straight up; the bipolar arc relies on this.
constexpr float sweep = 1.5f * pi;

// A point at `angle` (clockwise from 12 o'clock) and `radius` around the centre.
juce::Point<float> onCircle(juce::Point<float> centre, float radius, float angle)
{
    // The cosine is subtracted because y grows downwards: angle 0 gives the point above the
    // centre, pi / 2 the one to its right.
    return {centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle)};
}

juce::Line<float> radialLine(juce::Point<float> centre, float from, float to, float angle)
{
    return {onCircle(centre, from, angle), onCircle(centre, to, angle)};
}

// Both t (the tick) and p (the knob) are fractions of the sweep. A bipolar knob at 0.75 lights the
// ticks from 0.5 to 0.75, at 0.25 those from 0.25 to 0.5, and at 0.5 just the middle one.
bool isTickLit(float t, float p, bool bipolar)
{
    // Absorbs rounding so the tick right at the value stays lit; it is far below the smallest tick
    // gap, 1 / 40 = 0.025.
    constexpr float slack = 0.0001f;

    if (!bipolar)
        return t <= p + slack;

    if (p >= 0.5f)
        return t >= 0.5f && t <= p + slack;

    return t >= p - slack && t <= 0.5f;
}

juce::Rectangle<float> circle(juce::Point<float> centre, float radius)
{
    return juce::Rectangle<float>(radius * 2.0f, radius * 2.0f).withCentre(centre);
}

void drawTickRing(juce::Graphics& g, juce::Point<float> centre, float s, float R, float p, bool bipolar,
                  float k)
{
    // Both counts are odd so that one tick falls exactly on 0.5 (20 / 40 or 13 / 26), which the
    // bipolar test needs.
    const int numTicks = s > 150.0f ? 41 : 27;
    const float thickness = s > 150.0f ? 2.6f : 1.8f;

    for (int i = 0; i < numTicks; ++i)
    {
        const float t = (float)i / (float)(numTicks - 1);
        const float angle = t * sweep + sweepStart;
        // Every fifth tick starts further in and so is longer; all end at the same radius.
        const auto tick = radialLine(centre, R * (i % 5 == 0 ? 0.86f : 0.9f), R * 0.98f, angle);

        if (isTickLit(t, p, bipolar))
        {
            // The colour follows the tick's own place on the ring, not the knob's value, so it
            // does not shift as the knob turns.
            const auto colour = accent()[0].interpolatedWith(accent()[1], juce::jlimit(0.0f, 1.0f, t));
            // A faint line three times as wide goes under the sharp one to form a glow.
            g.setColour(colour.withAlpha(0.28f * k));
            g.drawLine(tick, 3.0f * thickness);
            g.setColour(colour.withAlpha(k));
            g.drawLine(tick, thickness);
        }
        else
        {
            g.setColour(palette()[11].withAlpha(k));
            g.drawLine(tick, thickness);
        }
    }
}

void drawArcs(juce::Graphics& g, juce::Point<float> centre, float s, float R, float valueAngle, bool bipolar,
              float k)
{
    const float rA = R * 0.78f;
    // The 3 pixel minimum takes over when s is below 75.
    const float aw = juce::jmax(s * 0.04f, 3.0f);
    const juce::PathStrokeType stroke(aw, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path track;
    track.addCentredArc(centre.x, centre.y, rA, rA, 0.0f, sweepStart, sweepStart + sweep, true);
    g.setColour(palette()[12].withAlpha(k));
    g.strokePath(track, stroke);

    const float a0 = bipolar ? 0.0f : sweepStart;

    // Rounded caps would show even an arc of almost no length as a blob, so a value within about
    // 0.1% of the sweep from the start draws none.
    if (std::abs(valueAngle - a0) <= 0.005f)
        return;

    juce::Path value;
    // A bipolar value left of the middle has a negative angle, below a0, so the ends are sorted to
    // keep the arc running clockwise from the smaller angle.
    value.addCentredArc(centre.x, centre.y, rA, rA, 0.0f, juce::jmin(a0, valueAngle),
                        juce::jmax(a0, valueAngle), true);

    // The gradient spans the ends of the full sweep rather than of the value arc, so a given spot
    // keeps its colour at any value.
    juce::ColourGradient gradient(accent()[0], centre.x + rA * std::sin(sweepStart), centre.y, accent()[1],
                                  centre.x + rA * std::sin(sweepStart + sweep), centre.y, false);
    gradient.multiplyOpacity(0.3f * k);
    g.setGradientFill(gradient);
    g.strokePath(value, juce::PathStrokeType(2.6f * aw, stroke.getJointStyle(), stroke.getEndStyle()));

    // Opacity is multiplied into the same gradient again: 0.3 * 3.3333333 brings it back to k for
    // the sharp arc over the wide halo.
    gradient.multiplyOpacity(3.3333333f);
    g.setGradientFill(gradient);
    g.strokePath(value, stroke);
}

void drawBody(juce::Graphics& g, juce::Point<float> centre, float s, float R, bool highlighted, float k)
{
    const float rb = R * 0.64f;

    // The shadow stays at full strength on a disabled knob.
    const juce::Point<float> shadowCentre(centre.x, centre.y + s * 0.03f);
    // The fade reaches full transparency at 1.25 * rb, the radius of the ellipse filled below, so
    // the shadow has no visible edge.
    g.setGradientFill(juce::ColourGradient(juce::Colours::black.withAlpha(0.7f), shadowCentre,
                                           juce::Colours::transparentBlack,
                                           shadowCentre.translated(1.25f * rb, 0.0f), true));
    g.fillEllipse(circle(shadowCentre, 1.25f * rb));

    // The gradient's centre sits up and to the left of the knob's, which makes the body look lit
    // from there.
    const juce::Point<float> light(centre.x - 0.24f * rb, centre.y - 0.4f * rb);
    juce::ColourGradient body(juce::Colour(0xFF3A4558).withMultipliedAlpha(k), light,
                              juce::Colour(0xFF05070B).withMultipliedAlpha(k),
                              light.translated(1.8f * rb, 1.8f * rb), true);
    body.addColour(0.5, juce::Colour(0xFF1A2130).withMultipliedAlpha(k));
    g.setGradientFill(body);
    g.fillEllipse(circle(centre, rb));

    // Highlighting raises the rim's alpha from 0.45 to 0.72, still below 1 before k is applied.
    g.setColour(accent()[0].withAlpha(0.45f * (highlighted ? 1.6f : 1.0f) * k));
    g.drawEllipse(circle(centre, rb), 1.5f);

    const float rc = R * 0.52f;
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xFF262F42).withMultipliedAlpha(k), centre.x,
                                           centre.y - rc, juce::Colour(0xFF090C13).withMultipliedAlpha(k),
                                           centre.x, centre.y + rc, false));
    g.fillEllipse(circle(centre, rc));
    // The cast selects the 0..255 overload of withAlpha instead of the 0..1 float one; 0x12 is
    // about 7%.
    g.setColour(juce::Colours::white.withAlpha((juce::uint8)0x12));
    g.drawEllipse(circle(centre, rc), 1.0f);

    g.setColour(juce::Colours::white.withAlpha((juce::uint8)0x0F));
    g.fillEllipse(juce::Rectangle<float>(0.6f * R, 0.16f * R).withCentre({centre.x, centre.y - 0.33f * R}));
}

void drawPointerAndDot(juce::Graphics& g, juce::Point<float> centre, float s, float R, float valueAngle,
                       float k)
{
    g.setColour(juce::Colours::white.withAlpha(k));
    // The pointer ends at 0.5 R, just inside the inner cap's radius of 0.52 R.
    g.drawLine(radialLine(centre, 0.2f * R, 0.5f * R, valueAngle), juce::jmax(s * 0.045f, 3.0f));

    // This radius must match rA in drawArcs, or the dot leaves the end of the value arc.
    const auto dot = onCircle(centre, R * 0.78f, valueAngle);
    const float dr = juce::jmax(s * 0.026f, 2.5f);

    g.setColour(accent()[1].withAlpha(0.45f * k));
    g.fillEllipse(circle(dot, 2.1f * dr));
    g.setColour(juce::Colours::white.withAlpha(k));
    g.fillEllipse(circle(dot, dr));
    g.setColour(accent()[1].withAlpha(k));
    g.drawEllipse(circle(dot, dr), 1.5f);
}
} // namespace

void drawKnob(juce::Graphics& g, juce::Rectangle<float> bounds, float position, bool bipolar,
              bool highlighted, bool enabled)
{
    // The shorter side sets the size. The limit of 10 also keeps R positive, since the 3 pixel
    // margin would bring it to zero at 6.
    const float s = juce::jmin(bounds.getWidth(), bounds.getHeight());

    if (s < 10.0f)
        return;

    const auto centre = bounds.getCentre();
    const float R = s / 2.0f - 3.0f;
    const float k = enabled ? 1.0f : 0.45f;
    const float valueAngle = position * sweep + sweepStart;

    drawTickRing(g, centre, s, R, position, bipolar, k);
    drawArcs(g, centre, s, R, valueAngle, bipolar, k);
    drawBody(g, centre, s, R, highlighted, k);
    drawPointerAndDot(g, centre, s, R, valueAngle, k);
}
} // namespace kez
