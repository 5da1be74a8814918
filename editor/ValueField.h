#pragma once

#include "editor/Theme.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace bui
{
// The exact-value field: a small text editor that opens over a control pre-filled with the parameter's
// value text, and remembers that text and when it opened, so that the panel can tell an untouched field
// (which commits nothing) and a focus loss that came too soon to mean "done".
class ValueField : public juce::TextEditor
{
public:
    explicit ValueField(const juce::String& openingText = {}, juce::uint32 openedAtMs = 0);

    // Centred on the area, at least 120 px wide and 28 px high.
    static juce::Rectangle<int> boundsOver(juce::Rectangle<int> area);
    void applyTheme(const Theme& theme);

    bool isUnchanged(const juce::String& text) const { return text == openingText; }
    // A focus loss in the first 400 ms (for example the one the opening double click causes) is ignored.
    bool focusLossCommits(juce::uint32 nowMs) const { return nowMs - openedMs > 400; }

    juce::String openingText;
    juce::uint32 openedMs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ValueField)
};
} // namespace bui
