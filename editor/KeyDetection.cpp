#include "editor/Content.h"

namespace bui
{
// Placeholders until key detection is built.
void Content::applyDetectedKey(const juce::File&) {}
void Content::chooseKeyTrack() {}
} // namespace bui
