#pragma once

#include <juce_core/juce_core.h>

// The few places where the program asks the operating system for a folder.
namespace platform
{
// The user's documents folder; when none can be found, "Documents" under the user's home. An empty File
// when the user has no home (HOME empty or the root): never the root or a folder directly in it.
juce::File documentsFolder();

// The folder for short-lived files (the exported kick), shared by all users; may be empty or no folder.
juce::File temporaryFolder();
} // namespace platform
