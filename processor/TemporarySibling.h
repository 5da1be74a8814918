#pragma once

#include <juce_core/juce_core.h>

// File names hold at most this many bytes (of UTF-8) on the file systems the program writes to.
constexpr size_t longestFileNameBytes = 255;
// What a temporary sibling adds to its target's name: "." before, "." + 8 hex digits + ".tmp" after.
constexpr size_t temporarySiblingExtraBytes = 14;

// A fresh hidden file beside the target for a file written whole and then moved over it: "." + the
// target's name + "." + 8 hex digits + ".tmp" (just "." + 8 hex digits + ".tmp" where that would make too
// long a name). It never ends in the target's extension, so a listing by extension ("*.kezp") never sees
// one that an interrupted write left behind.
juce::File makeTemporarySibling(const juce::File& target);

// Deletes what interrupted writes of this target left beside it: files named as makeTemporarySibling
// names them after the target, and as earlier versions named them ("." + the name without extension +
// "_temp" + hex digits + the extension).
void removeLeftoverSiblings(const juce::File& target);
