#pragma once

#include <juce_core/juce_core.h>

// "NADIR-AUDIO/BOMBO" in the user's documents folder, home of "tema.txt", "ventana.txt" and "Presets";
// created (again) on every call. A user without a home gets it in the temporary folder, under a
// "NADIR-AUDIO" private to them (or "NADIR-AUDIO-<uid>" when that name is someone else's); where no
// private folder can be had, an empty File: nothing is then read or written and the defaults hold.
juce::File getUserDataFolder();

// The named entry of the user data folder, or an empty File when there is no folder.
juce::File getUserDataFile(const juce::String& name);

// The start of a settings file ("tema.txt", "ventana.txt") as text, decoded as JUCE decodes a text file
// (a byte-order mark names the encoding). Only the first few bytes of a regular file are read: the longest
// valid content is a handful of characters. Anything else (missing, a folder, a FIFO, a device) is "".
juce::String readSettingsFile(const juce::File& file);

// The one writer for the program's small files in that folder (settings and presets): replaces the target
// with text (CRLF line ends, UTF-8 without byte-order mark). The text goes into a hidden file beside the
// target (see makeTemporarySibling), which is moved over the target only once it is completely on disk;
// what interrupted writes of the same target left behind is removed first. A failed write returns false
// and leaves the old file whole; an empty target (no user data folder) writes nothing.
bool replaceSettingsFile(const juce::File& target, const juce::String& text);
