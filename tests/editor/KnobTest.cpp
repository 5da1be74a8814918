/*
 * Checks the panel's knobs in two ways: where the layout puts them and which parameter each one
 * drives, and how a knob turns mouse events into parameter changes. Events go straight to the
 * knob's handlers, in the order press, drag, release. A drag or a reset calls onEditStart, which
 * the panel uses to push an undo snapshot; the wheel changes the value without it. Values are
 * normalised from 0 to 1.
 */
#include "editor/Knob.h"
#include "EditorTestSupport.h"
#include "editor/Content.h"
#include "processor/BomboProcessor.h"

#include <gtest/gtest.h>

using editor_test::GestureCounter;
using editor_test::mouseEvent;

namespace
{
// One row per knob, in the order in which the panel creates them. A size of 56 gives 106 x 104 (56
// + 50, 56 + 48), and a size of 32 gives 66 x 80 (32 + 34, 32 + 48).
struct ExpectedKnob
{
    const char* parameterID;
    int x, y, width, height;
};

// Centre x and top y of the panel layout, turned into bounds: width size + 34 below 44 px, else size + 50;
// height size + 48.
const ExpectedKnob expectedKnobs[] = {
    {"punch", 39, 240, 106, 104},    {"body", 121, 240, 106, 104},  {"len", 203, 240, 106, 104},
    {"sub", 39, 352, 106, 104},      {"char", 121, 352, 106, 104},  {"tone", 203, 352, 106, 104},
    {"ca_pitch", 1273, 210, 66, 80}, {"ca_len", 1338, 210, 66, 80}, {"ca_filt", 1403, 210, 66, 80},
    {"cb_pitch", 1273, 436, 66, 80}, {"cb_len", 1338, 436, 66, 80}, {"cb_filt", 1403, 436, 66, 80},
    {"eq_lo", 29, 668, 110, 108},    {"eq_lm", 129, 668, 110, 108}, {"eq_hm", 229, 668, 110, 108},
    {"eq_hi", 329, 668, 110, 108},   {"drive", 469, 672, 106, 104}, {"dtone", 569, 672, 106, 104},
    {"dmix", 669, 672, 106, 104},    {"dout", 769, 672, 106, 104},  {"cthr", 1002, 640, 76, 90},
    {"crat", 1122, 640, 76, 90},     {"catt", 1002, 730, 76, 90},   {"crel", 1122, 730, 76, 90},
    {"vel", 1403, 860, 74, 88},      {"glide", 1493, 860, 74, 88},
};

TEST(PanelKnobs, TheTwentySixKnobsSitWhereTheLayoutPutsThem)
{
    BomboProcessor processor;
    bui::Content content(processor);
    // Must stop the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(content.knobs.size(), std::size(expectedKnobs));
    for (size_t i = 0; i < content.knobs.size(); ++i)
    {
        const auto& knob = *content.knobs[i];
        const auto& expected = expectedKnobs[i];
        ASSERT_NE(knob.param, nullptr);
        // Comparing addresses proves that the knob drives the processor's own parameter, not just
        // one with the same name.
        EXPECT_EQ(knob.param, processor.parameters.getParameter(expected.parameterID))
            << expected.parameterID;
        EXPECT_EQ(knob.getBounds(),
                  juce::Rectangle<int>(expected.x, expected.y, expected.width, expected.height))
            << expected.parameterID;
        // As direct children of the panel, the knobs have bounds in panel coordinates.
        EXPECT_EQ(knob.getParentComponent(), &content);
        EXPECT_TRUE(knob.isVisible());
    }
    // The literal is split because a hex escape takes all hex digits that follow: the C of the
    // next part would otherwise join \x81.
    EXPECT_EQ(content.knobs[4]->label, juce::String::fromUTF8("CAR\xc3\x81"
                                                              "CTER"));
}

class KnobEdits : public testing::Test
{
protected:
    KnobEdits()
        : parameter(*processor.parameters.getParameter("punch")), knob("GOLPE", parameter, 56, 0, false)
    {
        knob.onEditStart = [this] { ++editStarts; };
    }

    // Plays a whole drag in steps of 10 px, with the distance measured from the unchanged press
    // point. The press carries no modifier; only the moves and the release do. pixelsUp should be
    // a multiple of 10, or the last drag step stops short of it.
    void drag(float fromValue, float pixelsUp, juce::ModifierKeys modifiers = {})
    {
        parameter.setValueNotifyingHost(fromValue);
        const juce::Point<float> start(50.0f, 60.0f);
        knob.mouseDown(mouseEvent(knob, start, {}, start));
        for (float step = 10.0f; step <= pixelsUp; step += 10.0f)
            knob.mouseDrag(mouseEvent(knob, start.translated(0.0f, -step), modifiers, start));
        knob.mouseUp(mouseEvent(knob, start.translated(0.0f, -pixelsUp), modifiers, start));
    }

