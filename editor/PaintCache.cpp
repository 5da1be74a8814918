#include "editor/PaintCache.h"

#include <atomic>
#include <cmath>

namespace bui
{
namespace
{
std::atomic<bool> cachingEnabled{true};

// The device pixels that a logical area covers, for a drawing whose origin lies `phase` past a whole pixel.
juce::Rectangle<int> deviceAreaOf(juce::Rectangle<int> bounds, float scale, juce::Point<float> phase)
{
    return (bounds.toFloat() * scale + phase).getSmallestIntegerContainer();
}

// Copies an image of device pixels to where it was rendered. JUCE copies an image through an edge table of
// every line that the clip's bounds and the image share, and the timer's scattered repaints have bounds that
// span most of the panel: the image goes in bands of lines, and a band that no part of the clip touches is
// left out. JUCE's renderer takes a transform that is a translation to within an eighth of a pixel past a
// whole one as a plain copy, so the position is nudged a hair past the pixel it means rather than risking a
// float error just below it.
void blitDevicePixels(juce::Graphics& g, const juce::Image& image, juce::Point<int> devicePosition,
                      juce::Point<float> phase, float scale)
{
    constexpr int bandHeight = 64;
    constexpr float nudge = 1.0f / 32.0f;
    const auto clip = deviceAreaOf(g.getClipBounds(), scale, phase).expanded(1);
    const auto visible =
        juce::Rectangle<int>(devicePosition.x, devicePosition.y, image.getWidth(), image.getHeight())
            .getIntersection(clip);
    if (visible.isEmpty())
        return;

    const juce::Graphics::ScopedSaveState state(g);
    g.setOpacity(1.0f);
    for (int y = visible.getY(); y < visible.getBottom(); y += bandHeight)
    {
        const auto band = visible.withY(y).withHeight(juce::jmin(bandHeight, visible.getBottom() - y));
        if (!g.clipRegionIntersects(
                ((band.toFloat() - phase) / scale).getSmallestIntegerContainer().expanded(1)))
            continue;
        g.drawImageTransformed(image.getClippedImage(band - devicePosition),
                               juce::AffineTransform::translation((float)band.getX() - phase.x + nudge,
                                                                  (float)band.getY() - phase.y + nudge)
                                   .scaled(1.0f / scale));
    }
}

// One pass of the three-tap box blur along a line, with JUCE's rounding and edge rule (the pixels beyond
// either end count as clear), so that an unscaled shadow is exactly drawForPath's.
void blurLine(juce::uint8* d, int count, int step)
{
    juce::uint32 previous = d[0];
    d[0] = (juce::uint8)((d[0] + d[step] + 1) / 3);
    d += step;
    for (int i = count - 2; i > 0; --i, d += step)
    {
        const juce::uint32 current = d[0];
        d[0] = (juce::uint8)((previous + current + d[step] + 1) / 3);
        previous = current;
    }
    d[0] = (juce::uint8)((previous + d[0] + 1) / 3);
}

// `passes` box passes along every row, then along every column (drawForPath runs 2 x radius of them).
void blurMask(juce::Image& mask, int passes)
{
    const juce::Image::BitmapData bitmap(mask, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < bitmap.height; ++y)
        for (int i = 0; i < passes; ++i)
            blurLine(bitmap.getLinePointer(y), bitmap.width, bitmap.pixelStride);
    for (int x = 0; x < bitmap.width; ++x)
        for (int i = 0; i < passes; ++i)
            blurLine(bitmap.getPixelPointer(x, 0), bitmap.height, bitmap.lineStride);
}
} // namespace

void setPaintCachingEnabled(bool enabled)
{
    cachingEnabled = enabled;
}

bool isPaintCachingEnabled()
{
    return cachingEnabled;
}

float deviceScaleOf(juce::Graphics& g)
{
    return g.getInternalContext().getPhysicalPixelScaleFactor();
}

bool drawsFromCache(juce::Graphics& g)
{
    return isPaintCachingEnabled() && deviceScaleOf(g) > 0.0f;
}

juce::Point<float> devicePhaseOf(juce::Point<int> positionInParent, float scale)
{
    const auto device = positionInParent.toFloat() * scale;
    return {device.x - std::floor(device.x), device.y - std::floor(device.y)};
}

void CachedLayer::draw(juce::Graphics& g, juce::Rectangle<int> bounds, juce::Point<float> devicePhase,
                       const std::function<void(juce::Graphics&)>& paint)
{
    if (!drawsFromCache(g))
    {
        paint(g);
        return;
    }
    prepare(g, bounds, devicePhase, paint);
    if (image.isValid())
        blitDevicePixels(g, image, deviceArea.getPosition(), phase, scale);
}

void CachedLayer::prepare(juce::Graphics& g, juce::Rectangle<int> bounds, juce::Point<float> devicePhase,
                          const std::function<void(juce::Graphics&)>& paint)
{
    const float s = deviceScaleOf(g);
    const auto area = deviceAreaOf(bounds, s, devicePhase);
    if (image.isNull() || s != scale || devicePhase != phase || area != deviceArea)
    {
        scale = s;
        phase = devicePhase;
        deviceArea = area;
        image = {};
        if (area.isEmpty())
            return;
        image = juce::Image(opaque ? juce::Image::RGB : juce::Image::ARGB, area.getWidth(), area.getHeight(),
                            true);
        juce::Graphics rendering(image);
        rendering.addTransform(juce::AffineTransform::scale(s).translated(
            devicePhase.x - (float)area.getX(), devicePhase.y - (float)area.getY()));
        paint(rendering);
    }
}

void CachedPanelArea::draw(juce::Graphics& g, juce::Rectangle<int> bounds, const Beneath& beneath,
                           const std::function<void(juce::Graphics&)>& paint)
{
    if (!drawsFromCache(g))
    {
        paint(g);
        return;
    }
    const auto& pixels = prepare(g, bounds, beneath, paint);
    if (pixels.isValid())
        blitDevicePixels(g, pixels.getClippedImage(deviceArea), deviceArea.getPosition(), {}, scale);
}

const juce::Image& CachedPanelArea::prepare(juce::Graphics& g, juce::Rectangle<int> bounds,
                                            const Beneath& beneath,
                                            const std::function<void(juce::Graphics&)>& paint)
{
    const float s = deviceScaleOf(g);
    const auto area = deviceAreaOf(bounds, s, {}).getIntersection({0, 0, 1 << 15, 1 << 15});
    if (area.isEmpty())
    {
        image = {};
        return image;
    }
    if (image.isNull() || s != scale || area != deviceArea)
    {
        scale = s;
        deviceArea = area;
        image = juce::Image(juce::Image::RGB, area.getRight(), area.getBottom(), true);
        stale = true;
    }
    if (stale)
    {
        // The pixels beneath are copied one for one (both images start at the panel's device origin), so
        // that no scale is derived anew from a transform: JUCE's scale of a context scaled by s can differ
        // from s in its last bit.
        const auto& under = beneath(g);
        juce::Graphics rendering(image);
        rendering.reduceClipRegion(area);
        rendering.setOpacity(1.0f);
        rendering.drawImageAt(under, 0, 0);
        rendering.addTransform(juce::AffineTransform::scale(s));
        paint(rendering);
        stale = false;
    }
    return image;
}

void PanelPaintCache::drawFrame(juce::Graphics& g, const Theme& theme, juce::Rectangle<int> bounds,
                                const std::function<void(juce::Graphics&)>& paint)
{
    followTheme(theme);
    frame.draw(g, bounds, {}, paint);
}

void PanelPaintCache::followTheme(const Theme& theme)
{
    if (cachedTheme != &theme)
    {
        cachedTheme = &theme;
        frame.invalidate();
    }
}

void CachedPathShadow::draw(juce::Graphics& g, const juce::Path& path, const juce::DropShadow& shadow,
                            juce::Rectangle<int> clip, juce::Point<float> devicePhase)
{
    if (!drawsFromCache(g))
    {
        shadow.drawForPath(g, path);
        return;
    }
    const float s = deviceScaleOf(g);

    const auto bounds = path.getBounds();
    if (image.isNull() || s != scale || devicePhase != phase || bounds != pathBounds ||
        shadow.colour != colour || shadow.radius != radius || shadow.offset != offset)
    {
        scale = s;
        phase = devicePhase;
        pathBounds = bounds;
        colour = shadow.colour;
        radius = shadow.radius;
        offset = shadow.offset;
        image = {};

        // The same extent as drawForPath's: the path's pixels, moved by the offset, plus the radius and one.
        const int margin = juce::roundToInt((float)(radius + 1) * s);
        const auto shifted = (bounds + offset.toFloat()) * s + devicePhase;
        deviceArea = shifted.getSmallestIntegerContainer().expanded(margin).getIntersection(
            deviceAreaOf(clip, s, devicePhase).expanded(margin));
        if (deviceArea.getWidth() <= 2 || deviceArea.getHeight() <= 2)
            return;

        juce::Image mask(juce::Image::SingleChannel, deviceArea.getWidth(), deviceArea.getHeight(), true);
        {
            juce::Graphics maskDrawing(mask);
            maskDrawing.setColour(juce::Colours::white);
            maskDrawing.fillPath(path, juce::AffineTransform::translation(offset.toFloat())
                                           .scaled(s)
                                           .translated(devicePhase.x - (float)deviceArea.getX(),
                                                       devicePhase.y - (float)deviceArea.getY()));
        }

        // The spread (standard deviation) of repeated box passes grows with the root of their number, so the
        // same spread in device pixels takes the scale's square times as many passes.
        blurMask(mask, juce::jmax(1, juce::roundToInt(2.0f * (float)radius * s * s)));
        image = juce::Image(juce::Image::ARGB, deviceArea.getWidth(), deviceArea.getHeight(), true);
        juce::Graphics colouring(image);
        colouring.setColour(colour);
        colouring.drawImageAt(mask, 0, 0, true);
    }
    if (image.isValid())
        blitDevicePixels(g, image, deviceArea.getPosition(), phase, scale);
}
} // namespace bui
