/*
 * Drives the text field that opens over a control for typing a parameter value, and checks what
 * reaches the processor. A test opens the field through showValueEditor or a mouse event, sets its
 * text, then ends it with Return, Escape, a focus loss, a press elsewhere or another field.
 * Results are read from the raw parameter value, the size of the undo stack and
 * content.valueEditorParam. Closing has two stages: valueEditorParam becomes null at once, while
 * the field itself lives until the message queue runs, so tests call pumpMessages before they
 * expect valueEditor to be null.
 */
#include "EditorTestSupport.h"
#include "editor/Content.h"
#include "editor/Knob.h"
#include "processor/BomboProcessor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using editor_test::GestureCounter;
using editor_test::pumpMessages;

namespace
{
class ValueEntry : public testing::Test
{
protected:
    juce::RangedAudioParameter& parameter(const char* id) { return *processor.parameters.getParameter(id); }
    float value(const char* id) { return processor.parameters.getRawParameterValue(id)->load(); }
    void open(const char* id) { content.showValueEditor(parameter(id), {600, 300, 80, 20}); }
    void typeAndPressReturn(const juce::String& text)
    {
        // False suppresses the text change notification. Calling onReturnKey directly needs
        // neither keyboard focus nor a window.
        content.valueEditor->setText(text, false);
        content.valueEditor->onReturnKey();
    }

    bui::Knob& knob(const char* id)
    {
        for (auto& k : content.knobs)
            if (k->param->getParameterID() == id)
                return *k;
        // GoogleTest reports an exception that leaves the test body as a failure, so an unknown id
        // ends the test instead of giving a bad reference.
        throw std::runtime_error(std::string("no knob for ") + id);
    }
    // Presses on a knob's value text, as the mouse delivers them.
    void pressKnob(bui::Knob& k)
    {
        const auto e = editor_test::mouseEvent(k, {k.getWidth() / 2.0f, k.size + 30.0f});
        k.mouseDown(e);
        k.mouseUp(e);
    }
    void doubleClickKnob(bui::Knob& k)
    {
        // JUCE reports a double click after the second release, so the knob sees two complete
        // presses first. A field already open elsewhere meets those presses before the new one
        // opens.
        pressKnob(k);
        pressKnob(k);
        k.mouseDoubleClick(editor_test::mouseEvent(k, {k.getWidth() / 2.0f, k.size + 30.0f}));
    }

