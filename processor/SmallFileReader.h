#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The one reader for the small files that come from outside (settings files, presets): the first
// maximumBytes bytes of a regular file, links followed. Anything else (a folder, a FIFO, a device, a
// missing or unreadable file) gives nothing, without blocking and without reading from it, so a FIFO or a
// link to /dev/zero planted under a settings file's name reads as a missing file.
std::optional<juce::MemoryBlock> readFileStart(const juce::File& file, size_t maximumBytes);
