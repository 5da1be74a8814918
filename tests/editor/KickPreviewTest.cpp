/*
 * Checks how a kick becomes the waveform columns the editor draws: a render is normalised to a
 * peak of 1, reduced to a minimum and a maximum per pixel column, and kept until something it
 * shows changes. The first tests call the reduction and render functions directly; the later ones
 * change parameters on a panel's processor, call refreshPreview() or tick(), and read the columns
 * from its content. There lastPreviewHash is the link: -1 means no preview is kept, and a refresh
 * that finds its inputs unchanged leaves the hash alone. Tests that look for a new render
 * therefore refresh once first, to have a hash to compare with.
 */
#include "CurveTestSupport.h"
#include "editor/KickPreviewRender.h"
#include "engine/OfflineRender.h"

#include <algorithm>
#include <cmath>
#include <utility>

using curve_test::set;
using namespace bui::preview;

namespace
{
TEST(ColumnReduction, EveryColumnReachesTheZeroLineAndStopsAtTheBuffersEnd)
{
    // 1 kHz, so a column of 2 ms holds two samples.
    const std::vector<float> buffer = {0.5f, 0.25f, -1.0f, -0.5f, 0.75f, -0.25f, 0.1f};
    // In the first case column 1 holds -1.0 and -0.5: its minimum is -1.0, but its maximum is 0
    // and not -0.5, because the range is stretched to include zero. Column 3 has only sample 6
    // left and uses that. With 14 ms the buffer's 7 samples run out in column 3, so columns 4 to 6
    // are flat zeros.
    const struct
    {
        double spanMs;
        int columns;
        std::vector<float> mins, maxs;
    } cases[] = {
        {8.0, 4, {0.0f, -1.0f, -0.25f, 0.0f}, {0.5f, 0.0f, 0.75f, 0.1f}},
        {14.0, 7, {0.0f, -1.0f, -0.25f, 0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.75f, 0.1f, 0.0f, 0.0f, 0.0f}},
        {3.0, 2, {0.0f, -1.0f}, {0.5f, 0.25f}}, // columns of 1.5 samples: 0..1, 1..3
        {8.0, 0, {}, {}},
    };
    for (const auto& c : cases)
    {
        // The leftover 9 shows that old contents are replaced, above all with zero columns, where
        // the output must come back empty.
        std::vector<float> mins = {9.0f}, maxs;
        downsampleMinMax(buffer, c.spanMs, 1000.0, c.columns, mins, maxs);
        EXPECT_EQ(mins, c.mins) << c.spanMs;
        EXPECT_EQ(maxs, c.maxs) << c.spanMs;
    }
    std::vector<float> mins, maxs;
    // An empty buffer still gives the requested number of columns, all zero.
    downsampleMinMax({}, 100.0, 24000.0, 5, mins, maxs);
    EXPECT_EQ(mins, std::vector<float>(5, 0.0f));
    EXPECT_EQ(maxs, std::vector<float>(5, 0.0f));
}

// The peak is the largest magnitude, here 2.0 from the negative sample, so all samples are halved
// and keep their sign. Silence has a peak of 0; dividing by it would give NaN, which compares
// unequal to 0 and would fail the second check.
TEST(ColumnReduction, NormalisingScalesThePeakToOneAndLeavesSilenceAlone)
{
    std::vector<float> loud = {0.5f, -2.0f, 1.0f};
    normalise(loud);
    EXPECT_EQ(loud, (std::vector<float>{0.25f, -1.0f, 0.5f}));
    std::vector<float> silent(4, 0.0f);
    normalise(silent);
    EXPECT_EQ(silent, std::vector<float>(4, 0.0f));
}

TEST(ClickPreview, ShowsTheFirst120MillisecondsOfADryRenderOfTheLayerAlone)
{
    KickParams p;
    p.ca_on = false; // a layer that is off still shows its own sound
    p.cb_on = true;
    p.ca_type = 4;
    p.level = -20.0f;
    const KickParams alone = clickPreviewParams(p, 0);
    EXPECT_TRUE(alone.clickOnly && alone.ca_on && !alone.cb_on);
    EXPECT_FALSE(alone.dist_on || alone.comp_on || alone.lim_on);
    EXPECT_EQ(alone.level, 0.0f);
    EXPECT_EQ(alone.len, 200.0f);

    // 5280 samples are 220 ms at 24 kHz: the length of 200 ms plus a tail of 20 ms.
    std::vector<float> render = renderKickToBuffer(alone, sampleRate, false);
    EXPECT_EQ(render.size(), 5280u);
    normalise(render);
    std::vector<float> expectedMins, expectedMaxs, mins, maxs;
    // 2880 samples are the 120 ms shown. The render is normalised before this cut, so its peak is
    // looked for in all 220 ms.
    downsampleMinMax({render.begin(), render.begin() + 2880}, 120.0, sampleRate, 794, expectedMins,
                     expectedMaxs);
    const std::vector<float> none[2];
    renderClickColumns(p, 0, none, 794, mins, maxs);
    EXPECT_EQ(mins, expectedMins);
    EXPECT_EQ(maxs, expectedMaxs);
}

class KickPreview : public testing::Test, public curve_test::CurvePanel
{
protected:
    // Refreshes and tells whether that rendered anything.
    bool refreshRenders()
    {
        // A render is recognised only by its hash, so the comparison is exact; one that left the
        // hash as it was would count as none.
        const double before = content.lastPreviewHash;
        content.refreshPreview();
        return content.lastPreviewHash != before;
    }
};

TEST_F(KickPreview, TheFirstTickRendersEveryPreviewIntoOneColumnPerPixel)
{
    EXPECT_TRUE(content.previewMin.empty());
    EXPECT_EQ(content.lastPreviewHash, -1.0);
    EXPECT_TRUE(refreshRenders());
    EXPECT_NE(content.lastPreviewHash, -1.0);
    for (const auto* columns :
         {&content.previewMin, &content.previewMax, &content.clickAPreviewMin, &content.clickAPreviewMax,
          &content.clickBPreviewMin, &content.clickBPreviewMax})
        EXPECT_EQ(columns->size(), 794u);
    // Normalised: the loudest column touches 1.
    const float peak = std::max(*std::max_element(content.previewMax.begin(), content.previewMax.end()),
                                -*std::min_element(content.previewMin.begin(), content.previewMin.end()));
    // The loudest sample may be negative, so the peak is taken from both rows.
    EXPECT_FLOAT_EQ(peak, 1.0f);
    EXPECT_FALSE(refreshRenders());
}

TEST_F(KickPreview, OnlyWhatThePreviewShowsRendersItAgain)
{
    // The cb_lvl row expects a render although layer B is off by default, because a layer's own
    // click row is shown even when the layer is silent in the kick.
    const struct
    {
        const char* id;
        float value;
        bool renders;
    } cases[] = {
        {"vel", 0.9f, false},     {"m808", 1.0f, false},    {"glide", 300.0f, false},
        {"keytrk", 0.0f, false},  {"catt", 30.0f, false},   {"crel", 400.0f, false},
        {"lim_on", 0.0f, false},  {"pf0", 3000.0f, true},   {"pc3", 0.3f, true},
        {"len", 600.0f, true},    {"char", 0.5f, true},     {"ca_pitch", 2.0f, true},
        {"cb_lvl", -12.0f, true}, {"cb_on", 1.0f, true},    {"dist_type", 2.0f, true},
        {"level", -3.0f, true},   {"dtone", 4000.0f, true},
    };
    for (const auto& c : cases)
    {
        // Each case gets its own panel, so a change is measured against the defaults and not
        // against the cases before it.
        curve_test::CurvePanel panel;
        panel.content.refreshPreview();
        const double before = panel.content.lastPreviewHash;
        set(panel.processor, c.id, c.value);
        panel.content.refreshPreview();
        EXPECT_EQ(panel.content.lastPreviewHash != before, c.renders) << c.id;
    }
}

// A weighted sum of the values would miss both: the layers share the weights of pitch, length and level,
// and 1.1 x pf0 cancels 3.3 x pt1.
TEST_F(KickPreview, ChangesThatWouldCancelInASumStillRenderAgain)
{
    set(processor, "ca_pitch", 3.0f);
    set(processor, "cb_pitch", 5.0f);
    // The swap that follows keeps the sum of the two pitches at 8, so only a hash that tells the
    // layers apart can notice it.
    ASSERT_TRUE(refreshRenders());
    const auto clickA = content.clickAPreviewMax;
    set(processor, "ca_pitch", 5.0f);
    set(processor, "cb_pitch", 3.0f);
    EXPECT_TRUE(refreshRenders());
    // A new hash alone would not prove that layer A's own row was drawn from the new pitch.
    EXPECT_NE(content.clickAPreviewMax, clickA);

    set(processor, "pf0", 2396.0f);
    set(processor, "pt1", 5.0f);
    // 1.1 x 2396 + 3.3 x 5 and 1.1 x 2399 + 3.3 x 4 both come to 2652.1.
    ASSERT_TRUE(refreshRenders());
    set(processor, "pf0", 2399.0f);
    set(processor, "pt1", 4.0f);
    EXPECT_TRUE(refreshRenders());
}

TEST_F(KickPreview, ForcingRendersAgainWithTheSameInputs)
{
    ASSERT_TRUE(refreshRenders());
    content.lastPreviewHash = -1.0; // a click file loaded again: same length, maybe new sound
    EXPECT_TRUE(refreshRenders());
    // The real hash must replace the -1, or the next refresh would render again for nothing.
    EXPECT_NE(content.lastPreviewHash, -1.0);
}

TEST_F(KickPreview, AUserSampleOfAnotherLengthRendersItsLayerAgain)
{
    ASSERT_TRUE(refreshRenders());
    const auto bankClick = content.clickAPreviewMax;
    // The sample goes straight into the processor and the hash is not reset to -1, so the refresh
    // has to notice the new length by itself. The 120 impulses make it sound unlike the click it
    // replaces.
    processor.userSamples[0].assign(4800, 0.0f);
    for (size_t i = 0; i < 4800; i += 40)
        processor.userSamples[0][i] = 0.8f;
    EXPECT_TRUE(refreshRenders());
    EXPECT_NE(content.clickAPreviewMax, bankClick);
}

TEST_F(KickPreview, SubAndClickTogglesChangeThePreviewNotTheSound)
{
    set(processor, "sub", 0.8f);
    ASSERT_TRUE(refreshRenders());
    const auto withSub = content.previewMax;
    const auto clickRows = content.clickAPreviewMax;
    // Taken before the toggles, to show at the end that they left the processor's parameters
    // alone.
    const KickParams sound = processor.readKickParams();

    content.previewSub = false;
    EXPECT_TRUE(refreshRenders());
    EXPECT_NE(content.previewMax, withSub);

    // Without the clicks the opening transient goes, the click rows stay.
    content.previewSub = true;
    // The sub is shown again first, so that the clicks are the only difference from withSub.
    content.previewClicks = false;
    EXPECT_TRUE(refreshRenders());
    EXPECT_EQ(content.clickAPreviewMax, clickRows);
    std::vector<float> opening(content.previewMax.begin(), content.previewMax.begin() + 10);
    std::vector<float> openingWithClicks(withSub.begin(), withSub.begin() + 10);
    EXPECT_NE(opening, openingWithClicks);

    EXPECT_EQ(processor.readKickParams().sub, sound.sub);
    EXPECT_EQ(processor.readKickParams().ca_on, sound.ca_on);
}

// A preview is kept while only values it does not show change: it must be what a fresh render shows.
TEST_F(KickPreview, KeptPreviewsMatchAFreshRender)
{
    // The second Content shares the processor but has kept nothing, so it renders everything from
    // the current values. The two preview toggles belong to the Content and have to be copied, or
    // the two would show different mixes.
    const auto expectSameAsFresh = [&](const char* step)
    {
        content.refreshPreview();
        bui::Content fresh(processor);
        fresh.previewSub = content.previewSub;
        fresh.previewClicks = content.previewClicks;
        fresh.refreshPreview();
        EXPECT_EQ(content.previewMin, fresh.previewMin) << step;
        EXPECT_EQ(content.previewMax, fresh.previewMax) << step;
        EXPECT_EQ(content.clickAPreviewMin, fresh.clickAPreviewMin) << step;
        EXPECT_EQ(content.clickAPreviewMax, fresh.clickAPreviewMax) << step;
        EXPECT_EQ(content.clickBPreviewMin, fresh.clickBPreviewMin) << step;
        EXPECT_EQ(content.clickBPreviewMax, fresh.clickBPreviewMax) << step;
    };
    content.refreshPreview();
    set(processor, "pf0", 4000.0f);
    set(processor, "dist_type", 1.0f);
    expectSameAsFresh("body and effects");
    set(processor, "cb_len", 20.0f); // layer B is off
    set(processor, "cb_pitch", 7.0f);
    // These values are silent in the kick but visible in layer B's row. The next step turns the
    // layer on, and the kick must then use them too.
    expectSameAsFresh("a layer that is off");
    set(processor, "cb_on", 1.0f);
    expectSameAsFresh("the layer on again");
    content.previewClicks = false;
    // This refresh keeps a preview without clicks before the click values change. Without it the
    // toggle and the values would change together, and the toggle alone could cause the render
    // that hides a stale picture.
    content.refreshPreview();
    set(processor, "ca_start", 9.0f);
    set(processor, "ca_on", 0.0f);
    expectSameAsFresh("hidden clicks");
    content.previewSub = false;
    content.refreshPreview();
    set(processor, "sub", 0.9f);
    expectSameAsFresh("hidden sub");
    content.previewSub = true;
    // The sub went to 0.9 while hidden, so showing it must not bring back a picture made with the
    // old amount.
    expectSameAsFresh("the sub shown again");
}

TEST_F(KickPreview, TheKickPreviewSpansTheKicksLength)
{
    set(processor, "len", 1500.0f);
    content.refreshPreview();
    // The render ends at len + 20 ms, inside the span of len x 1.04: the last columns are silent.
    const int columnAtEnd = (int)std::ceil(1520.0 / 1560.0 * 794.0);
    // 1520 / 1560 x 794 is 773.6, rounded up to 774: column 773 still holds the end of the render,
    // and columns 774 to 793 must be flat.
    for (int c = columnAtEnd; c < 794; ++c)
    {
        EXPECT_EQ(content.previewMin[(size_t)c], 0.0f) << c;
        EXPECT_EQ(content.previewMax[(size_t)c], 0.0f) << c;
    }
    EXPECT_GT(content.previewMax[400] - content.previewMin[400], 0.0f); // still sounding halfway
}

// While the end of the kick is dragged the axis holds the span of the press; the waveform is drawn on that
// axis, so it must end where the kick now ends, and follow the new span as soon as the drag is over.
TEST_F(KickPreview, ALengthDragKeepsTheWaveformOnTheAxisShown)
{
    // Handle 3 on tab 0 and handle 22 on tab 1 both set the kick's length.
    for (const auto& [handle, tab] : {std::pair{3, 0}, std::pair{22, 1}})
    {
        curve_test::CurvePanel panel;
        panel.content.curveTab = tab;
        panel.content.tick();
        // Read before the press, because this is the span the axis must hold during the drag. The
        // target x below is worked out on the same axis, which is why dropping there gives a
        // length of exactly 200 ms.
        const double heldSpan = panel.content.visibleSpanMs();
        const auto start = panel.handleAt(handle);
        const juce::Point<float> to(panel.content.timeToX(200.0), start.y);
        ASSERT_TRUE(panel.press(start)) << handle;
        panel.dragTo(to);
        ASSERT_FLOAT_EQ(curve_test::value(panel.processor, "len"), 200.0f) << handle;
        panel.content.tick();

        const auto& samples = panel.processor.userSamples;
        // Rendered once and reduced over two spans: the sound is the same before and after the
        // release, only the axis differs.
        const auto kick = renderKickPreview(panel.processor.readKickParams(), true, true, samples);
        const auto expectColumnsOver = [&](double spanMs, const char* when)
        {
            std::vector<float> mins, maxs;
            downsampleMinMax(kick, spanMs, sampleRate, 794, mins, maxs);
            EXPECT_EQ(panel.content.previewMin, mins) << handle << " " << when;
            EXPECT_EQ(panel.content.previewMax, maxs) << handle << " " << when;
        };
        expectColumnsOver(heldSpan, "while dragged");
        // The render ends 20 ms after the kick: beyond that the held axis shows silence.
        const auto silentFrom = (size_t)std::ceil(220.0 / heldSpan * 794.0);
        // The index is within the 794 columns only if the held span is longer than the 220 ms
        // render, so this relies on a default length well above 200 ms.
        EXPECT_EQ(panel.content.previewMax[silentFrom], 0.0f) << handle;
        EXPECT_EQ(panel.content.previewMin[silentFrom], 0.0f) << handle;

        panel.release(to);
        const double liveSpan = panel.content.visibleSpanMs();
        // 200 ms x 1.04. The render's 220 ms are longer than this, so its last 12 ms fall off the
        // right edge.
        EXPECT_NEAR(liveSpan, 208.0, 0.001);
        // The test calls no tick() after the release, so the columns must already have moved to
        // the new span.
        expectColumnsOver(liveSpan, "after the release");
    }
}
} // namespace
