#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Turns an audio file into a user click sample: at most its first second and first two channels, mixed
// to mono, resampled to the click bank's 48000 Hz and peak-normalised. Returns false, leaving `sample`
// untouched, for anything that is not a sound file worth playing: missing, empty, huge, corrupt or
// truncated files, headers with impossible rates or lengths, fewer than 16 frames, non-finite samples.
bool decodeClickSample(const juce::File& file, std::vector<float>& sample);
