#pragma once

#include <juce_core/juce_core.h>

// The folder that receives exported kicks: "BOMBO" in the temporary folder. Where that folder is shared
// between users, only a real directory owned by the current user and closed to everyone else is used;
// when "BOMBO" there is someone else's, or a link, a per-user "BOMBO-<uid>" beside it is used instead.
// Returns an empty File when no such folder can be had.
juce::File findExportFolder();

// The same rule for a given parent and folder name.
juce::File makePrivateFolder(const juce::File& parent, const juce::String& name);
