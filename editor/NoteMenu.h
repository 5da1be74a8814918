#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The note menu of the KICK column: C1 to B2, the present note ticked.
namespace bui
{
struct NoteMenuItem
{
    int id;
    juce::String text; // "A1  ·  55 Hz"
    bool ticked;
};

std::vector<NoteMenuItem> noteMenuItems(float notaHz);

// The exact equal-tempered frequency of a chosen item.
float noteMenuFrequency(int itemId);
} // namespace bui
