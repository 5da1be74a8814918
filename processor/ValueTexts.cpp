/*
 * Formats parameter values as display text, with each unit's rounding and sign rule kept in its
 * own function.
 */
#include "processor/ValueTexts.h"
#include "engine/NoteNumbers.h"

#include <cmath>

juce::String noteName(int midiNote)
{
    static const char* const names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // Note 33 gives octave 33 / 12 - 1 = 1 and name index 33 - 24 = 9, hence "A1"; note 60 gives
    // "C4".
    const int octave = midiNote / 12 - 1;
    const int nameIndex = ((midiNote - 12 * (midiNote / 12)) + 12) % 12;
    return juce::String(names[nameIndex]) + juce::String(octave);
}

juce::String noteNameFromFrequency(double hz)
{
    return noteName(midiNoteFromFrequency(hz));
}

juce::String formatFrequency(double hz)
{
    if (hz >= 1000.0)
        return juce::String(hz / 1000.0, 2) + " kHz";
    return juce::String(juce::roundToInt(hz)) + " Hz";
}

juce::String formatFrequency(float value, int)
{
    return formatFrequency((double)value);
}

juce::String formatNoteAndFrequency(float value, int)
{
    // The separator is not ASCII, so it is marked as UTF-8 for juce::String. 55 gives "A1", the
    // separator and "55 Hz".
    return noteNameFromFrequency(value) + juce::String(juce::CharPointer_UTF8(" \xc2\xb7 ")) +
           formatFrequency((double)value);
}

juce::String formatMilliseconds(float value, int)
{
    if (value < 10.0f)
        return juce::String(value, 1) + " ms";
    return juce::String(juce::roundToInt(value)) + " ms";
}

juce::String formatDecibels(float value, int)
{
    // The threshold is half the last digit shown, so 0.04 reads "0.0 dB" without a plus; negative
    // numbers bring their own sign.
    return juce::String(value > 0.05f ? "+" : "") + juce::String(value, 1) + " dB";
}

juce::String formatPercent(float value, int)
{
    return juce::String(juce::roundToInt(value * 100.0f)) + " %";
}

juce::String formatSignedPercent(float value, int)
{
    // Half a percent is the same kind of threshold: 0.004 gives "0 %" and 0.006 gives "+1 %".
    return juce::String(value > 0.005f ? "+" : "") + juce::String(juce::roundToInt(value * 100.0f)) + " %";
}

juce::String formatSemitones(float value, int)
{
    return juce::String(value > 0.05f ? "+" : "") + juce::String(value, 1) + " st";
}

juce::String formatWaveShape(float value, int)
{
    // Each bound belongs to the next name, so exactly 0.08 is already "Triangulo".
    if (value < 0.08f)
        return "Seno";
    if (value < 0.4f)
        return "Triangulo";
    if (value < 0.75f)
        return "Cuadrada";
    return "Saturada";
}

juce::String formatRatio(float value, int)
{
    return juce::String(value, 1) + ":1";
}
