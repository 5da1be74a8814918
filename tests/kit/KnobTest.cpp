#include "KitTestSupport.h"
#include "kit/KitKnob.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour unlitTick(0xFF2B3546);

struct KnobRecord
{
    juce::Image image;
    std::vector<kit_test::RecordingRenderer::Fill> fills;
    int unlitTicks = 0, gradientFills = 0;
};

KnobRecord drawKnob(float size, float position, bool bipolar, bool enabled = true)
{
    KnobRecord r;
    r.image = kit_test::blankImage(200, 200);
    kit_test::RecordingRenderer recorder(r.image);
    {
        juce::Graphics g(recorder);
        kez::drawKnob(g, juce::Rectangle<float>(size, size + 20.0f).withCentre({100, 100}), position, bipolar,
                      false, enabled);
    }
    r.fills = recorder.fills;
    r.unlitTicks = recorder.countSolidFills(unlitTick);
    r.gradientFills = recorder.countGradientFills();
    return r;
}

struct TickCase
{
    float size, position;
    bool bipolar;
    int ticks, unlit;
    bool valueArc;
};

class KnobTicks : public testing::TestWithParam<TickCase>
{
};
} // namespace

TEST_P(KnobTicks, LightsTheTicksUpToTheValue)
{
    const auto& c = GetParam();
    const auto knob = drawKnob(c.size, c.position, c.bipolar);
    const int lit = c.ticks - c.unlit;

    EXPECT_EQ(knob.unlitTicks, c.unlit);

    // Every lit tick is a glow and a line; then the track, the value arc (glow and line), shadow, body, rim,
    // cap, cap outline, specular, pointer and three parts of the end dot.
    const int arcStrokes = c.valueArc ? 2 : 0;
    EXPECT_EQ((int)knob.fills.size(), c.unlit + 2 * lit + 1 + arcStrokes + 10);
    // Shadow, body and cap are gradients; so is the value arc.
    EXPECT_EQ(knob.gradientFills, 3 + arcStrokes);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, KnobTicks,
    testing::Values(TickCase{150.0f, 0.0f, false, 27, 26, false},
                    TickCase{150.5f, 0.0f, false, 41, 40, false}, TickCase{150.0f, 1.0f, false, 27, 0, true},
                    TickCase{150.5f, 0.5f, false, 41, 20, true}, TickCase{150.0f, 0.5f, true, 27, 26, false},
                    TickCase{150.0f, 0.25f, true, 27, 20, true}, TickCase{150.0f, 0.75f, true, 27, 20, true},
                    TickCase{10.0f, 0.3f, false, 27, 19, true}));

TEST(KitKnob, DrawsNothingBelowTenPixels)
{
    EXPECT_TRUE(drawKnob(9.9f, 0.5f, false).fills.empty());
    EXPECT_EQ(kit_test::countInkPixels(drawKnob(9.9f, 0.5f, false).image), 0);
    EXPECT_FALSE(drawKnob(10.0f, 0.5f, false).fills.empty());
}

TEST(KitKnob, TicksThickenOnLargeKnobs)
{
    const auto small = drawKnob(150.0f, 0.0f, false), large = drawKnob(150.5f, 0.0f, false);
    // The last tick of the ring (unlit, at 4:30) is the last unlit fill drawn.
    const auto lastUnlit = [](const KnobRecord& k)
    {
        juce::Rectangle<float> b;
        for (const auto& f : k.fills)
            if (f.fill.isColour() && f.fill.colour == unlitTick)
                b = f.bounds;
        return b;
    };
    // A tick at 135 degrees: its bounding box is about thickness / sqrt(2) wider than its length's share.
    EXPECT_GT(lastUnlit(large).getWidth() - lastUnlit(small).getWidth(), 0.4f);
}

TEST(KitKnob, DisabledKnobKeepsItsShapeAndFades)
{
    const auto enabled = drawKnob(120.0f, 0.6f, false, true);
    const auto disabled = drawKnob(120.0f, 0.6f, false, false);

    ASSERT_EQ(enabled.fills.size(), disabled.fills.size());
    for (size_t i = 0; i < enabled.fills.size(); ++i)
        EXPECT_EQ(enabled.fills[i].bounds, disabled.fills[i].bounds) << i;

    EXPECT_EQ(disabled.unlitTicks, 0);
    int fadedTicks = 0;
    for (const auto& f : disabled.fills)
        fadedTicks += (f.fill.isColour() && f.fill.colour == unlitTick.withAlpha(0.45f)) ? 1 : 0;
    EXPECT_EQ(fadedTicks, enabled.unlitTicks);
}
