#include "editor/Content.h"

namespace bui
{
// Placeholders until user presets are built.
void Content::showPresetMenu(juce::Rectangle<float>) {}
void Content::showSavePresetDialog() {}
} // namespace bui
