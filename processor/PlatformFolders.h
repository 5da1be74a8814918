#pragma once

#include <juce_core/juce_core.h>

// The few places where the program asks the operating system for a folder.
namespace platform
{
// The user's documents folder; when none can be found, a folder under the user's home (never the root).
juce::File documentsFolder();

// The folder for short-lived files (the exported kick).
juce::File temporaryFolder();
} // namespace platform
