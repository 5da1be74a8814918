/*
 * Turns typed text into a parameter value by one of two routes. Text for `nota` that starts with a
 * note letter and has no "HZ" in it is read as a note and converted to a frequency; everything
 * else is reduced to its digits and signs, then scaled by its suffix or by the percentage rule.
 */
#include "processor/TypedValueParser.h"

#include <cmath>

namespace
{
// The parameters whose typed value may be a percentage: 40 and 0.4 both mean 40 %.
bool takesPercent(const juce::String& id)
{
    static const juce::StringArray ids{"sub",  "harm", "vel", "drive", "dmix",
                                       "char", "body", "pc1", "pc2",   "pc3"};
    return ids.contains(id);
}

int semitoneOfLetter(juce::juce_wchar letter)
{
    switch (letter)
    {
    case 'C':
        return 0;
    case 'D':
        return 2;
    case 'E':
        return 4;
    case 'F':
        return 5;
    case 'G':
        return 7;
    case 'A':
        return 9;
    default:
        return 11; // 'B'
    }
}

// An optional minus sign and the digits after it, stopping at the first other character; 0 without
// digits. Saturates far beyond any octave that gives an audible note, so long digit runs cannot overflow.
int readOctave(const juce::String& digitsAndSigns)
{
    auto p = digitsAndSigns.getCharPointer();
    const bool negative = *p == '-';
    if (negative)
        ++p;
    int octave = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        octave = std::min(octave * 10 + (int)(*p - '0'), 100000);
    return negative ? -octave : octave;
}

std::optional<float> parseNoteName(const juce::String& upper)
{
    int semitone = semitoneOfLetter(upper[0]);
    int rest = 1;
    // The text is upper case by now, so a flat sign is a 'B' in second place: "Bb1" is 11 - 1 = 10
    // in octave 1, and "DS2" equals "D#2".
    if (upper.length() >= 2 && (upper[1] == '#' || upper[1] == 'S'))
        semitone += 1, rest = 2;
    else if (upper.length() >= 2 && upper[1] == 'B')
        semitone -= 1, rest = 2;

    const int octave = readOctave(upper.substring(rest).retainCharacters("-0123456789"));
    // Octave -1 starts at MIDI note 0. "A1" gives 9 + 12 * 2 = 33, which is 36 semitones below 69
    // and so 440 / 8 = 55 Hz.
    const int midi = semitone + 12 * (octave + 1);
    return (float)(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

std::optional<float> parseNumber(const juce::String& id, const juce::String& text)
{
    // The comma must become a point before the filter, which would otherwise drop it and read
    // "1,5" as 15.
    const auto digits = text.replaceCharacter(',', '.').retainCharacters("0123456789.-+");
    if (digits.isEmpty() || digits == "-" || digits == "+")
        return std::nullopt;

    auto value = (float)digits.getDoubleValue();
    const bool thousands =
        text.containsIgnoreCase("khz") || (text.endsWithIgnoreCase("k") && !text.containsIgnoreCase("ms"));
    if (thousands)
        value *= 1000.0f;
    // A bare 1 stays 1, meaning 100 %, while "1%" becomes 0.01 and 40 becomes 0.4.
    if (takesPercent(id) && (std::abs(value) > 1.0f || text.containsChar('%')))
        value /= 100.0f;
    return value;
}
} // namespace

std::optional<float> parseTypedValue(const juce::String& parameterId, const juce::String& typed)
{
    const auto text = typed.trim();
    const auto upper = text.toUpperCase();
    if (parameterId == "nota" && upper.isNotEmpty() && juce::String("CDEFGAB").containsChar(upper[0]) &&
        !upper.contains("HZ"))
        return parseNoteName(upper);
    return parseNumber(parameterId, text);
}
