#pragma once

#include "editor/Content.h"
#include "kit/Kit.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class BomboProcessor;

// The plug-in's window content: the panel laid out at its 1600 x 1000 design size and shown scaled as a
// whole. The scale comes from the saved state, else "ventana.txt", else the default, and every change is
// remembered.
class BomboEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    static constexpr float minScale = 0.5f;
    static constexpr float maxScale = 1.15f;
    static constexpr float defaultScale = 0.8f;
    static constexpr int timerPeriodMs = 33;
    static constexpr int saveDelayTicks = 15;

    explicit BomboEditor(BomboProcessor& processor);
    ~BomboEditor() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    juce::File getScaleFile() const;
    // The scale a "ventana.txt" holds, above 0 and at most maxScale; 0 when it holds no number above 0.
    static float readScaleFile(const juce::File& file);
    void setUiScale(float scale);
    void scheduleScaleSave();
    // Moves the window that holds the editor, at its size, back within its display's usable area.
    void keepWindowOnScreen();
    float getUiScale() const { return uiScale; }
    bui::Content* getContent() const { return content.get(); }

private:
    kez::kez_default::LookAndFeel lookAndFeel;
    std::unique_ptr<bui::Content> content;
    BomboProcessor& processor;
    float uiScale = defaultScale;
    bool constructing = false; // resized() records nothing while the constructor sizes the window
    int saveCountdown = 0;     // timer ticks until "ventana.txt" is written; 0 = nothing pending

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BomboEditor)
};
