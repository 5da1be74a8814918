/*
 * Turns drags, wheel steps and clicks into changes of one parameter's normalised value, and paints
 * the knob from that value. A press opens a change gesture: a reset click closes it at once, a
 * drag when the button is released, and resetClick carries that choice across the mouse callbacks.
 * Painting works from the back forwards, from track and value arc to body and pointer, and keeps
 * the stroke outlines between paints.
 */
#include "editor/Knob.h"
#include "kit/Kit.h"

namespace bui
{
namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
constexpr float sweepStart = 1.25f * pi; // angles run clockwise from 12 o'clock
constexpr float sweepLength = 1.5f * pi;
// Written as a full turn and not 0, so that it lies on the same rising scale as the value angles:
// the sweep runs from 1.25 pi to 2.75 pi, and a value of 0.5 gives exactly 2 pi.
constexpr float top = 2.0f * pi;
constexpr float dragPerPixel = 0.005f; // 200 px cover the whole range
constexpr float fineDragPerPixel = 0.001f;
constexpr float wheelStep = 0.04f;

juce::Path arc(float cx, float cy, float radius, float from, float to)
{
    juce::Path path;
    path.addCentredArc(cx, cy, radius, radius, 0.0f, from, to, true);
    return path;
}
} // namespace

Knob::Knob(const juce::String& labelText, juce::RangedAudioParameter& parameter, int knobSize, int accent,
           bool isBipolar)
    : param(&parameter), label(labelText), size(knobSize), accentIndex(accent), bipolar(isBipolar)
{
    setSize(widthFor(size), heightFor(size));
}

Knob::~Knob() = default;

void Knob::CachedStroke::stroke(juce::Graphics& g, const std::function<juce::Path()>& makePath,
                                const juce::PathStrokeType& type, float scaleNow, float fromNow, float toNow)
{
    if (!isPaintCachingEnabled())
    {
        g.strokePath(makePath(), type);
        return;
    }
    // Only the scale and the two angles are compared, not the path or the stroke type. Each
    // CachedStroke must therefore serve one shape and one line width, and anything else that
    // alters the path has to show in from or to. The empty outline covers the first call.
    if (outline.isEmpty() || scale != scaleNow || from != fromNow || to != toNow)
    {
        scale = scaleNow;
        from = fromNow;
        to = toNow;
        outline.clear();
        type.createStrokedPath(outline, makePath(), {}, scaleNow);
    }
    g.fillPath(outline);
}

void Knob::setNormalised(float value)
{
    param->setValueNotifyingHost(juce::jlimit(0.0f, 1.0f, value));
    repaint();
}

void Knob::mouseDown(const juce::MouseEvent& event)
{
    resetClick = event.mods.isCtrlDown() || event.mods.isAltDown();
    // Runs before the parameter changes, so that an undo snapshot taken here holds the old value,
    // for a reset as well as a drag.
    if (onEditStart)
        onEditStart();
    param->beginChangeGesture();
    if (resetClick)
    {
        param->setValueNotifyingHost(param->getDefaultValue());
        param->endChangeGesture();
        repaint();
        return;
    }
    dragStartValue = param->getValue();
    dragStartY = event.position.y;
}

void Knob::mouseDrag(const juce::MouseEvent& event)
{
    if (resetClick)
        return;
    const float perPixel = event.mods.isShiftDown() ? fineDragPerPixel : dragPerPixel;
    // The value is worked out from the press, not from the last event, so small steps do not add
    // rounding errors. Y grows downwards, so moving up raises it: from 0.5, 40 px up gives 0.7, or
    // 0.54 with Shift.
    setNormalised(dragStartValue + (dragStartY - event.position.y) * perPixel);
}

void Knob::mouseUp(const juce::MouseEvent&)
{
    // The reset closed its gesture in mouseDown, and each begin must have just one end.
    if (resetClick)
        return;
    param->endChangeGesture();
}

void Knob::mouseDoubleClick(const juce::MouseEvent&)
{
    // The field's box is 2 px taller above and below than the box in which paint draws the value
    // text.
    if (onDoubleClick)
        onDoubleClick(this, *param, {0, size + 24, getWidth(), 20});
}

