#pragma once

#include "EditorTestSupport.h"
#include "editor/Content.h"
#include "editor/CurveHandles.h"
#include "processor/BomboProcessor.h"

#include <gtest/gtest.h>

namespace curve_test
{
inline float value(BomboProcessor& processor, const char* id)
{
    return processor.parameters.getRawParameterValue(id)->load();
}

inline void set(BomboProcessor& processor, const char* id, float realValue)
{
    processor.setParameterValue(id, realValue);
}

inline juce::Image paintPanel(bui::Content& content)
{
    juce::Image image(juce::Image::ARGB, 1600, 1000, true);
    juce::Graphics g(image);
    content.paint(g);
    return image;
}

// Every parameter at its default (a new processor starts on the first factory preset).
inline void resetToDefaults(BomboProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost(parameter->getDefaultValue());
}

// A panel on the default kick, with the press, drag and release of a handle as the mouse delivers them.
struct CurvePanel
{
    CurvePanel() { resetToDefaults(processor); }

    // Where the handle is drawn now, on the live axis.
    juce::Point<float> handleAt(int id)
    {
        const KickParams p = processor.readKickParams();
        return bui::curves::findHandle(id)->position({content.plot(), content.visibleSpanMs(), p});
    }

    // The pointer at a time on the live axis and a frequency.
    juce::Point<float> pitchPoint(double ms, double hz)
    {
        return {content.timeToX(ms), content.frequencyToY(hz)};
    }

    // The panel's own mouse handlers, with the left button held from the press to the release.
    bool press(juce::Point<float> at)
    {
        downAt = at;
        content.mouseDown(editor_test::mouseEvent(content, at, leftButton, at));
        return content.dragHandle >= 0;
    }

    void dragTo(juce::Point<float> at, juce::ModifierKeys mods = {})
    {
        content.mouseDrag(
            editor_test::mouseEvent(content, at, mods.withFlags(leftButton.getRawFlags()), downAt));
    }

    void release(juce::Point<float> at) { content.mouseUp(editor_test::mouseEvent(content, at, {}, downAt)); }

    // Press on a handle, one drag step, release.
    void dragHandle(int id, juce::Point<float> to, juce::ModifierKeys mods = {})
    {
        ASSERT_TRUE(press(handleAt(id))) << id;
        ASSERT_EQ(content.dragHandle, id);
        dragTo(to, mods);
        release(to);
    }

    const juce::ModifierKeys leftButton{juce::ModifierKeys::leftButtonModifier};
    BomboProcessor processor;
    bui::Content content{processor};
    juce::Point<float> downAt;
};
} // namespace curve_test
