#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The musical key of a track: a pitch-class profile of up to its first 90 s, correlated with the
// Krumhansl-Kessler major and minor key profiles; frames quieter than -70 dBFS RMS, noise rather than
// music, add nothing. Runs on the calling thread; the audio is read in chunks, so memory stays the same
// whatever length or rate the file's header claims.

using PitchClassProfile = std::array<double, 12>; // index 0 = C, then up in semitones

struct KeySearchResult
{
    int key = 0; // pitch class of the tonic, 0 = C
    bool minor = false;
    double score = -2.0; // the correlation of the winning profile
};

// True when a key was found. The outputs are written whenever the analysis ran (a readable file of more
// than 8192 frames), also when it found nothing.
bool detectKey(const juce::File& file, int& keyPitchClass, bool& minor);

// The profile of one file, summed over its frames; false for a file that cannot be read or is too short.
bool accumulatePitchClasses(const juce::File& file, PitchClassProfile& accumulated);

// The best-correlating key of an accumulated profile; on an exact tie the lower tonic, and major over
// minor on the same tonic, win.
KeySearchResult searchKey(const PitchClassProfile& accumulated);

// The MIDI note of the key's tonic in the kick's register, 40 Hz up to (not including) 78 Hz.
int kickNoteForKey(int keyPitchClass);

// "tonalidad A menor", "tonalidad A# mayor".
juce::String describeKey(int keyPitchClass, bool minor);
