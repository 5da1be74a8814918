#include "processor/TypedValueParser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
double noteHz(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

TEST(TypedValueParser, ReadsNotesNumbersUnitsAndPercentages)
{
    const struct
    {
        const char* id;
        const char* text;
        double expected;
    } cases[] = {
        // Note names for nota: letter, sharp (# or S) or flat (B), octave with C4 = MIDI 60.
        {"nota", "A1", 55.0},
        {"nota", "a1", 55.0},
        {"nota", "  A1  ", 55.0},
        {"nota", "Bb1", noteHz(34)},
        {"nota", "F#1", noteHz(30)},
        {"nota", "FS1", noteHz(30)},
        {"nota", "D#2", noteHz(39)},
        {"nota", "C", noteHz(12)},    // no octave is octave 0
        {"nota", "C-1", noteHz(0)},   // below the range: the caller clamps
        {"nota", "E1x", noteHz(28)},  // letters after the octave are dropped
        {"nota", "Cb4", noteHz(59)},  // a flat can cross the octave down
        {"nota", "A--1", noteHz(21)}, // a second minus ends the octave: 0
        // nota written with Hz or as a plain number is a number.
        {"nota", "55 hz", 55.0},
        {"nota", "0.1k", 100.0},
        {"nota", "70", 70.0},
        // Decimal commas, kHz and a final k.
        {"pf0", "1,2 kHz", 1200.0},
        {"pf0", "2.5K", 2500.0},
        {"pf0", "3khz", 3000.0},
        {"len", "2,5", 2.5},
        {"len", "5k ms", 5.0}, // "ms" cancels the final k
        {"len", "420 ms", 420.0},
        // Percentages: values above 1 or written with % are divided by 100, for the listed ids only.
        {"sub", "50", 0.5},
        {"sub", "0.5", 0.5},
        {"sub", "1", 1.0},
        {"sub", "1%", 0.01},
        {"body", "-30", -0.3},
        {"pc1", "-0.2", -0.2},
        {"punch", "5%", 5.0},
        // Signs, and the number reader stopping where a number cannot go on.
        {"tone", "+3.5 st", 3.5},
        {"tone", "-12", -12.0},
        {"cthr", "-14.5 dB", -14.5},
        {"crat", "4.0:1", 4.01},
        {"len", "1.2.3", 1.2},
        {"len", "12-3", 12.0},
    };
    for (const auto& c : cases)
    {
        const auto value = parseTypedValue(c.id, juce::String::fromUTF8(c.text));
        ASSERT_TRUE(value.has_value()) << c.id << " " << c.text;
        EXPECT_NEAR(*value, c.expected, 1.0e-4 * std::max(1.0, std::abs(c.expected)))
            << c.id << " " << c.text;
    }
}

TEST(TypedValueParser, TextWithoutANumberGivesNothing)
{
    for (const char* text : {"", "   ", "-", "+", "abc", "Hz", "ms", "%", "k"})
    {
        EXPECT_FALSE(parseTypedValue("len", text).has_value()) << text;
        EXPECT_FALSE(parseTypedValue("sub", text).has_value()) << text;
    }
    EXPECT_FALSE(parseTypedValue("nota", "hz").has_value());
}

TEST(TypedValueParser, ExtremeTextStaysFiniteOrSaturates)
{
    const auto longOctave = parseTypedValue("nota", "A" + juce::String::repeatedString("9", 400));
    ASSERT_TRUE(longOctave.has_value());
    EXPECT_FALSE(std::isnan(*longOctave));

    const auto manyDigits = parseTypedValue("len", juce::String::repeatedString("9", 5000));
    ASSERT_TRUE(manyDigits.has_value());
    EXPECT_FALSE(std::isnan(*manyDigits));
    EXPECT_GT(*manyDigits, 3000.0f);
}
} // namespace
