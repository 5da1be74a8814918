// The static parts of the panel (background, panels with their shadows, knob shadows) are drawn from images
// made once per scale and theme; the picture must be the one the panel draws without them.
#include "editor/PaintCache.h"
#include "EditorTestSupport.h"
#include "editor/Content.h"
#include "editor/Knob.h"
#include "editor/Theme.h"
#include "processor/BomboProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The panel with its knobs as the window draws it at a scale, with or without the caches; only `regions` (in
// logical pixels) when some are given, as a repaint of those regions does.
juce::Image paintWindow(juce::Component& component, float scale, bool cached,
                        const juce::RectangleList<int>& regions = {})
{
    bui::setPaintCachingEnabled(cached);
    juce::Image image(juce::Image::ARGB, juce::roundToInt((float)component.getWidth() * scale),
                      juce::roundToInt((float)component.getHeight() * scale), true);
    {
        juce::Graphics g(image);
        if (!regions.isEmpty())
        {
            juce::RectangleList<int> device;
            for (const auto& region : regions)
                device.add((region.toFloat() * scale).getSmallestIntegerContainer());
            g.reduceClipRegion(device);
        }
        g.addTransform(juce::AffineTransform::scale(scale));
        component.paintEntireComponent(g, false);
    }
    bui::setPaintCachingEnabled(true);
    return image;
}

struct Difference
{
    int largest = 0;         // largest difference of one channel, 0..255
    int pixelsBeyondTwo = 0; // pixels with a channel off by more than 2
    juce::Point<int> largestAt;
};

