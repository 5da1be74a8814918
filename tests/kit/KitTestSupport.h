/*
 * Gives the kit tests two ways to check drawing: by the list of fills that reached the renderer,
 * and by the pixels left in an image. RecordingRenderer sits beneath a juce::Graphics, notes each
 * path fill with the fill type set before it, then passes the call on so the image is still drawn.
 * The ink helpers scan a whole image and share one threshold, an alpha above 40, which leaves out
 * faint antialiased edges.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace kit_test
{
// A software renderer that also records every filled shape with the fill it was filled with.
class RecordingRenderer : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    struct Fill
    {
        juce::FillType fill;
        juce::Rectangle<float> bounds;
    };

    explicit RecordingRenderer(const juce::Image& image) : juce::LowLevelGraphicsSoftwareRenderer(image) {}

    void setFill(const juce::FillType& f) override
    {
        // The fill type arrives in its own call ahead of the shape, so it is kept for fillPath to
        // pair with the path.
        current = f;
        juce::LowLevelGraphicsSoftwareRenderer::setFill(f);
    }

    void fillPath(const juce::Path& path, const juce::AffineTransform& t) override
    {
        // Only the bounds are kept, measured after t is applied, and the entry is added before the
        // base class draws.
        fills.push_back({current, path.getBoundsTransformed(t)});
        juce::LowLevelGraphicsSoftwareRenderer::fillPath(path, t);
    }

    // Matches the exact ARGB value, so the same colour at another alpha is not counted.
    int countSolidFills(juce::Colour colour) const
    {
        int n = 0;
        for (const auto& f : fills)
            n += (f.fill.isColour() && f.fill.colour == colour) ? 1 : 0;
        return n;
    }

    int countGradientFills() const
    {
        int n = 0;
        for (const auto& f : fills)
            n += f.fill.isGradient() ? 1 : 0;
        return n;
    }

    // In drawing order, so a test can tell the first shape drawn from the second by index.
    std::vector<Fill> fills;

private:
    juce::FillType current;
};

inline juce::Image blankImage(int w, int h)
{
    // The last argument clears the image to transparent, so any alpha found later comes from the
    // drawing.
    return juce::Image(juce::Image::ARGB, w, h, true);
}

// Pixels whose alpha is above a small threshold.
inline int countInkPixels(const juce::Image& image)
{
    const juce::Image::BitmapData data(image, juce::Image::BitmapData::readOnly);
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            n += data.getPixelColour(x, y).getAlpha() > 40 ? 1 : 0;
    return n;
}

// The smallest rectangle holding every inked pixel (empty when nothing was drawn).
inline juce::Rectangle<int> inkBounds(const juce::Image& image)
{
    const juce::Image::BitmapData data(image, juce::Image::BitmapData::readOnly);
    juce::Rectangle<int> bounds;
    bool any = false;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (data.getPixelColour(x, y).getAlpha() > 40)
            {
                const juce::Rectangle<int> px(x, y, 1, 1);
                // The first inked pixel replaces the empty rectangle and later ones widen it:
                // pixels (3, 5) and (10, 7) give x 3, y 5, width 8, height 3.
                bounds = any ? bounds.getUnion(px) : px;
                any = true;
            }
    return bounds;
}

// The colour of the most opaque pixel: the colour that text or a shape was drawn in.
inline juce::Colour mostOpaquePixel(const juce::Image& image)
{
    // Starts fully transparent, which is also the result for a blank image; among equally opaque
    // pixels the first in row order wins.
    juce::Colour best;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() > best.getAlpha())
                best = image.getPixelAt(x, y);
    return best;
}

// Each channel may differ by up to and including the tolerance; alpha is not compared.
inline bool closeTo(juce::Colour a, juce::Colour b, int tolerance)
{
    const auto near = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
    return near(a.getRed(), b.getRed()) && near(a.getGreen(), b.getGreen()) && near(a.getBlue(), b.getBlue());
}

// Images of different size are unequal, which also keeps the loop below within both images.
inline bool samePixels(const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return true;
}
} // namespace kit_test
