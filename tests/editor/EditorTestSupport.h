#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace juce
{
// JUCE's own message pump (what its dispatch loop runs); the tests build without modal loops.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace editor_test
{
// Delivers every message that is waiting, such as calls queued with MessageManager::callAsync.
inline void pumpMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue(true))
    {
    }
}

// A mouse event on a component, as JUCE would deliver it (positions in the component's coordinates).
inline juce::MouseEvent mouseEvent(juce::Component& component, juce::Point<float> position,
                                   juce::ModifierKeys modifiers = {}, juce::Point<float> downPosition = {})
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component,
                            &component, now, downPosition, now, 1, false);
}

// Records what a component asks to repaint, itself or through its children: JUCE hands every repaint
// request of a component to its cached image, which this one stands in for (it caches nothing). The
// component is made visible, since JUCE drops the repaints of a hidden one.
struct RepaintRecorder
{
    explicit RepaintRecorder(juce::Component& c) : component(c)
    {
        component.setVisible(true);
        component.setCachedComponentImage(new Image(*this));
        clear();
    }
    ~RepaintRecorder() { component.setCachedComponentImage(nullptr); }
    RepaintRecorder(const RepaintRecorder&) = delete;
    RepaintRecorder& operator=(const RepaintRecorder&) = delete;

    void clear()
    {
        areas.clear();
        whole = false;
    }

    std::vector<juce::Rectangle<int>> areas; // in the component's coordinates
    bool whole = false;                      // the whole component

private:
    struct Image : juce::CachedComponentImage
    {
        explicit Image(RepaintRecorder& r) : recorder(r) {}
        void paint(juce::Graphics&) override {}
        bool invalidateAll() override
        {
            recorder.whole = true;
            return false;
        }
        bool invalidate(const juce::Rectangle<int>& area) override
        {
            recorder.areas.push_back(area);
            return false;
        }
        void releaseResources() override {}
        RepaintRecorder& recorder;
    };

    juce::Component& component;
};

// Counts the change gestures of one parameter.
struct GestureCounter : juce::AudioProcessorParameter::Listener
{
    explicit GestureCounter(juce::AudioProcessorParameter& p) : parameter(p) { parameter.addListener(this); }
    ~GestureCounter() override { parameter.removeListener(this); }
    void parameterValueChanged(int, float) override { ++valueChanges; }
    void parameterGestureChanged(int, bool starting) override { ++(starting ? begun : ended); }

    juce::AudioProcessorParameter& parameter;
    int begun = 0, ended = 0, valueChanges = 0;
};
} // namespace editor_test
