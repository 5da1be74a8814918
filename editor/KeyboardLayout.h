#pragma once

#include <juce_graphics/juce_graphics.h>

// The on-screen keyboard's geometry: 28 white keys from C1 (MIDI 24) to B4 (71) across an area, and the 20
// black keys over their upper 60 %. The painter and the mouse hit test both read it.
namespace bui::keys
{
constexpr int whiteKeyCount = 28;
constexpr float blackKeyWidthShare = 0.6f;  // of a white key
constexpr float blackKeyHeightShare = 0.6f; // of the area

inline float whiteKeyWidth(juce::Rectangle<float> area)
{
    return area.getWidth() / (float)whiteKeyCount;
}

inline int whiteKeyNote(int index)
{
    static constexpr int stepsInOctave[] = {0, 2, 4, 5, 7, 9, 11};
    return stepsInOctave[index % 7] + 12 * (index / 7) + 24;
}

// A black key follows every C, D, F, G and A.
inline bool hasBlackKeyAfter(int whiteIndex)
{
    const int step = whiteIndex % 7;
    return whiteIndex < whiteKeyCount - 1 && step != 2 && step != 6;
}

inline juce::Rectangle<float> whiteKeyBounds(juce::Rectangle<float> area, int index)
{
    const float kw = whiteKeyWidth(area);
    return {area.getX() + (float)index * kw, area.getY(), kw, area.getHeight()};
}

// The black key after white key whiteIndex; its note is whiteKeyNote(whiteIndex) + 1.
inline juce::Rectangle<float> blackKeyBounds(juce::Rectangle<float> area, int whiteIndex)
{
    const float kw = whiteKeyWidth(area);
    return {area.getX() + (float)(whiteIndex + 1) * kw - 0.5f * blackKeyWidthShare * kw, area.getY(),
            blackKeyWidthShare * kw, blackKeyHeightShare * area.getHeight()};
}

// The MIDI note of the key under p, or -1 outside the area. A black key takes both of its side edges.
inline int noteAt(juce::Rectangle<float> area, juce::Point<float> p)
{
    if (!area.contains(p))
        return -1;
    if (p.y < area.getY() + blackKeyHeightShare * area.getHeight())
    {
        for (int i = 0; i < whiteKeyCount; ++i)
        {
            if (!hasBlackKeyAfter(i))
                continue;
            const auto key = blackKeyBounds(area, i);
            if (key.getX() <= p.x && p.x <= key.getRight())
                return whiteKeyNote(i) + 1;
        }
    }
    const int index = juce::jlimit(0, whiteKeyCount - 1, (int)((p.x - area.getX()) / whiteKeyWidth(area)));
    return whiteKeyNote(index);
}
} // namespace bui::keys
