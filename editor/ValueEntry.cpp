#include "editor/Content.h"

namespace bui
{
// The exact-value field arrives with value entry; a double click opens nothing yet.
void Content::showValueEditor(juce::RangedAudioParameter&, juce::Rectangle<int>) {}
void Content::commitValueText(juce::RangedAudioParameter&, const juce::String&) {}

void Content::closeValueEditor()
{
    // Deleting the field from inside its own callbacks is unsafe, so it goes on the next message.
    valueEditorParam = nullptr;
    juce::MessageManager::callAsync(
        [panel = juce::Component::SafePointer<Content>(this)]
        {
            if (panel == nullptr)
                return;
            panel->valueEditor.reset();
            panel->repaintAll();
        });
}
} // namespace bui
