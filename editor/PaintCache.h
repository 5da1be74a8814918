#pragma once

#include "editor/Theme.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>

// Static parts of the panel (background, panels with their drop shadows, knob shadows) are rendered once
// per device scale and theme into images at the device resolution, then copied pixel for pixel on later
// paints, so that repainting a region costs little more than a blit.
namespace bui
{
// Painting through the caches can be switched off for the whole process, so that a test can paint the same
// frame both ways and compare the pictures.
void setPaintCachingEnabled(bool enabled);
bool isPaintCachingEnabled();

// The size of one logical pixel of g in device pixels (the window scale on the scaled panel).
float deviceScaleOf(juce::Graphics& g);

// Whether the caches draw into g from their images (caching is on and g has a device scale to cache at),
// rather than painting directly.
bool drawsFromCache(juce::Graphics& g);

// Where a component's origin falls between device pixels when its parent's origin lies on a whole device
// pixel (the panel's does: it sits at the window's origin).
juce::Point<float> devicePhaseOf(juce::Point<int> positionInParent, float scale);

// One drawing that only changes with the device scale, kept as an image of the device pixels it covers.
class CachedLayer
{
public:
    // An opaque drawing covers every pixel of its bounds; its image then has no alpha and is copied rather
    // than blended.
    explicit CachedLayer(bool opaqueDrawing = false) : opaque(opaqueDrawing) {}

    // Draws `paint` (which draws in g's logical coordinates and touches nothing outside `bounds`) through the
    // cache: renders it on the first call or when the scale or phase changed, then blits the image.
    void draw(juce::Graphics& g, juce::Rectangle<int> bounds, juce::Point<float> devicePhase,
              const std::function<void(juce::Graphics&)>& paint);
    // Renders the image as draw would, without drawing it.
    void prepare(juce::Graphics& g, juce::Rectangle<int> bounds, juce::Point<float> devicePhase,
                 const std::function<void(juce::Graphics&)>& paint);
    void invalidate() { image = {}; }
    const juce::Image& pixels() const { return image; }

private:
    bool opaque;
    juce::Image image;
    juce::Rectangle<int> deviceArea;
    float scale = 0.0f;
    juce::Point<float> phase;
};

// An opaque area of the panel kept as an image: the pixels beneath it, copied from another image of the
// panel, and a drawing over them. It is rendered at the panel's own device coordinates rather than moved to
// the image's corner, because JUCE flattens small curves a little differently at other coordinates: the
// image holds the very pixels that a direct paint leaves.
class CachedPanelArea
{
public:
    // Gives the image of the whole panel's device pixels that lie beneath the area (the frame, or another
    // area), up to date for g's scale.
    using Beneath = std::function<const juce::Image&(juce::Graphics& g)>;

    // Draws `paint` (in the panel's logical coordinates, within `bounds`) through the cache: renders it over
    // the pixels beneath when the scale changed or after invalidate(), then blits the area. Painted directly,
    // only `paint` is drawn: the rest is already there.
    void draw(juce::Graphics& g, juce::Rectangle<int> bounds, const Beneath& beneath,
              const std::function<void(juce::Graphics&)>& paint);
    // Brings the image up to date for g's scale without drawing it, and gives it (in the panel's device
    // coordinates; only the area is drawn).
    const juce::Image& prepare(juce::Graphics& g, juce::Rectangle<int> bounds, const Beneath& beneath,
                               const std::function<void(juce::Graphics&)>& paint);
    void invalidate() { stale = true; }

private:
    juce::Image image; // from the panel's device origin to the area's far corner; only the area is drawn
    juce::Rectangle<int> deviceArea;
    float scale = 0.0f;
    bool stale = true;
};

// The content panel's static frame (background and section panels with their shadows) as one opaque
// image; a new theme drops it.
class PanelPaintCache
{
public:
    void drawFrame(juce::Graphics& g, const Theme& theme, juce::Rectangle<int> bounds,
                   const std::function<void(juce::Graphics&)>& paint);
    // The frame's device pixels, from the panel's device origin.
    const juce::Image& image() const { return frame.pixels(); }

private:
    void followTheme(const Theme& theme);

    const Theme* cachedTheme = nullptr;
    CachedLayer frame{true};
};

// The blurred drop shadow of one path (a knob's body), as juce::DropShadow::drawForPath draws it, kept at the
// device resolution. At a scale of 1 it is the same picture pixel for pixel; at other scales the blur is
// made at the device resolution with the same spread instead of being blurred in logical pixels and
// resampled.
class CachedPathShadow
{
public:
    // `clip` is the component's own area: the shadow is not drawn beyond it.
    void draw(juce::Graphics& g, const juce::Path& path, const juce::DropShadow& shadow,
              juce::Rectangle<int> clip, juce::Point<float> devicePhase);

private:
    juce::Image image; // the shadow in its colour, premultiplied
    juce::Rectangle<int> deviceArea;
    float scale = 0.0f;
    juce::Point<float> phase;
    juce::Rectangle<float> pathBounds;
    juce::Colour colour;
    int radius = 0;
    juce::Point<int> offset;
};
} // namespace bui
