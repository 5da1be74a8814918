// Draws the three images the panel shows and writes them as PNG files:
//   bombo_isotipo.png  256 x 256  the square product mark
//   bombo_logo.png     700 x 162  the product logo
//   nadir_logo.png     500 x 200  the maker's logo
// Usage: make_images <resources folder>   (reads the Poppins TTFs from there, writes the PNGs there)
// All three have transparent backgrounds and use the kit's accent pair, so they read on dark and light
// themes.

#include <juce_graphics/juce_graphics.h>

#include <iostream>

namespace
{
const juce::Colour cyan(0xFF24C9FF);
const juce::Colour violet(0xFFB46BFF);
const juce::Colour mist(0xFF7C879A);

juce::Typeface::Ptr loadFace(const juce::File& file)
{
    juce::MemoryBlock data;
    if (!file.loadFileAsData(data))
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
}

// The outline of one line of text, letter-spaced by `tracking` pixels, with its left end at x = 0 and its
// baseline at y = 0.
juce::Path textOutline(const juce::Typeface::Ptr& face, float height, const juce::String& text,
                       float tracking)
{
    juce::Font font(face);
    font.setHeight(height);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(font, text, 0.0f, 0.0f);

    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
        glyphs.moveRangeOfGlyphs(i, 1, (float)i * tracking, 0.0f);

    juce::Path path;
    glyphs.createPath(path);
    return path;
}

// Places a path so that its ink bounds fill `area` as far as the aspect allows, centred.
juce::Path fitted(juce::Path path, juce::Rectangle<float> area, juce::Justification placement)
{
    path.applyTransform(path.getTransformToScaleToFit(area, true, placement));
    return path;
}

juce::ColourGradient accentAcross(juce::Rectangle<float> r)
{
    return juce::ColourGradient(cyan, r.getX(), r.getY(), violet, r.getRight(), r.getBottom(), false);
}

// A soft halo around a filled shape: wide, faint strokes under it.
void glow(juce::Graphics& g, const juce::Path& shape, juce::Colour colour, float maxWidth, int steps)
{
    for (int i = steps; i >= 1; --i)
    {
        const float width = maxWidth * (float)i / (float)steps;
        g.setColour(colour.withAlpha(0.05f));
        g.strokePath(
            shape, juce::PathStrokeType(width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

juce::Image drawProductMark(const juce::Typeface::Ptr& bold)
{
    juce::Image image(juce::Image::ARGB, 256, 256, true);
    juce::Graphics g(image);
    const juce::Rectangle<float> tile(8.0f, 8.0f, 240.0f, 240.0f);
    const auto centre = tile.getCentre();

    // The tile: a dark rounded square lit from the top left, with a fine accent edge.
    juce::ColourGradient tileFill(juce::Colour(0xFF1A2230), centre.x - 70.0f, centre.y - 90.0f,
                                  juce::Colour(0xFF05080D), centre.x + 120.0f, centre.y + 130.0f, true);
    g.setGradientFill(tileFill);
    g.fillRoundedRectangle(tile, 54.0f);
    auto edge = accentAcross(tile);
    edge.multiplyOpacity(0.55f);
    g.setGradientFill(edge);
    g.drawRoundedRectangle(tile.reduced(1.0f), 53.0f, 2.0f);

    // The drum head: a gradient ring with a halo, and a dark inner skin.
    const float ringRadius = 78.0f;
    juce::Path ring;
    ring.addEllipse(juce::Rectangle<float>(ringRadius * 2.0f, ringRadius * 2.0f).withCentre(centre));
    glow(g, ring, cyan, 44.0f, 8);
    g.setGradientFill(accentAcross(ring.getBounds()));
    g.strokePath(ring, juce::PathStrokeType(13.0f));

    const float skinRadius = ringRadius - 12.0f;
    juce::ColourGradient skin(juce::Colour(0xFF2B3546), centre.x - 20.0f, centre.y - 30.0f,
                              juce::Colour(0xFF070A10), centre.x + 50.0f, centre.y + 60.0f, true);
    g.setGradientFill(skin);
    g.fillEllipse(juce::Rectangle<float>(skinRadius * 2.0f, skinRadius * 2.0f).withCentre(centre));

    // The beater's mark: a bold B in the middle of the head.
    const auto letter = fitted(textOutline(bold, 200.0f, "B", 0.0f),
                               juce::Rectangle<float>(64.0f, 64.0f).withCentre(centre.translated(2.0f, 0.0f)),
                               juce::Justification::centred);
    glow(g, letter, violet, 18.0f, 5);
    g.setGradientFill(accentAcross(letter.getBounds()));
    g.fillPath(letter);

    // A small highlight on the ring, where the light falls.
    juce::Path shine;
    shine.addCentredArc(centre.x, centre.y, ringRadius, ringRadius, 0.0f, -2.2f, -1.2f, true);
    g.setColour(juce::Colours::white.withAlpha(0.55f));
    g.strokePath(shine,
                 juce::PathStrokeType(3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return image;
}

juce::Image drawProductLogo(const juce::Typeface::Ptr& bold)
{
    juce::Image image(juce::Image::ARGB, 700, 162, true);
    juce::Graphics g(image);

    const auto word = fitted(textOutline(bold, 200.0f, "BOMBO", 14.0f),
                             juce::Rectangle<float>(14, 14, 672, 118), juce::Justification::centred);
    glow(g, word, cyan, 22.0f, 6);
    g.setGradientFill(accentAcross(word.getBounds()));
    g.fillPath(word);

    // An underline that fades out to both sides: the kick's thump under the name.
    const auto b = word.getBounds();
    juce::ColourGradient line(cyan.withAlpha(0.0f), b.getX(), 0.0f, cyan.withAlpha(0.0f), b.getRight(), 0.0f,
                              false);
    line.addColour(0.3, cyan);
    line.addColour(0.7, violet);
    g.setGradientFill(line);
    g.fillRoundedRectangle(b.getX(), b.getBottom() + 10.0f, b.getWidth(), 5.0f, 2.5f);
    return image;
}

juce::Image drawMakerLogo(const juce::Typeface::Ptr& bold, const juce::Typeface::Ptr& medium)
{
    juce::Image image(juce::Image::ARGB, 500, 200, true);
    juce::Graphics g(image);

    // The emblem: a horizon line and a half circle below it that ends in a point, the nadir.
    const juce::Point<float> centre(92.0f, 80.0f);
    const float radius = 68.0f;
    juce::Path arc;
    arc.addCentredArc(centre.x, centre.y, radius, radius, 0.0f, juce::MathConstants<float>::halfPi,
                      juce::MathConstants<float>::halfPi * 3.0f, true);
    const auto emblemArea = juce::Rectangle<float>(radius * 2.0f, radius * 2.0f).withCentre(centre);
    glow(g, arc, violet, 26.0f, 6);
    g.setGradientFill(accentAcross(emblemArea));
    g.strokePath(arc,
                 juce::PathStrokeType(13.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    g.setGradientFill(accentAcross(emblemArea));
    g.fillRoundedRectangle(centre.x - radius - 20.0f, centre.y - 5.0f, (radius + 20.0f) * 2.0f, 10.0f, 5.0f);

    const juce::Point<float> nadir(centre.x, centre.y + radius);
    g.setColour(violet.withAlpha(0.35f));
    g.fillEllipse(juce::Rectangle<float>(40.0f, 40.0f).withCentre(nadir));
    g.setColour(juce::Colours::white);
    g.fillEllipse(juce::Rectangle<float>(19.0f, 19.0f).withCentre(nadir));

    // The name: NADIR large, AUDIO spaced out beneath it, joined by the accent dash.
    const auto nadirWord = fitted(textOutline(bold, 200.0f, "NADIR", 6.0f), {198, 26, 290, 92},
                                  juce::Justification::centredLeft);
    g.setGradientFill(accentAcross(nadirWord.getBounds()));
    g.fillPath(nadirWord);

    const auto nb = nadirWord.getBounds();
    g.setGradientFill(accentAcross(nb));
    g.fillRoundedRectangle(nb.getX(), nb.getBottom() + 24.0f, 34.0f, 9.0f, 4.5f);

    const auto audioWord = fitted(textOutline(medium, 200.0f, "AUDIO", 40.0f),
                                  {nb.getX() + 48.0f, nb.getBottom() + 12.0f, nb.getWidth() - 48.0f, 33.0f},
                                  juce::Justification::centredLeft);
    g.setColour(mist);
    g.fillPath(audioWord);
    return image;
}

bool writePng(const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream(image, out);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: make_images <resources folder>\n";
        return 2;
    }

    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    const auto bold = loadFace(folder.getChildFile("Poppins-Bold.ttf"));
    const auto medium = loadFace(folder.getChildFile("Poppins-Medium.ttf"));

    if (bold == nullptr || medium == nullptr)
    {
        std::cerr << "cannot read the Poppins fonts in " << folder.getFullPathName() << "\n";
        return 1;
    }

    const bool ok = writePng(drawProductMark(bold), folder.getChildFile("bombo_isotipo.png")) &&
                    writePng(drawProductLogo(bold), folder.getChildFile("bombo_logo.png")) &&
                    writePng(drawMakerLogo(bold, medium), folder.getChildFile("nadir_logo.png"));

    if (!ok)
    {
        std::cerr << "cannot write the images into " << folder.getFullPathName() << "\n";
        return 1;
    }

    return 0;
}
