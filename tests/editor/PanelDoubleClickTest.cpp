/*
 * Double-clicks on the painted panel open a text editor for the frequency of the pitch handle
 * under the mouse, or open nothing when the point is away from the handles.
 */
#include "CurveTestSupport.h"

#include <gtest/gtest.h>

using editor_test::GestureCounter;

namespace
{
TEST(PanelDoubleClick, OnAPitchPointOpensItsFrequencyAndLeavesNoGesture)
{
    curve_test::CurvePanel panel;
    auto& content = panel.content;
    GestureCounter frequency(*panel.processor.parameters.getParameter("pf2"));
    GestureCounter time(*panel.processor.parameters.getParameter("pt2"));
    curve_test::paintPanel(content);

    const auto at = panel.handleAt(2);
    content.mouseDoubleClick(editor_test::mouseEvent(content, at, {}, at));
    ASSERT_NE(content.valueEditor, nullptr);
    EXPECT_EQ(content.valueEditorParam, panel.processor.parameters.getParameter("pf2"));
    // The box is 140 wide and starts 70 left of the handle, so it is centred on it, 14 px below.
    EXPECT_EQ(content.valueEditor->getBounds(),
              juce::Rectangle<int>((int)at.x - 70, (int)at.y + 14, 140, 28));
    // A double-click is no drag: -1 means no handle is held, and no gesture may have begun on
    // either parameter.
    EXPECT_EQ(content.dragHandle, -1);
    EXPECT_EQ(frequency.begun, 0);
    EXPECT_EQ(time.begun, 0);
}

TEST(PanelDoubleClick, BesideEveryHandleOpensNothing)
{
    curve_test::CurvePanel panel;
    curve_test::paintPanel(panel.content);
    const juce::Point<float> empty(1100, 180); // top right of the plot, far from the pitch curve
    panel.content.mouseDoubleClick(editor_test::mouseEvent(panel.content, empty, {}, empty));
    EXPECT_EQ(panel.content.valueEditor, nullptr);
}
} // namespace
