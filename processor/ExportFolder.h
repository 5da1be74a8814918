#pragma once

#include <juce_core/juce_core.h>

// The folder that receives exported kicks: "BOMBO" in the temporary folder, private to the user (see
// findPrivateTemporaryFolder: when "BOMBO" there is someone else's, or a link, a per-user "BOMBO-<uid>"
// beside it). Returns an empty File when no such folder can be had.
juce::File findExportFolder();
