/*
 * Renders the panel to an image and compares single pixels with colours worked out from the theme
 * and the curve functions. The parameterised fixture sets theme and tab, refreshes the preview and
 * paints once, and its tests then read that shared image. Sample points come from the panel's own
 * plot rectangle and axis conversions, so they follow the layout. Where a translucent layer is
 * tested, the expected colour is found by blending it over the background. The last two tests
 * build their own panels because they need a held handle or changed parameters.
 */
#include "CurveTestSupport.h"
#include "editor/DriveTransfer.h"
#include "editor/Theme.h"

using curve_test::paintPanel;

namespace
{
// Near white is enough, since antialiasing and blending can darken a channel slightly.
bool isWhite(juce::Colour c)
{
    return c.getRed() > 225 && c.getGreen() > 225 && c.getBlue() > 225;
}

// The pixel nearest to a point that is closest to the wanted colour: thin lines fall between pixel centres.
int distanceToNearest(const juce::Image& image, juce::Point<float> at, juce::Colour wanted, int radius = 1)
{
    // The distance is the sum of the three channel differences, from 0 for an exact match to 765,
    // so 1000 is above anything a pixel can give. The default radius searches a block of 3 by 3
    // pixels.
    int best = 1000;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
        {
            const auto c = image.getPixelAt(juce::roundToInt(at.x) + dx, juce::roundToInt(at.y) + dy);
            best = std::min(best, std::abs(c.getRed() - wanted.getRed()) +
                                      std::abs(c.getGreen() - wanted.getGreen()) +
                                      std::abs(c.getBlue() - wanted.getBlue()));
        }
    return best;
}

class EveryThemeAndTab : public testing::TestWithParam<std::tuple<int, int>>, public curve_test::CurvePanel
{
protected:
    // Theme, tab and preview have to be in place before the paint, because the tests read the
    // finished image and do not repaint unless they change something.
    void SetUp() override
    {
        processor.themeIndex = std::get<0>(GetParam());
        content.curveTab = std::get<1>(GetParam());
        content.refreshPreview();
        image = paintPanel(content);
    }

    const bui::Theme& theme() const { return bui::getTheme(processor.themeIndex); }

    // A point of the white pitch sweep on the flat part of its last segment.
    juce::Point<float> sweepPoint()
    {
        // With the default kick the last segment runs from 90 to 420 ms, so 330 ms is well inside
        // it and away from the handles at both ends.
        const bui::curves::PitchSweep sweep(processor.readKickParams());
        return {content.timeToX(330.0), content.frequencyToY(sweep.at(330.0))};
    }

