#pragma once

#include <juce_core/juce_core.h>

// JUCE's AIFF reader believes the header it reads: it allocates whatever an instrument chunk claims,
// gigabytes from a file of a few bytes; it reads as many markers or comments as a chunk's count says, on
// past the chunk and the file's end; and an Apple category chunk too short for its own header makes it
// read the rest of the file into memory, again for each such chunk. True when none of these lies and the
// header is not so long that reading it would hold the caller (see HeaderEntryBudget); true as well for
// anything that is not AIFF or AIFC (other readers' business). Walks the chunks as JUCE's reader does,
// through a buffer; leaves the stream's position anywhere.
bool isSaneAiffHeader(juce::InputStream& in);
