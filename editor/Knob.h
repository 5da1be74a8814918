#pragma once

#include "editor/PaintCache.h"
#include "editor/Theme.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace bui
{
// The panel's rotary control: label above, 270-degree arc, shaded body with a pointer dot, value text below.
// Edits its parameter directly (vertical drag, wheel, Ctrl/Alt-click reset) and never listens to it: the
// panel repaints it after changes made elsewhere.
class Knob : public juce::Component
{
public:
    Knob(const juce::String& label, juce::RangedAudioParameter& parameter, int size, int accentIndex,
         bool bipolar);
    ~Knob() override;

    static int widthFor(int size) { return size < 44 ? size + 34 : size + 50; }
    static int heightFor(int size) { return size + 48; }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;

    // Asks the owner to open the exact-value field over the given rectangle (knob coordinates).
    std::function<void(juce::Component*, juce::RangedAudioParameter&, juce::Rectangle<int>)> onDoubleClick;
    juce::RangedAudioParameter* param;
    juce::String label;
    int size;
    int accentIndex; // 0 draws the value arc in the theme's accent, 1 in accent2
    bool bipolar;    // the value arc starts at 12 o'clock
    std::function<const Theme&()> getTheme;
    std::function<void()>
        onEditStart; // every mouse-button edit starts here (the panel pushes an undo snapshot)
    float dragStartValue = 0.0f;
    float dragStartY = 0.0f;
    bool resetClick = false;

private:
    // A stroke's outline as juce::Graphics::strokePath makes it, kept while its path and the device scale
    // (which sets how finely the stroke is flattened) stay the same.
    struct CachedStroke
    {
        juce::Path outline;
        float scale = 0.0f;
        float from = 0.0f, to = 0.0f; // the arc's angles; unused for the body's outline

        void stroke(juce::Graphics& g, const std::function<juce::Path()>& makePath,
                    const juce::PathStrokeType& type, float scaleNow, float fromNow, float toNow);
    };

    void setNormalised(float value);

    CachedPathShadow bodyShadow; // the body's blurred shadow, made once per scale and theme
    CachedStroke track, valueGlow, valueLine, bodyOutline;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Knob)
};
} // namespace bui