Difference compare(const juce::Image& a, const juce::Image& b)
{
    Difference d;
    const juce::Image::BitmapData pa(a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb(b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto ca = pa.getPixelColour(x, y), cb = pb.getPixelColour(x, y);
            const int diff = juce::jmax(
                juce::jmax(std::abs(ca.getRed() - cb.getRed()), std::abs(ca.getGreen() - cb.getGreen())),
                juce::jmax(std::abs(ca.getBlue() - cb.getBlue()), std::abs(ca.getAlpha() - cb.getAlpha())));
            if (diff > 2)
                ++d.pixelsBeyondTwo;
            if (diff > d.largest)
            {
                d.largest = diff;
                d.largestAt = {x, y};
            }
        }
    return d;
}

// At a scale of 1 the cached frame is drawn in the same order and at the same pixels as the direct paint, so
// a whole frame is the same picture exactly. A region repaint may differ by 1 along the region's edge, where
// JUCE anti-aliases a shape that the clip cuts (the direct paint) a little differently from a whole one.
void expectSamePicture(const juce::Image& direct, const juce::Image& cached, const std::string& where,
                       int largestDifference = 0)
{
    const auto d = compare(direct, cached);
    EXPECT_LE(d.largest, largestDifference) << where << " at " << d.largestAt.toString();
}

// At other scales a knob's shadow is blurred at the device resolution instead of being blurred in logical
// pixels and resampled, which moves a few of its pixels a little. A cache made at the wrong resolution or one
// pixel off would differ along every edge of the panel.
void expectSameScaledPicture(const juce::Image& direct, const juce::Image& cached, const std::string& where)
{
    const auto d = compare(direct, cached);
    EXPECT_LE(d.largest, 8) << where << " at " << d.largestAt.toString();
    EXPECT_LT(d.pixelsBeyondTwo, direct.getWidth() * direct.getHeight() / 5000) << where;
}

struct Case
{
    int themeIndex;
    float scale;
};

class CachedFrame : public testing::TestWithParam<Case>
{
protected:
    BomboProcessor processor;
};

TEST_P(CachedFrame, LooksAsDrawnDirectly)
{
    const auto [themeIndex, scale] = GetParam();
    processor.themeIndex = themeIndex;
    bui::Content content(processor);
    const auto direct = paintWindow(content, scale, false);
    paintWindow(content, scale, true); // makes the images
    const auto cached = paintWindow(content, scale, true);
    const std::string where = std::string(bui::getTheme(themeIndex).name) + " at " + std::to_string(scale);
    if (scale == 1.0f)
        expectSamePicture(direct, cached, where);
    else
        expectSameScaledPicture(direct, cached, where);
}

INSTANTIATE_TEST_SUITE_P(ThemesAndScales, CachedFrame,
                         testing::Values(Case{0, 1.0f}, Case{1, 1.0f}, Case{2, 1.0f}, Case{0, 0.8f},
                                         Case{1, 0.8f}, Case{2, 0.8f}, Case{0, 1.15f}, Case{1, 0.5f}));

TEST(CachedPanel, FollowsAChangeOfTheme)
{
    BomboProcessor processor;
    processor.themeIndex = 0;
    bui::Content content(processor);
    paintWindow(content, 1.0f, true);
    processor.themeIndex = 2;
    const auto cached = paintWindow(content, 1.0f, true);
    expectSamePicture(paintWindow(content, 1.0f, false), cached, "HARDWARE then NOCHE");
}

TEST(CachedPanel, FollowsAChangeOfScale)
{
    BomboProcessor processor;
    bui::Content content(processor);
    paintWindow(content, 1.0f, true);
    const auto cached = paintWindow(content, 0.8f, true);
    expectSameScaledPicture(paintWindow(content, 0.8f, false), cached, "1.0 then 0.8");
}

// The pictures kept between paints (the curve plot and its well, the output meter's tracks, the knobs'
// strokes) must follow whatever they show: after each change, the panel drawn through the images made before
// it is the panel drawn directly.
TEST(CachedPictures, FollowEveryChangeOfWhatTheyShow)
{
    BomboProcessor processor;
    bui::Content content(processor);
    content.refreshPreview();
    const auto set = [&](const char* parameterID, float normalised)
    { processor.parameters.getParameter(parameterID)->setValueNotifyingHost(normalised); };
    auto& knob = *content.knobs[3];

    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"the pitch curve's bend", [&] { set("pc3", 0.8f); }},
        {"the kick's length (the time axis)", [&] { set("len", 0.05f); }},
        {"a knob's value", [&] { knob.param->setValueNotifyingHost(0.9f); }},
        {"the same knob back", [&] { knob.param->setValueNotifyingHost(knob.param->getDefaultValue()); }},
        {"the preview's columns", [&] { content.previewMax[300] += 0.4f; }},
        {"a grabbed handle", [&] { content.dragHandle = 0; }},
        {"the handle let go", [&] { content.dragHandle = -1; }},
        {"the VOLUMEN editor", [&] { content.curveTab = 1; }},
        {"the output level",
         [&]
         {
             processor.outputPeak = 0.7f;
             content.tick();
         }},
        {"the theme", [&] { processor.themeIndex = 2; }},
        {"the light theme", [&] { processor.themeIndex = 0; }},
        {"the PITCH editor", [&] { content.curveTab = 0; }},
    };
    paintWindow(content, 1.0f, true);
    for (const auto& [name, change] : changes)
    {
        change();
        const auto cached = paintWindow(content, 1.0f, true);
        expectSamePicture(paintWindow(content, 1.0f, false), cached, "after " + name);
    }

    // A new window size makes every image anew.
    const auto cached = paintWindow(content, 0.8f, true);
    expectSameScaledPicture(paintWindow(content, 0.8f, false), cached, "after a new scale");
    set("pc3", 0.2f);
    knob.param->setValueNotifyingHost(0.1f);
    const auto changedCached = paintWindow(content, 0.8f, true);
    expectSameScaledPicture(paintWindow(content, 0.8f, false), changedCached,
                            "after changes at the new scale");
}

// A repaint copies only the part of each image that the region needs, to the same pixels. (The region
// holds no knob cut by its edge: JUCE's own blur of a knob's shadow depends on the clip.)
TEST(CachedPanel, RepaintsARegionAsDrawnDirectly)
{
    BomboProcessor processor;
    processor.themeIndex = 2;
    bui::Content content(processor);
    const juce::Rectangle<int> region(1180, 30, 390, 140); // top bar, CLICK column and LIMIT strip
    for (float scale : {1.0f, 0.8f})
    {
        paintWindow(content, scale, true);
        const auto cached = paintWindow(content, scale, true, region);
        const auto direct = paintWindow(content, scale, false, region);
        if (scale == 1.0f)
            expectSamePicture(direct, cached, "region", 1);
        else
            expectSameScaledPicture(direct, cached, "scaled region");
        EXPECT_EQ(cached.getPixelAt(10, 10).getAlpha(), 0) << "nothing outside the region";
    }
}

// A repaint of part of the panel draws only the regions it touches; what it draws there must be what a
// whole paint draws, at the edges of panels, in the gutters between them, across knobs and in a thin
// strip such as the playhead's, with and without the caches.
struct RepaintCase
{
    int themeIndex;
    float scale;
    bool cached;
};

class PartialRepaint : public testing::TestWithParam<RepaintCase>
{
};

