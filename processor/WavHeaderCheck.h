#pragma once

#include <juce_core/juce_core.h>

// JUCE's WAV reader believes the header it reads: it allocates whatever a metadata chunk (bext, smpl,
// inst or INST, cue) claims, gigabytes from a file of a few bytes; it walks a label list until the list's
// end, for ever once an entry starts past the file's end, and rereads the rest of the file for each label
// too short for its own fields; and for hundreds of channels it makes channel types that do not exist.
// True when none of these lies, no format chunk has more than `mostChannels` channels and the header is
// not so long that reading it would hold the caller (HeaderEntryBudget); true as well for anything that
// is not RIFF or RF64 (other readers' business). Walks the chunks as JUCE's reader does, through a
// buffer, and stops where it stops (at an empty chunk of a name it does not know); leaves the stream's
// position anywhere.
bool isSaneWavHeader(juce::InputStream& in, unsigned int mostChannels);