    // The order of these two members matters: content is built from the processor, and members are
    // destroyed in reverse, so the processor outlives it.
    BomboProcessor processor;
    bui::Content content{processor};
};

TEST_F(ValueEntry, TheFieldOpensPrefilledAndCentredOverTheControl)
{
    processor.setParameterValue("len", 420.0f);
    content.showValueEditor(parameter("len"), {100, 200, 40, 20});
    ASSERT_NE(content.valueEditor, nullptr);
    EXPECT_EQ(content.valueEditorParam, &parameter("len"));
    EXPECT_EQ(content.valueEditor->getText(), "420 ms");
    // The control's centre is (120, 210). A field 120 wide and 28 high around it starts at 120 -
    // 60 = 60 and 210 - 14 = 196.
    EXPECT_EQ(content.valueEditor->getBounds(), juce::Rectangle<int>(60, 196, 120, 28));
    EXPECT_EQ(content.valueEditor->getParentComponent(), &content);
    EXPECT_TRUE(content.valueEditor->isVisible());
    EXPECT_EQ(content.valueEditor->getHighlightedRegion().getLength(), 0);

    content.showValueEditor(parameter("len"), {300, 200, 200, 40}); // wider than 120: its own width
    // The height stays 28 although the control is 40 high, so the top is 200 + (40 - 28) / 2 =
    // 206.
    EXPECT_EQ(content.valueEditor->getBounds(), juce::Rectangle<int>(300, 206, 200, 28));
}

TEST_F(ValueEntry, ReturnCommitsTheTypedTextAsOneUndoableGesture)
{
    // The texts cover note names, a decimal comma, units, signs and range limits. C-1 is about
    // 8.18 Hz and ends at 25, "2,5" ms ends at 50 and "+99" at 12, so values outside the range are
    // clamped, not refused. A bare 50 for sub means percent and gives 0.5, while "5%" for punch
    // stays 5.
    const struct
    {
        const char* id;
        const char* text;
        float expected;
    } cases[] = {
        {"nota", "D#2", 77.78f}, {"nota", "C-1", 25.0f}, {"pf0", "1,2 kHz", 1200.0f}, {"len", "2,5", 50.0f},
        {"sub", "50", 0.5f},     {"body", "-30", -0.3f}, {"punch", "5%", 5.0f},       {"tone", "+99", 12.0f},
    };
    for (const auto& c : cases)
    {
        // A new counter for each case keeps the expected totals at one begin and one end.
        GestureCounter gestures(parameter(c.id));
        const auto undoBefore = processor.undoStack.size();
        open(c.id);
        typeAndPressReturn(c.text);
        EXPECT_NEAR(value(c.id), c.expected, 0.01f) << c.id << " " << c.text;
        EXPECT_EQ(processor.undoStack.size(), undoBefore + 1);
        EXPECT_EQ(gestures.begun, 1);
        EXPECT_EQ(gestures.ended, 1);
        // The parameter is released at once, but the field must survive this call: onReturnKey
        // belongs to it, and deleting it there would destroy the function while it runs.
        EXPECT_EQ(content.valueEditorParam, nullptr);
        pumpMessages();
        EXPECT_EQ(content.valueEditor, nullptr);
    }
}

TEST_F(ValueEntry, TextWithoutANumberSetsNothingAndTheFieldStillCloses)
{
    processor.setParameterValue("len", 420.0f);
    for (const char* text : {"-", "abc", ""})
    {
        const auto undoBefore = processor.undoStack.size();
        // From the second text on, this opens a field while the close of the previous one is still
        // queued, as the loop never pumps messages.
        open("len");
        typeAndPressReturn(text);
        EXPECT_NEAR(value("len"), 420.0f, 0.05f);
        EXPECT_EQ(processor.undoStack.size(), undoBefore);
        EXPECT_EQ(content.valueEditorParam, nullptr);
    }
}

// The pre-filled texts do not all read back as their values; an untouched field commits nothing.
TEST_F(ValueEntry, TheUntouchedPrefilledTextChangesNothing)
{
    // nota at 55 shows why the check for untouched text is needed: its text holds the octave digit
    // 1 and then 55, which would be read as 155 and move the parameter on a plain Return.
    const struct
    {
        const char* id;
        float value;
    } cases[] = {{"nota", 55.0f}, {"crat", 4.0f}, {"pf0", 2393.0f}, {"sub", 0.4f}, {"len", 420.0f}};
    for (const auto& c : cases)
    {
        processor.setParameterValue(c.id, c.value);
        // Reading the value back, rather than using c.value, allows the exact comparison below
        // even if storing it rounds.
        const float before = value(c.id);
        const auto undoBefore = processor.undoStack.size();
        open(c.id);
        content.valueEditor->onReturnKey();
        EXPECT_EQ(value(c.id), before) << c.id;
        EXPECT_EQ(processor.undoStack.size(), undoBefore) << c.id;

        // A press elsewhere on the panel commits the same way.
        open(c.id);
        // The commit has to come before the close, because it dereferences valueEditorParam, which
        // is null once the field is closed.
        content.commitValueText(*content.valueEditorParam, content.valueEditor->getText());
        content.closeValueEditor();
        EXPECT_EQ(value(c.id), before) << c.id;
        EXPECT_EQ(processor.undoStack.size(), undoBefore) << c.id;
    }

    // Without an open field the same text is read as typed (A1 · 55 Hz is the number 155).
    content.commitValueText(parameter("nota"), parameter("nota").getCurrentValueAsText());
    EXPECT_NEAR(value("nota"), 155.0f, 0.01f);
}

TEST_F(ValueEntry, AFocusLossCommitsOnlyAfter400Milliseconds)
{
    processor.setParameterValue("len", 420.0f);
    open("len");
    content.valueEditor->setText("800", false);

    // Backdating openedMs ages the field without sleeping. At 300 ms the focus loss is ignored and
    // at 500 ms it commits; the 100 ms on either side of the limit leave room for a slow test run.
    content.valueEditor->openedMs = juce::Time::getMillisecondCounter() - 300;
    content.valueEditor->onFocusLost();
    EXPECT_NE(content.valueEditorParam, nullptr); // still open
    EXPECT_NEAR(value("len"), 420.0f, 0.05f);

    content.valueEditor->openedMs = juce::Time::getMillisecondCounter() - 500;
    content.valueEditor->onFocusLost();
    EXPECT_EQ(content.valueEditorParam, nullptr);
    EXPECT_NEAR(value("len"), 800.0f, 0.05f);

    // The focus loss that deleting the field causes commits nothing more.
    const auto undoBefore = processor.undoStack.size();
    // The field still exists here, since no messages have been pumped, but valueEditorParam is
    // null, so neither callback has a parameter to set.
    content.valueEditor->onFocusLost();
    content.valueEditor->onReturnKey();
    EXPECT_EQ(processor.undoStack.size(), undoBefore);
    pumpMessages();
    EXPECT_EQ(content.valueEditor, nullptr);
}

TEST_F(ValueEntry, EscapeClosesWithoutChangingTheParameter)
{
    processor.setParameterValue("len", 420.0f);
    const auto undoBefore = processor.undoStack.size();
    open("len");
    content.valueEditor->setText("999", false);
    content.valueEditor->onEscapeKey();
    EXPECT_EQ(content.valueEditorParam, nullptr);
    EXPECT_NEAR(value("len"), 420.0f, 0.05f);
    EXPECT_EQ(processor.undoStack.size(), undoBefore);
    pumpMessages();
    EXPECT_EQ(content.valueEditor, nullptr);
}

TEST_F(ValueEntry, TheQueuedCloseRemovesOnlyTheFieldItClosed)
{
    open("len");
    content.valueEditor->onEscapeKey(); // close queued
    open("punch");                      // a new field before the queued close runs
    auto* newField = content.valueEditor.get();
    pumpMessages();
    // The queued close has to know which field it was meant for. If it removed whatever
    // valueEditor holds when it runs, the punch field would vanish under the user.
    EXPECT_EQ(content.valueEditor.get(), newField);
    EXPECT_EQ(content.valueEditorParam, &parameter("punch"));
    EXPECT_EQ(newField->getParentComponent(), &content);

    // The new field still works as usual.
    typeAndPressReturn("7");
    EXPECT_NEAR(value("punch"), 7.0f, 1e-4f);
    pumpMessages();
    EXPECT_EQ(content.valueEditor, nullptr);
}

TEST_F(ValueEntry, AKnobsDoubleClickOpensTheFieldForItsParameter)
{
    for (auto& knob : content.knobs)
    {
        if (knob->param->getParameterID() != "len")
            continue;
        knob->mouseDoubleClick(editor_test::mouseEvent(*knob, {10, 10}));
        ASSERT_NE(content.valueEditor, nullptr);
        EXPECT_EQ(content.valueEditorParam, knob->param);
        // The knob's bounds are converted to content's coordinates, the ones the field's bounds
        // use. Testing for overlap leaves the exact layout free.
        EXPECT_TRUE(content.getLocalArea(knob.get(), knob->getLocalBounds())
                        .intersects(content.valueEditor->getBounds()));
        return;
    }
    // The loop returns once the len knob has been checked; without this line a missing knob would
    // let the test pass.
    FAIL() << "no len knob";
}

TEST_F(ValueEntry, ADoubleClickOnASliderOpensTheFieldAndAPressElsewhereCommitsIt)
{
    // Painting into an image needs no window. The inner block ends the Graphics object before the
    // mouse events start.
    juce::Image image(juce::Image::ARGB, 1600, 1000, true);
    {
        juce::Graphics g(image);
        content.paint(g);
    }
    const juce::Point<float> startSlider{1360.0f, 326.0f};
    content.mouseDoubleClick(editor_test::mouseEvent(content, startSlider));
    ASSERT_NE(content.valueEditor, nullptr);
    ASSERT_EQ(content.valueEditorParam, &parameter("ca_start"));
    // These bounds have their centre at (1373, 332), not at the click point (1360, 326): the field
    // is placed by the control's area, not by the mouse.
    EXPECT_EQ(content.valueEditor->getBounds(), juce::Rectangle<int>(1313, 318, 120, 28));

    // Untouched, a press elsewhere commits nothing.
    const auto undoBefore = processor.undoStack.size();
    const float before = value("ca_start");
    const juce::Point<float> emptySpot{8.0f, 594.0f};
    content.mouseDown(editor_test::mouseEvent(content, emptySpot));
    content.mouseUp(editor_test::mouseEvent(content, emptySpot));
    EXPECT_EQ(value("ca_start"), before);
    EXPECT_EQ(processor.undoStack.size(), undoBefore);
    EXPECT_EQ(content.valueEditorParam, nullptr);

    // The first field's close is still queued here, so this also opens a field over one that is
    // waiting to be removed.
    content.mouseDoubleClick(editor_test::mouseEvent(content, startSlider));
    content.valueEditor->setText("20 ms", false);
    content.mouseDown(editor_test::mouseEvent(content, emptySpot));
    content.mouseUp(editor_test::mouseEvent(content, emptySpot));
    EXPECT_NEAR(value("ca_start"), 20.0f, 0.01f);
    EXPECT_EQ(processor.undoStack.size(), undoBefore + 1);
    pumpMessages();
    EXPECT_EQ(content.valueEditor, nullptr);
}

// Text typed into an open field is kept when the user goes on to another knob a second later: a press on a
// knob commits it as a press on the panel does, and a field opened over it commits it first.
TEST_F(ValueEntry, TypedTextIsCommittedWhenTheUserGoesOnToAnotherKnob)
{
    enum class Next
    {
        doubleClickAnotherKnob,
        pressAnotherKnob,
        openAnotherField
    };
    for (const auto next : {Next::doubleClickAnotherKnob, Next::pressAnotherKnob, Next::openAnotherField})
    {
        // The previous round left sub at 0.2, so it is reset; otherwise a lost commit would go
        // unnoticed.
        processor.setParameterValue("sub", 0.4f);
        doubleClickKnob(knob("sub"));
        ASSERT_EQ(content.valueEditorParam, &parameter("sub"));
        content.valueEditor->setText("20", false);
        // Ages the field by a second, well past the 400 ms during which a focus loss is ignored.
        content.valueEditor->openedMs -= 1000;

        const auto undoBefore = processor.undoStack.size();
        if (next == Next::doubleClickAnotherKnob)
            doubleClickKnob(knob("punch"));
        else if (next == Next::pressAnotherKnob)
            pressKnob(knob("punch"));
        else
            content.showValueEditor(parameter("punch"), {80, 300, 40, 20});

        EXPECT_NEAR(value("sub"), 0.2f, 1.0e-4f) << (int)next;
        // Asks for at least one new undo entry and leaves open whether the presses on punch add
        // their own.
        EXPECT_GT(processor.undoStack.size(), undoBefore) << (int)next;
        // A single press ends the sub field and opens nothing, while the other two ways leave a
        // field open for punch.
        EXPECT_EQ(content.valueEditorParam, next == Next::pressAnotherKnob ? nullptr : &parameter("punch"))
            << (int)next;
        // Both checks are needed: after a single press the field may still exist, waiting for its
        // queued close, with no parameter. Escape ends an open one without a commit, so the next
        // round starts with no field.
        if (content.valueEditor != nullptr && content.valueEditorParam != nullptr)
            content.valueEditor->onEscapeKey();
        pumpMessages();
        EXPECT_EQ(content.valueEditor, nullptr);
    }

    // An untouched field sets nothing, whatever ends it.
    processor.setParameterValue("sub", 0.4f);
    const float subBefore = value("sub"), punchBefore = value("punch");
    doubleClickKnob(knob("sub"));
    // The presses of this double click end the untouched sub field; the showValueEditor call
    // further down replaces the punch field with no press at all.
    doubleClickKnob(knob("punch"));
    EXPECT_EQ(value("sub"), subBefore);
    ASSERT_EQ(content.valueEditorParam, &parameter("punch"));
    content.showValueEditor(parameter("len"), {80, 300, 40, 20});
    EXPECT_EQ(value("punch"), punchBefore);
}
} // namespace
