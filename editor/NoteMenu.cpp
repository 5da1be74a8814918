/*
 * Builds a note menu whose item ids encode the note, so a chosen id converts back to a frequency
 * without a lookup.
 */
#include "editor/NoteMenu.h"
#include "engine/NoteNumbers.h"
#include "processor/ValueTexts.h"

namespace bui
{
namespace
{
constexpr int firstNote = 24; // C1
constexpr int lastNote = 47;  // B2
// Added when building and subtracted when choosing: note 33 has id 133 and comes back as 33.
constexpr int idOffset = 100;
} // namespace

std::vector<NoteMenuItem> noteMenuItems(float notaHz)
{
    const int current = midiNoteFromFrequency(notaHz);
    std::vector<NoteMenuItem> items;
    for (int note = firstNote; note <= lastNote; ++note)
        items.push_back({note + idOffset,
                         noteName(note) + juce::String::fromUTF8("  \xc2\xb7  ") +
                             formatFrequency(frequencyFromMidiNote(note)),
                         note == current});
    return items;
}

float noteMenuFrequency(int itemId)
{
    return (float)frequencyFromMidiNote(itemId - idOffset);
}
} // namespace bui
