#pragma once

#include <juce_core/juce_core.h>

// JUCE's WAV reader believes the header it reads: it allocates whatever a metadata chunk (bext, smpl,
// inst, cue) claims, gigabytes from a file of a few bytes, and for hundreds of channels it makes channel
// types that do not exist. True when no such chunk claims more bytes than the stream holds and no format
// chunk has more than `mostChannels` channels; true as well for anything that is not RIFF or RF64 (other
// readers' business). Walks the chunks as JUCE's reader does; leaves the stream's position anywhere.
bool isSaneWavHeader(juce::InputStream& in, unsigned int mostChannels);
