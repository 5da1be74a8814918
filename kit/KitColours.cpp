/*
 * Builds the kit's two colour tables on first use and hands out a pointer to the first entry of
 * each. Callers index them by number, so an index must stay within 0..1 or 0..12, and moving or
 * inserting an entry recolours the widgets that use it.
 */
#include "kit/KitColours.h"

namespace kez
{
const juce::Colour* accent()
{
    static const juce::Colour colours[2] = {juce::Colour(0xFF24C9FF), juce::Colour(0xFFB46BFF)};
    return colours;
}

const juce::Colour* palette()
{
    static const juce::Colour colours[13] = {
        juce::Colour(0xFFE9EEF8),                           // 0 text
        juce::Colour(0xFF7C879A),                           // 1 menu section headers
        juce::Colour(0xFF4A5568), juce::Colour(0xFF1C2432), // 3 outlines
        juce::Colour(0xFF10151F), juce::Colour(0xFF0A0D14),
        juce::Colour(0xFF05080D), juce::Colour(0x0EFFFFFF),
        juce::Colour(0xFF1A2230), juce::Colour(0xFF0B1018), // 9 field and button fill
        juce::Colour(0xFF070A10), juce::Colour(0xFF2B3546), // 11 unlit knob ticks
        juce::Colour(0xFF151C28),                           // 12 knob track
    };
    return colours;
}
} // namespace kez
