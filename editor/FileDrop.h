#pragma once

#include "editor/PanelLayout.h"

#include <juce_core/juce_core.h>

// Where a file dropped on the panel goes: a click panel takes it as its layer's sample, anywhere else it is
// a track for key detection. Only audio files are taken.
namespace bui::drop
{
enum class Target
{
    clickA,
    clickB,
    keyDetection
};

inline bool hasAudioFileExtension(const juce::String& path)
{
    for (const char* extension : {".wav", ".aif", ".aiff", ".flac", ".mp3"})
        if (path.endsWithIgnoreCase(extension))
            return true;
    return false;
}

// The first path of the list that names an audio file, or an empty string.
inline juce::String firstAudioPath(const juce::StringArray& paths)
{
    for (const auto& path : paths)
        if (hasAudioFileExtension(path))
            return path;
    return {};
}

inline Target targetAt(juce::Point<float> p)
{
    if (layout::clickDropA.contains(p))
        return Target::clickA;
    if (layout::clickDropB.contains(p))
        return Target::clickB;
    return Target::keyDetection;
}
} // namespace bui::drop
