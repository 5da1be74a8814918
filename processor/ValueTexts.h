#pragma once

#include <juce_core/juce_core.h>

// MIDI note to name with octave, sharps only (33 gives "A1").
juce::String noteName(int midiNote);

// Frequency to note name with octave, sharps only (55 Hz gives "A1").
juce::String noteNameFromFrequency(double hz);

// "54 Hz", "2.39 kHz".
juce::String formatFrequency(double hz);

// The texts that the host and the editor show for a parameter's real value. The length is ignored.
juce::String formatFrequency(float value, int maximumLength);
juce::String formatNoteAndFrequency(float value, int maximumLength);
juce::String formatMilliseconds(float value, int maximumLength);
juce::String formatDecibels(float value, int maximumLength);
juce::String formatPercent(float value, int maximumLength);
juce::String formatSignedPercent(float value, int maximumLength);
juce::String formatSemitones(float value, int maximumLength);
juce::String formatWaveShape(float value, int maximumLength);
juce::String formatRatio(float value, int maximumLength);
