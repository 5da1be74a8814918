#pragma once

#include <juce_core/juce_core.h>

// A folder of the given name in the parent, made if missing, used only when it is a real directory owned
// by the current user and closed to everyone else (a folder of ours left open is closed first). Returns an
// empty File otherwise: where the parent is shared between users, anyone could have put a folder of
// their own, or a link, under that name.
juce::File makePrivateFolder(const juce::File& parent, const juce::String& name);

// Such a folder in the temporary folder (shared by all users): the name itself, or when that is someone
// else's, a link or a file, a per-user "<name>-<uid>" beside it. An empty File when the temporary folder
// is not a folder (TMPDIR empty included, which would name the root) or neither name can be had.
juce::File findPrivateTemporaryFolder(const juce::String& name);
