#pragma once

#include <juce_core/juce_core.h>

// "NADIR-AUDIO/BOMBO" in the user's documents folder; created (again) on every call.
juce::File getUserDataFolder();

// The theme index stored in "tema.txt", 0..2; 0 when the file is missing or unreadable.
int readThemeIndex();