void Knob::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Wheel steps are their own gestures and push no undo snapshot.
    param->beginChangeGesture();
    // A deltaY of 0.25 moves the value by 0.01 of the range.
    param->setValueNotifyingHost(juce::jlimit(0.0f, 1.0f, param->getValue() + wheel.deltaY * wheelStep));
    param->endChangeGesture();
    repaint();
}

void Knob::paint(juce::Graphics& g)
{
    // Without a callback the knob falls back to theme 0; the bui:: prefix is needed because the
    // member has the same name as the free function.
    const Theme& t = getTheme ? getTheme() : bui::getTheme(0);
    const float value = param->getValue();
    const float w = (float)getWidth();
    const float r = (float)size * 0.5f;
    const float cx = w * 0.5f;
    const float cy = r + 22.0f;
    const bool small = size < 44;

    kez::drawLetterSpacedText(g, label, {0.0f, 0.0f, w, 14.0f}, small ? 8.5f : 9.5f, 2, t.textDim,
                              juce::Justification::centred, small ? 1.4f : 2.2f);

    const float angle = sweepStart + value * sweepLength;
    // The knob's geometry is fixed, so a stroke changes only with the value and the device scale: its
    // outline is kept rather than made anew on every paint (JUCE's strokePath makes it each time).
    const float pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const juce::PathStrokeType stroke(4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    g.setColour(t.knobTrack);
    // The track's path does not depend on the value, so its angles are passed as 0 and only a new
    // scale rebuilds it.
    track.stroke(
        g, [&] { return arc(cx, cy, r, sweepStart, sweepStart + sweepLength); }, stroke, pixelScale, 0.0f,
        0.0f);

    // A bipolar arc joins the value to 12 o'clock in rising order on either side: 0.25 gives 1.625
    // pi to 2 pi, and 0.75 gives 2 pi to 2.375 pi.
    const float arcFrom = bipolar ? juce::jmin(angle, top) : sweepStart;
    const float arcTo = bipolar ? juce::jmax(angle, top) : angle;
    // At the resting value the arc has no length, and its rounded caps could still leave a dot.
    if (arcTo - arcFrom > 0.001f)
    {
        const auto valueArc = [&] { return arc(cx, cy, r, arcFrom, arcTo); };
        const juce::Colour colour = accentIndex == 1 ? t.accent2 : t.accent;
        if (!t.light)
        {
            g.setColour(colour.withAlpha((juce::uint8)0x47));
            valueGlow.stroke(
                g, valueArc,
                juce::PathStrokeType(8.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                pixelScale, arcFrom, arcTo);
        }
        g.setColour(colour);
        valueLine.stroke(g, valueArc, stroke, pixelScale, arcFrom, arcTo);
    }

    const float rb = r - 6.0f;
    juce::Path body;
    body.addEllipse(cx - rb, cy - rb, rb * 2.0f, rb * 2.0f);
    const juce::DropShadow shadow(juce::Colour(t.light ? 0x50382820u : 0x99000000u), 10, {0, 4});
    bodyShadow.draw(g, body, shadow, getLocalBounds(), devicePhaseOf(getPosition(), deviceScaleOf(g)));
    g.setGradientFill(juce::ColourGradient(t.knobTop, cx - 0.35f * rb, cy - 0.5f * rb, t.knobBottom,
                                           cx + 0.6f * rb, cy + rb, true));
    g.fillPath(body);
    g.setColour(juce::Colour(t.light ? 0x22000000u : 0x30000000u));
    bodyOutline.stroke(
        g, [&] { return body; }, juce::PathStrokeType(1.0f), pixelScale, 0.0f, 0.0f);

    const float dotRadius = small ? 2.6f : 3.4f;
    const float dotDistance = 0.62f * rb;
    // With angles clockwise from 12 o'clock, sine gives x and minus cosine gives y, so a value of
    // 0.5 puts the dot straight above the centre.
    const float dx = cx + dotDistance * std::sin(angle);
    const float dy = cy - dotDistance * std::cos(angle);
    g.setColour(t.knobPointer);
    g.fillEllipse(dx - dotRadius, dy - dotRadius, dotRadius * 2.0f, dotRadius * 2.0f);

    kez::drawLetterSpacedText(g, param->getCurrentValueAsText(),
                              {-10.0f, (float)size + 26.0f, w + 20.0f, 16.0f}, small ? 11.0f : 12.5f, 2,
                              t.text, juce::Justification::centred, 0.0f);
}
} // namespace bui
