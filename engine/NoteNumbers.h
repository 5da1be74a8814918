#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

// Equal-tempered MIDI note numbers (A4 = 69 = 440 Hz), shared by the audio callback, the offline render,
// the value texts and the editor so that every place names the same note for a frequency.

// The note nearest to a frequency; anything below 1 Hz (or not a number) counts as 1 Hz.
inline int midiNoteFromFrequency(double hz) noexcept
{
    const double f = (std::isnan(hz) || hz < 1.0) ? 1.0 : hz;
    return juce::roundToInt(12.0 * std::log2(f / 440.0) + 69.0);
}

inline double frequencyFromMidiNote(int note) noexcept
{
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}