TEST_P(PartialRepaint, DrawsWhatAWholePaintDrawsThere)
{
    const auto [themeIndex, scale, cached] = GetParam();
    BomboProcessor processor;
    processor.themeIndex = themeIndex;
    bui::Content content(processor);
    content.refreshPreview();
    paintWindow(content, scale, cached); // makes the cached images
    const auto whole = paintWindow(content, scale, cached);

    std::vector<juce::Rectangle<int>> regions = {
        {1500, 128, 76, 374},  // the output meter
        {922, 652, 40, 150},   // the compressor's meter
        {206, 862, 1168, 106}, // the keyboard
        {699, 170, 3, 334},    // a playhead column
        {0, 80, 1600, 16},     // below the top bar, across every panel's top
        {322, 300, 22, 40},    // the KICK column's edge, the gutter and the curve area's edge
        {326, 300, 12, 40},    // the gutter alone: only the panels' shadows
        {100, 592, 100, 12},   // between the KICK column and the EQ panel
        {600, 978, 200, 20},   // below the keyboard
        {440, 580, 30, 40},    // where four panels' corners meet
        {60, 230, 70, 120},    // a knob and the panel around it
        {1480, 0, 120, 1000},  // the right edge, top to bottom
    };
    juce::Random random(20);
    for (int i = 0; i < 12; ++i)
        regions.push_back(
            {random.nextInt(1500), random.nextInt(900), 1 + random.nextInt(200), 1 + random.nextInt(200)});

    for (const auto& region : regions)
    {
        const auto part = paintWindow(content, scale, cached, region);
        const std::string where = std::string(bui::getTheme(themeIndex).name) + " at " +
                                  std::to_string(scale) + (cached ? " cached" : " direct") + ", region " +
                                  region.toString().toStdString();
        // Inside the region the whole paint's pixels (those it covers only partly take part of them), but
        // where the region cuts an image that JUCE resamples or, painted directly, a knob's blurred shadow:
        // JUCE draws those a little differently under another clip.
        const auto device = (region.toFloat() * scale).getSmallestIntegerContainer();
        const auto inside = device.reduced(1);
        if (!inside.isEmpty())
            EXPECT_LE(compare(part.getClippedImage(inside), whole.getClippedImage(inside)).largest, 2)
                << where;
        int drawnOutside = 0;
        const juce::Image::BitmapData drawn(part, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < part.getHeight(); ++y)
            for (int x = 0; x < part.getWidth(); ++x)
                if (!device.contains(x, y) && drawn.getPixelColour(x, y).getAlpha() != 0)
                    ++drawnOutside;
        EXPECT_EQ(drawnOutside, 0) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(ThemesAndScales, PartialRepaint,
                         testing::Values(RepaintCase{0, 1.0f, true}, RepaintCase{2, 1.0f, true},
                                         RepaintCase{1, 0.8f, true}, RepaintCase{0, 1.15f, true},
                                         RepaintCase{2, 1.0f, false}, RepaintCase{0, 0.8f, false}));

// The timer's repaints while a kick plays (the playhead's columns, the meters, the keyboard) reach JUCE as
// one clip of far-apart rectangles. Each must show what a whole paint shows there, and nothing may be
// drawn between them, though the clip's bounds span most of the panel.
class ScatteredRepaint : public testing::TestWithParam<RepaintCase>
{
};

TEST_P(ScatteredRepaint, DrawsWhatAWholePaintDrawsInEachPart)
{
    const auto [themeIndex, scale, cached] = GetParam();
    BomboProcessor processor;
    processor.themeIndex = themeIndex;
    bui::Content content(processor);
    content.refreshPreview();
    paintWindow(content, scale, cached); // makes the cached images
    const auto whole = paintWindow(content, scale, cached);

    const std::vector<juce::Rectangle<int>> parts = {
        {1500, 128, 76, 374},  // the output meter
        {922, 652, 40, 150},   // the compressor's meter
        {206, 862, 1168, 106}, // the keyboard
        {520, 170, 3, 334},    // the playhead's old column
        {530, 170, 3, 334},    // and its new one
    };
    juce::RectangleList<int> clip;
    for (const auto& part : parts)
        clip.add(part);
    const auto scattered = paintWindow(content, scale, cached, clip);
    const std::string where = std::string(bui::getTheme(themeIndex).name) + " at " + std::to_string(scale) +
                              (cached ? " cached" : " direct");

    juce::RectangleList<int> device;
    for (const auto& part : parts)
    {
        const auto area = (part.toFloat() * scale).getSmallestIntegerContainer();
        device.add(area);
        const auto inside = area.reduced(1);
        EXPECT_LE(compare(scattered.getClippedImage(inside), whole.getClippedImage(inside)).largest, 2)
            << where << ", part " << part.toString();
    }
    int drawnOutside = 0;
    const juce::Image::BitmapData drawn(scattered, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < scattered.getHeight(); ++y)
        for (int x = 0; x < scattered.getWidth(); ++x)
            if (!device.containsPoint({x, y}) && drawn.getPixelColour(x, y).getAlpha() != 0)
                ++drawnOutside;
    EXPECT_EQ(drawnOutside, 0) << where;
}

INSTANTIATE_TEST_SUITE_P(ThemesAndScales, ScatteredRepaint,
                         testing::Values(RepaintCase{0, 1.0f, true}, RepaintCase{2, 0.8f, true},
                                         RepaintCase{1, 1.15f, true}, RepaintCase{0, 0.8f, false}));

// A window as the screen keeps it: its pixels stay until a repaint that the panel asks for paints over them.
class KeptWindow
{
public:
    KeptWindow(bui::Content& c, float s) : content(c), scale(s), repaints(c)
    {
        for (int i = 0; i < 3; ++i)
            content.tick(); // the first ticks render the preview
        paintWindow(content, scale, true);
        pixels = paintWindow(content, scale, true);
    }

    // One timer tick, then `meanwhile` (the audio and the clock go on), then the paint of what the tick asked
    // for, over the kept pixels.
    void tick(const std::function<void()>& meanwhile)
    {
        repaints.clear();
        content.tick();
        ASSERT_FALSE(repaints.whole);
        juce::RectangleList<int> repainted;
        for (const auto& area : repaints.areas)
            repainted.add(area);
        meanwhile();
        const auto picture = paintWindow(content, scale, true, repainted);
        juce::Graphics g(pixels);
        juce::RectangleList<int> device;
        for (const auto& area : repainted)
            device.add((area.toFloat() * scale).getSmallestIntegerContainer());
        g.reduceClipRegion(device);
        g.drawImageAt(picture, 0, 0);
    }

    // The kept pixels must be what a whole paint draws now; a level of smoothing is allowed at the compressor
    // track's clipped edge, as ScatteredRepaint allows. A stale bar or line differs by a hundred.
    void expectAsAWholePaint(const std::string& where)
    {
        expectSamePicture(paintWindow(content, scale, true), pixels, where + " at " + std::to_string(scale),
                          2);
    }

    const juce::Image& image() const { return pixels; }

private:
    bui::Content& content;
    float scale;
    editor_test::RepaintRecorder repaints;
    juce::Image pixels;
};

// The timer repaints the band of the output meter that the bars' tops cross, the readout when its text
// changes and the compressor's bar, and the meters are drawn from the timer's reading, so the window is right
// after every tick even when the audio has moved the levels again before it paints.
TEST(TickRepaints, KeepTheMetersAsAWholePaintDrawsThem)
{
    struct Step
    {
        float peak, limiterDb, compressorDb;
    };
    const Step steps[] = {
        {1.0f, 0.0f, 0.0f},    // a kick starts: full bars
        {0.8f, 1.5f, 3.0f},    // falling, with gain reduction
        {0.5f, 1.5f, 2.0f},    // the same readout
        {0.52f, 0.2f, 2.5f},   // a little rise
        {0.2f, 0.0f, 0.0f},    // a long fall
        {0.0045f, 0.0f, 0.0f}, // bars too short for whole corners
        {0.0043f, 0.0f, 0.0f}, // and a quarter pixel shorter
        {0.0f, 0.0f, 0.0f},    // empty
        {0.6f, 12.0f, 20.0f},  // the next kick, beyond the compressor's scale
        {0.59f, 11.9f, 19.0f}, // a step too small to see
    };
    for (const float scale : {1.0f, 0.8f})
    {
        BomboProcessor processor;
        bui::Content content(processor);
        KeptWindow window(content, scale);
        for (const auto& step : steps)
        {
            processor.outputPeak = step.peak;
            processor.limiterGainReductionDb = step.limiterDb;
            processor.compGainReductionDb = step.compressorDb;
            window.tick(
                [&]
                {
                    processor.outputPeak = 1.0f - step.peak;
                    processor.limiterGainReductionDb = 6.0f;
                    processor.compGainReductionDb = 9.0f;
                });
            window.expectAsAWholePaint("after the level " + std::to_string(step.peak));
        }
    }
}

// The playhead moves about two pixels a millisecond while the tick repaints only the columns it leaves and
// reaches: a line placed at the time of the paint, a few milliseconds after the tick, fell outside them and
// the window showed no playhead at all.
TEST(TickRepaints, ShowThePlayheadWhereTheTickPutIt)
{
    for (const float scale : {1.0f, 0.8f})
    {
        BomboProcessor processor;
        bui::Content content(processor);
        KeptWindow window(content, scale);
        const auto atRest = window.image().createCopy();
        // How many columns of the plot the playing kick has changed, seen in two rows (the curve's white line
        // may cross one of them where the playhead stands).
        const auto changedAcrossThePlot = [&]
        {
            int changed = 0;
            for (int x = juce::roundToInt(360.0f * scale); x < juce::roundToInt(1218.0f * scale); ++x)
            {
                bool differs = false;
                for (const float row : {230.0f, 480.0f})
                {
                    const int y = juce::roundToInt(row * scale);
                    differs = differs || window.image().getPixelAt(x, y) != atRest.getPixelAt(x, y);
                }
                changed += differs ? 1 : 0;
            }
            return changed;
        };
        const auto startedAgo = [&](double ms)
        { content.triggerTimeMs = juce::Time::getMillisecondCounterHiRes() - ms; };
        // Through a kick, a new one started midway, to its last tick and past its end.
        const double length = processor.parameters.getRawParameterValue("len")->load();
        for (const double share : {0.01, 0.09, 0.17, 0.25, 0.33, 0.02, 0.1, 0.7, 0.97, 1.05, 1.13})
        {
            const double elapsed = share * length;
            startedAgo(elapsed);
            window.tick([&] { startedAgo(elapsed + 8.0); }); // the paint comes 8 ms after the tick
            window.expectAsAWholePaint("after " + std::to_string(elapsed) + " ms");
            const int changed = changedAcrossThePlot();
            if (share <= 1.0)
                EXPECT_TRUE(changed >= 1 && changed <= 2)
                    << "one line after " << elapsed << " ms: " << changed;
            else
                EXPECT_EQ(changed, 0) << "no line after the kick's end";
        }
    }
}

// A repaint that leaves regions out keeps their zones, in their order, doing what they did.
TEST(PartialRepaintZones, AreKeptForTheRegionsItLeavesOut)
{
    BomboProcessor processor;
    bui::Content content(processor);
    const auto zonesOf = [&]
    {
        std::vector<juce::String> zones;
        for (const auto& zone : content.hitZones)
            zones.push_back(zone.area.toString());
        for (const auto& zone : content.sliderZones)
            zones.push_back(zone.paramID + " " + zone.area.toString());
        return zones;
    };
    paintWindow(content, 0.8f, true);
    const auto everything = zonesOf();
    ASSERT_GT(everything.size(), 40u);

    paintWindow(content, 0.8f, true, juce::Rectangle<int>(1500, 128, 76, 374)); // the output meter
    EXPECT_EQ(zonesOf(), everything);
    paintWindow(content, 0.8f, true, juce::Rectangle<int>(206, 862, 1168, 106)); // the keyboard
    EXPECT_EQ(zonesOf(), everything);

    const auto click = [&](juce::Point<float> at)
    { content.mouseDown(editor_test::mouseEvent(content, at, {}, at)); };
    click({980, 122}); // SNAP, in the curve area
    EXPECT_FALSE(content.snapEnabled);
    paintWindow(content, 0.8f, true, juce::Rectangle<int>(699, 170, 3, 334)); // a playhead column
    click({1538, 556});                                                       // the LIMIT switch
    EXPECT_EQ(processor.parameters.getRawParameterValue("lim_on")->load(), 0.0f);
}

// A knob's only cached part is its body's shadow; unscaled it is JUCE's own blur, pixel for pixel.
TEST(CachedKnobShadow, IsTheDirectShadowPixelForPixel)
{
    for (int themeIndex : {0, 2}) // the light theme's shadow colour and the dark ones'
    {
        BomboProcessor processor;
        processor.themeIndex = themeIndex;
        bui::Content content(processor);
        for (const auto& knob : content.knobs)
        {
            const auto direct = paintWindow(*knob, 1.0f, false);
            paintWindow(*knob, 1.0f, true);
            const auto d = compare(direct, paintWindow(*knob, 1.0f, true));
            EXPECT_EQ(d.largest, 0) << bui::getTheme(themeIndex).name << " " << knob->label << " at "
                                    << d.largestAt.toString();
        }
    }
}
} // namespace
