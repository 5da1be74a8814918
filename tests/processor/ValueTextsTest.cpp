/*
 * Checks the texts shown for processor values against tables of exact strings. Each row of the
 * first table carries its own formatter pointer, so one parameterised test covers every format,
 * and a second table does the same for note names. A separate test covers the text that joins
 * both. The rows sit mostly on boundaries, so a change of rounding or threshold shows up here.
 */
#include "processor/ValueTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// The two bytes are the UTF-8 form of U+00B7. CharPointer_UTF8 is needed because a plain char
// literal given to juce::String is expected to be ASCII.
const juce::String middleDot = juce::String(juce::CharPointer_UTF8("\xc2\xb7"));

struct TextCase
{
    // Printed on failure, since the function pointer alone would not say which formatter was
    // wrong.
    const char* function;
    juce::String (*format)(float, int);
    float value;
    juce::String expected;
};

class ValueTextTable : public testing::TestWithParam<TextCase>
{
};

// The pointer type fixes the (float, int) signature, so the rows need no cast even if the name has
// overloads.
juce::String (*const frequencyText)(float, int) = &formatFrequency;

TEST_P(ValueTextTable, GivesTheText)
{
    const auto& c = GetParam();
    EXPECT_EQ(c.format(c.value, 0), c.expected) << c.function << "(" << c.value << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ValueTextTable,
    testing::Values(TextCase{"formatFrequency", frequencyText, 2393.0f, "2.39 kHz"},
                    TextCase{"formatFrequency", frequencyText, 999.4f, "999 Hz"},
                    TextCase{"formatFrequency", frequencyText, 999.6f, "1000 Hz"},
                    TextCase{"formatFrequency", frequencyText, 1000.0f, "1.00 kHz"},
                    TextCase{"formatFrequency", frequencyText, 12000.0f, "12.00 kHz"},
                    TextCase{"formatFrequency", frequencyText, 54.5f, "54 Hz"},
                    TextCase{"formatFrequency", frequencyText, 55.5f, "56 Hz"},
                    TextCase{"formatMilliseconds", formatMilliseconds, 6.0f, "6.0 ms"},
                    TextCase{"formatMilliseconds", formatMilliseconds, 0.5f, "0.5 ms"},
                    TextCase{"formatMilliseconds", formatMilliseconds, 420.0f, "420 ms"},
                    TextCase{"formatMilliseconds", formatMilliseconds, 9.96f, "10.0 ms"},
                    TextCase{"formatMilliseconds", formatMilliseconds, 10.0f, "10 ms"},
                    TextCase{"formatMilliseconds", formatMilliseconds, 10.5f, "10 ms"},
                    TextCase{"formatDecibels", formatDecibels, 3.5f, "+3.5 dB"},
                    TextCase{"formatDecibels", formatDecibels, -6.0f, "-6.0 dB"},
                    TextCase{"formatDecibels", formatDecibels, 0.0f, "0.0 dB"},
                    TextCase{"formatDecibels", formatDecibels, 0.05f, "0.1 dB"},
                    TextCase{"formatDecibels", formatDecibels, 0.06f, "+0.1 dB"},
                    TextCase{"formatPercent", formatPercent, 0.4f, "40 %"},
                    TextCase{"formatPercent", formatPercent, 0.0f, "0 %"},
                    TextCase{"formatPercent", formatPercent, 1.0f, "100 %"},
                    TextCase{"formatSignedPercent", formatSignedPercent, -0.45f, "-45 %"},
                    TextCase{"formatSignedPercent", formatSignedPercent, 0.1f, "+10 %"},
                    TextCase{"formatSignedPercent", formatSignedPercent, 0.0f, "0 %"},
                    TextCase{"formatSignedPercent", formatSignedPercent, 0.005f, "0 %"},
                    TextCase{"formatSignedPercent", formatSignedPercent, 0.015f, "+2 %"},
                    TextCase{"formatSemitones", formatSemitones, 0.0f, "0.0 st"},
                    TextCase{"formatSemitones", formatSemitones, 0.05f, "0.1 st"},
                    TextCase{"formatSemitones", formatSemitones, 12.0f, "+12.0 st"},
                    TextCase{"formatSemitones", formatSemitones, -3.25f, "-3.2 st"},
                    TextCase{"formatWaveShape", formatWaveShape, 0.0f, "Seno"},
                    TextCase{"formatWaveShape", formatWaveShape, 0.079f, "Seno"},
                    TextCase{"formatWaveShape", formatWaveShape, 0.08f, "Triangulo"},
                    TextCase{"formatWaveShape", formatWaveShape, 0.4f, "Cuadrada"},
                    TextCase{"formatWaveShape", formatWaveShape, 0.75f, "Saturada"},
                    TextCase{"formatWaveShape", formatWaveShape, 1.0f, "Saturada"},
                    TextCase{"formatRatio", formatRatio, 4.0f, "4.0:1"},
                    TextCase{"formatRatio", formatRatio, 20.0f, "20.0:1"}));

struct NoteCase
{
    double hz;
    const char* expected;
};

class NoteNameTable : public testing::TestWithParam<NoteCase>
{
};

TEST_P(NoteNameTable, NamesTheNearestNote)
{
    EXPECT_EQ(noteNameFromFrequency(GetParam().hz), GetParam().expected) << GetParam().hz << " Hz";
}

// With A4 at 440 Hz, 25 Hz lies about 49.65 semitones below, which rounds to 50 and gives G0. 1 Hz
// comes out as C-4. 0.5 Hz would be an octave lower, yet C-4 is expected for it too, as for zero,
// negative and NaN input, so the name has a floor and never depends on the logarithm of an invalid
// number.
INSTANTIATE_TEST_SUITE_P(Notes, NoteNameTable,
                         testing::Values(NoteCase{440.0, "A4"}, NoteCase{55.0, "A1"}, NoteCase{58.27, "A#1"},
                                         NoteCase{25.0, "G0"}, NoteCase{200.0, "G3"}, NoteCase{261.63, "C4"},
                                         NoteCase{1.0, "C-4"}, NoteCase{0.5, "C-4"}, NoteCase{0.0, "C-4"},
                                         NoteCase{-100.0, "C-4"},
                                         NoteCase{std::numeric_limits<double>::quiet_NaN(), "C-4"}, NoteCase{8.18, "C-1"}));

TEST(NoteAndFrequencyText, JoinsNoteAndFrequencyWithAMiddleDot)
{
    EXPECT_EQ(formatNoteAndFrequency(55.0f, 0), "A1 " + middleDot + " 55 Hz");
    EXPECT_EQ(formatNoteAndFrequency(58.27f, 0), "A#1 " + middleDot + " 58 Hz");
}
} // namespace
