#pragma once

#include <juce_core/juce_core.h>

namespace bombo_test
{
// Every test process runs with HOME, TMPDIR and the XDG folders pointed at a fresh scratch folder of its
// own (set up by the test main before JUCE starts), so no test ever touches the real user's files.
juce::File scratchRoot();

// A new empty folder inside the scratch root.
juce::File makeScratchFolder(const juce::String& name);

// The user documents folder that the program sees in tests.
juce::File documentsFolder();
} // namespace bombo_test
