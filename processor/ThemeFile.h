#pragma once

#include <juce_core/juce_core.h>

// "NADIR-AUDIO/BOMBO" in the user's documents folder; created (again) on every call.
juce::File getUserDataFolder();

// The theme index stored in "tema.txt", 0..2; 0 when the file is missing, a folder, empty or not a number.
int readThemeIndex();

// Replaces a small settings file with text (CRLF line ends, UTF-8 without byte-order mark): the text goes
// into a hidden file beside the target, which is moved over the target only once it is completely on disk.
// A failed write returns false and leaves the old file whole.
bool replaceSettingsFile(const juce::File& target, const juce::String& text);
