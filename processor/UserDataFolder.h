#pragma once

#include <juce_core/juce_core.h>

// "NADIR-AUDIO/BOMBO" in the user's documents folder, home of "tema.txt", "ventana.txt" and "Presets";
// created (again) on every call.
juce::File getUserDataFolder();

// The one writer for the program's small files in that folder (settings and presets): replaces the target
// with text (CRLF line ends, UTF-8 without byte-order mark). The text goes into a hidden file beside the
// target, which is moved over the target only once it is completely on disk. A failed write returns false
// and leaves the old file whole.
bool replaceSettingsFile(const juce::File& target, const juce::String& text);