    // The order of these members matters: the parameter belongs to the processor and the knob is
    // built on the parameter, so they are created in this order and destroyed in reverse.
    BomboProcessor processor;
    juce::RangedAudioParameter& parameter;
    bui::Knob knob;
    int editStarts = 0;
};

TEST_F(KnobEdits, DraggingUpMovesHalfTheRangePerHundredPixels)
{
    drag(0.3f, 100.0f);
    // 100 px at 0.005 each add 0.5 to the starting 0.3.
    EXPECT_NEAR(parameter.getValue(), 0.8f, 1e-4f);
}

TEST_F(KnobEdits, DraggingPastTheEndStopsAtTheEnd)
{
    // Unclamped, 300 px would lead to 0.3 + 1.5 = 1.8.
    drag(0.3f, 300.0f);
    EXPECT_FLOAT_EQ(parameter.getValue(), 1.0f);
}

TEST_F(KnobEdits, ShiftDragsFivefoldFiner)
{
    drag(0.3f, 100.0f, juce::ModifierKeys::shiftModifier);
    // With shift a pixel is worth 0.001, so the same 100 px add only 0.1.
    EXPECT_NEAR(parameter.getValue(), 0.4f, 1e-4f);
}

TEST_F(KnobEdits, EachDragIsOneGestureAfterOneEditStart)
{
    GestureCounter gestures(parameter);
    drag(0.3f, 100.0f);
    EXPECT_EQ(editStarts, 1);
    EXPECT_EQ(gestures.begun, 1);
    EXPECT_EQ(gestures.ended, 1);
    // The helper's own starting value already counts as one change, so more than one is needed to
    // show that the drag moved the parameter.
    EXPECT_GT(gestures.valueChanges, 1);
}

TEST_F(KnobEdits, CtrlOrAltClickResetsToDefaultAndIgnoresTheDrag)
{
    for (auto modifier : {juce::ModifierKeys::ctrlModifier, juce::ModifierKeys::altModifier})
    {
        parameter.setValueNotifyingHost(0.9f);
        // Created after the value is set, so it sees only what the click does.
        GestureCounter gestures(parameter);
        const int startsBefore = editStarts;
        const juce::Point<float> start(50.0f, 60.0f);
        knob.mouseDown(mouseEvent(knob, start, juce::ModifierKeys(modifier), start));
        EXPECT_FLOAT_EQ(parameter.getValue(), parameter.getDefaultValue());
        EXPECT_EQ(gestures.begun, 1);
        // The gesture is opened and closed within the press, before any drag or release arrives.
        EXPECT_EQ(gestures.ended, 1);

        // The modifier is no longer held here, so the knob has to remember from the press that
        // this drag is to be ignored. The release must not close a second gesture either.
        knob.mouseDrag(mouseEvent(knob, start.translated(0.0f, -80.0f), {}, start));
        knob.mouseUp(mouseEvent(knob, start.translated(0.0f, -80.0f), {}, start));
        EXPECT_FLOAT_EQ(parameter.getValue(), parameter.getDefaultValue());
        EXPECT_EQ(gestures.ended, 1);
        EXPECT_EQ(editStarts, startsBefore + 1);
    }
}

TEST_F(KnobEdits, TheWheelStepsWithoutAnEditStart)
{
    parameter.setValueNotifyingHost(0.5f);
    GestureCounter gestures(parameter);
    // The braces zero the remaining fields, which would otherwise be indeterminate.
    juce::MouseWheelDetails wheel{};
    wheel.deltaY = 0.5f;
    knob.mouseWheelMove(mouseEvent(knob, {50.0f, 60.0f}), wheel);
    // A wheel delta is multiplied by 0.04: 0.5 x 0.04 = 0.02.
    EXPECT_NEAR(parameter.getValue(), 0.52f, 1e-4f);
    EXPECT_EQ(editStarts, 0);
    EXPECT_EQ(gestures.begun, 1);
    EXPECT_EQ(gestures.ended, 1);

    // Unclamped, this would subtract 4 from a range that is only 1 wide.
    wheel.deltaY = -100.0f;
    knob.mouseWheelMove(mouseEvent(knob, {50.0f, 60.0f}), wheel);
    EXPECT_FLOAT_EQ(parameter.getValue(), 0.0f);
}

TEST_F(KnobEdits, ADoubleClickOffersTheValueRectangle)
{
    juce::Rectangle<int> offered;
    juce::RangedAudioParameter* offeredParameter = nullptr;
    knob.onDoubleClick = [&](juce::Component*, juce::RangedAudioParameter& p, juce::Rectangle<int> area)
    {
        offeredParameter = &p;
        offered = area;
    };
    knob.mouseDoubleClick(mouseEvent(knob, {50.0f, 90.0f}));
    EXPECT_EQ(offeredParameter, &parameter);
    // The value strip spans the knob's full width of 106 px and starts at y 80; the click at y 90
    // falls inside it.
    EXPECT_EQ(offered, juce::Rectangle<int>(0, 80, 106, 20));
}

TEST(PanelKnobEdits, AKnobGrabbedInThePanelPushesOneUndoSnapshot)
{
    BomboProcessor processor;
    bui::Content content(processor);
    auto& knob = *content.knobs[2]; // LARGO
    // Measured as a difference, so snapshots already on the stack do not matter.
    const size_t before = processor.undoStack.size();
    const juce::Point<float> start(50.0f, 60.0f);
    knob.mouseDown(mouseEvent(knob, start, {}, start));
    knob.mouseDrag(mouseEvent(knob, start.translated(0.0f, -40.0f), {}, start));
    knob.mouseUp(mouseEvent(knob, start.translated(0.0f, -40.0f), {}, start));
    EXPECT_EQ(processor.undoStack.size(), before + 1);

    juce::MouseWheelDetails wheel{};
    wheel.deltaY = 1.0f;
    knob.mouseWheelMove(mouseEvent(knob, start), wheel);
    // The wheel brings no edit start, so the panel pushes nothing more.
    EXPECT_EQ(processor.undoStack.size(), before + 1);
}
} // namespace