    juce::Image image;
};

TEST_P(EveryThemeAndTab, OnlyThePitchTabDrawsTheWhiteSweep)
{
    const bool pitch = content.curveTab == 0;
    // Comparing the two booleans checks both directions: the white line must be there on the pitch
    // tab and must be absent at the same point on the other three.
    EXPECT_EQ(distanceToNearest(image, sweepPoint(), juce::Colours::white) < 40, pitch) << theme().name;
}

TEST_P(EveryThemeAndTab, ThePitchAndVolumeTabsDrawTheWaveformBehindTheCurve)
{
    if (content.curveTab > 1)
        return;
    const auto pl = content.plot();
    const bool pitch = content.curveTab == 0;
    // The pitch tab puts the waveform lower and makes it flatter than the volume tab. For a plot
    // from y 170 with height 334, the middle line is at 377 with a reach of 100 px on the pitch
    // tab, and at 337 with 140 px on the volume tab.
    const float midY = pl.y0 + (pitch ? 0.62f : 0.5f) * pl.h, scale = (pitch ? 0.3f : 0.42f) * pl.h;
    const auto waveform = theme().curve.withAlpha((juce::uint8)(pitch ? 140 : 102));
    // The same panel without a preview shows what the waveform is drawn over.
    const auto mins = content.previewMin, maxs = content.previewMax;
    content.previewMin.clear();
    content.previewMax.clear();
    const auto without = paintPanel(content);
    content.previewMin = mins;
    content.previewMax = maxs;
    int checked = 0;
    // Grid lines would spoil the blend, so points within 3 px of one are skipped. The frequency
    // lines count only on the pitch tab, as the volume tab has no frequency axis.
    const auto nearGridLine = [&](juce::Point<float> at)
    {
        for (double ms = 0.0; ms < 450.0; ms += 50.0)
            if (std::abs(at.x - content.timeToX(ms)) < 3.0f)
                return true;
        for (double hz : {50.0, 100.0, 200.0, 500.0, 1000.0})
            if (pitch && std::abs(at.y - content.frequencyToY(hz)) < 3.0f)
                return true;
        return false;
    };
    // The preview holds one entry per pixel column, so the index is also the offset from the
    // plot's left edge. Three good columns are enough.
    for (int c = 90; c < 500 && checked < 3; c += 7)
    {
        const float top = content.previewMax[(size_t)c];
        // A low peak gives a bar too short to sample reliably halfway up.
        if (top < 0.12f)
            continue;
        const juce::Point<float> at(pl.x0 + (float)c, midY - scale * top * 0.5f);
        if (nearGridLine(at))
            continue;
        // The volume curve's translucent area is drawn over the waveform: allow for the order.
        const auto expected = without.getPixelAt((int)at.x, (int)at.y).overlaidWith(waveform);
        const auto actual = image.getPixelAt((int)at.x, (int)at.y);
        const int tolerance = pitch ? 3 : 8;
        EXPECT_NEAR(actual.getRed(), expected.getRed(), tolerance) << theme().name << " column " << c;
        EXPECT_NEAR(actual.getGreen(), expected.getGreen(), tolerance) << theme().name << " column " << c;
        EXPECT_NEAR(actual.getBlue(), expected.getBlue(), tolerance) << theme().name << " column " << c;
        ++checked;
    }
    // Without this the test would pass when each column had been skipped.
    EXPECT_GT(checked, 0);
}

TEST_P(EveryThemeAndTab, OnlyTheDriveTabDrawsItsSquareAndCurve)
{
    const auto pl = content.plot();
    const bool drive = content.curveTab == 3;
    // The square is as wide as the plot is high and is centred across it: 408 + 397 - 167 = 638.
    const float left = pl.x0 + 0.5f * pl.w - 0.5f * pl.h; // 638
    // The left edge of the square, halfway between the middle line and the bottom.
    const auto edge = image.getPixelAt((int)left, (int)(pl.y0 + 0.75f * pl.h));
    const auto grid = theme().display.overlaidWith(theme().displayGrid);
    const bool onGrid = std::abs(edge.getRed() - grid.getRed()) +
                            std::abs(edge.getGreen() - grid.getGreen()) +
                            std::abs(edge.getBlue() - grid.getBlue()) <
                        25;
    // The grid colour is required only on the drive tab. Elsewhere this pixel belongs to other
    // drawings and proves nothing.
    if (drive)
        EXPECT_TRUE(onGrid) << theme().name;
    // The transfer curve a quarter of the way across, in the curve colour.
    const double input = -0.5;
    const KickParams p = processor.readKickParams();
    const double output = bui::curves::driveTransfer(p.dist_type, p.drive, p.dmix, input);
    // Input and output both run from -1 to 1 over the square's side. Input -0.5 lies a quarter
    // across, at 638 + 83.5 = 721.5, and a positive output moves the point up from the middle
    // line.
    const juce::Point<float> onCurve(left + (float)(input + 1.0) * 0.5f * pl.h,
                                     pl.y0 + 0.5f * pl.h - (float)output * 0.5f * pl.h);
    EXPECT_EQ(distanceToNearest(image, onCurve, theme().curve) < 40, drive) << theme().name;
}

TEST_P(EveryThemeAndTab, TheClickTabDrawsBothRowsWaveforms)
{
    if (content.curveTab != 2)
        return;
    const auto pl = content.plot();
    const float rowHeight = 0.5f * pl.h;
    for (int row = 0; row < 2; ++row)
    {
        const auto& maxs = row == 0 ? content.clickAPreviewMax : content.clickBPreviewMax;
        const auto colour = row == 0 ? theme().curve : theme().accent2;
        const bool on =
            processor.readKickParams().ca_on == (row == 0) || (row == 1 && processor.readKickParams().cb_on);
        const auto expected = theme().display.overlaidWith(colour.withAlpha(on ? 0.85f : 0.25f));
        // The loudest of the first columns, halfway up its bar.
        int loudest = 3;
        for (int c = 3; c < 40; ++c)
            if (maxs[(size_t)c] > maxs[(size_t)loudest])
                loudest = c;
        // A peak above 0.3 puts the sample more than 10 px from the row's centre line and still
        // inside the bar, since it sits at half the bar's height.
        ASSERT_GT(maxs[(size_t)loudest], 0.3f);
        const float centreY = pl.y0 + ((float)row + 0.5f) * rowHeight;
        const auto actual = image.getPixelAt(
            (int)(pl.x0 + (float)loudest), (int)(centreY - 0.42f * rowHeight * maxs[(size_t)loudest] * 0.5f));
        EXPECT_NEAR(actual.getRed(), expected.getRed(), 12) << theme().name << " row " << row;
        EXPECT_NEAR(actual.getGreen(), expected.getGreen(), 12) << theme().name << " row " << row;
    }
}

// Three themes times four tabs give twelve runs of each test. Those that concern particular tabs
// return early on the others.
INSTANTIATE_TEST_SUITE_P(Panel, EveryThemeAndTab,
                         testing::Combine(testing::Values(0, 1, 2), testing::Values(0, 1, 2, 3)));

TEST(CurveEditorPaint, TheDraggedHandleIsDrawnActive)
{
    curve_test::CurvePanel panel;
    panel.content.curveTab = 0;
    const auto diamond = panel.handleAt(10);
    // The sample lies 4 px below the centre, and the same pixel is read before and during the
    // press, so the held state is the only difference between the images.
    const auto idle = paintPanel(panel.content).getPixelAt((int)diamond.x, (int)diamond.y + 4);
    ASSERT_TRUE(panel.press(diamond));
    const auto active = paintPanel(panel.content).getPixelAt((int)diamond.x, (int)diamond.y + 4);
    panel.release(diamond);
    EXPECT_FALSE(isWhite(idle));
    EXPECT_TRUE(isWhite(active));
}

TEST(CurveEditorPaint, TheClickBandFollowsLayerAAndTheToggle)
{
    for (bool toggle : {true, false})
        for (bool layerOn : {true, false})
        {
            // A fresh panel for each of the four combinations keeps one setting from leaking into
            // the next.
            curve_test::CurvePanel panel;
            curve_test::set(panel.processor, "ca_on", layerOn ? 1.0f : 0.0f);
            curve_test::set(panel.processor, "cb_on", 1.0f); // never a band
            curve_test::set(panel.processor, "cb_start", 30.0f);
            panel.content.previewClicks = toggle;
            const auto pl = panel.content.plot();
            const auto image = paintPanel(panel.content);
            // Inside the band (0 .. 45 ms) at the top of the plot, away from every line and label.
            const auto inBand = image.getPixelAt((int)panel.content.timeToX(30.0), (int)pl.y0 + 30);
            const auto outside = image.getPixelAt((int)panel.content.timeToX(70.0), (int)pl.y0 + 30);
            // Both samples share a row, so they differ only when the band is drawn, which takes
            // the toggle and layer A together.
            EXPECT_EQ(inBand != outside, toggle && layerOn) << toggle << layerOn;
        }
}
} // namespace
