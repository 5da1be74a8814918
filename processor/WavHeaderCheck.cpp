#include "processor/WavHeaderCheck.h"
#include "processor/HeaderWalk.h"

#include <limits>

namespace
{
// The chunks that JUCE's reader copies into a buffer of the size the chunk claims.
bool isReadIntoMemory(juce::uint32 type)
{
    return type == chunkName("bext") || type == chunkName("smpl") || type == chunkName("inst") ||
           type == chunkName("INST") || type == chunkName("cue ");
}

// The other chunks that JUCE's reader knows: it reads them (no further than the file holds) even when
// they are empty, where an empty chunk of any other name ends its walk.
bool isOtherChunkJuceReads(juce::uint32 type)
{
    return type == chunkName("axml") || type == chunkName("iXML") || type == chunkName("acid") ||
           type == chunkName("Trkn");
}

// JUCE's reader walks a label list's entries until it reaches the list's end: once an entry starts past
// the file's end it never gets there, and an entry too short for its own fixed fields makes it read the
// rest of the file into memory, again for every such entry. `start` is the first entry, `end` the list
// chunk's end.
bool isSaneLabelList(HeaderBytes& bytes, juce::int64 start, juce::int64 end, HeaderEntryBudget& budget)
{
    for (juce::int64 position = start; position < end;)
    {
        if (!budget.take(1) || !bytes.holds(position, 8))
            return false;
        const auto type = bytes.littleEndian32(position);
        const auto length = bytes.littleEndian32(position + 4);
        if (((type == chunkName("labl") || type == chunkName("note")) && length < 4) ||
            (type == chunkName("ltxt") && length < 20))
            return false;
        position += 8 + (juce::int64)length + (length & 1);
    }
    return true;
}
} // namespace

bool isSaneWavHeader(juce::InputStream& in, unsigned int mostChannels)
{
    HeaderBytes bytes(in);
    const juce::int64 size = bytes.size();
    if (size < 12)
        return true;
    const auto first = bytes.littleEndian32(0);
    const bool isRF64 = first == chunkName("RF64");
    if ((!isRF64 && first != chunkName("RIFF")) || bytes.littleEndian32(8) != chunkName("WAVE"))
        return true;
    juce::int64 end = (juce::int64)bytes.littleEndian32(4) + 8;

    juce::int64 dataLength = 0;
    juce::int64 position = 12;
    if (isRF64)
    {
        if (bytes.littleEndian32(12) != chunkName("ds64"))
            return true;
        const auto length = bytes.littleEndian32(16);
        if (length < 28)
            return true;
        // JUCE takes these as unsigned: a size beyond the stream means "to its end".
        const juce::int64 riffSize = bytes.littleEndian64(20);
        end = riffSize < 0 || riffSize > size ? std::numeric_limits<juce::int64>::max() : riffSize + 8;
        dataLength = bytes.littleEndian64(28);
        position = 20 + (juce::int64)length + (length & 1);
    }

    HeaderEntryBudget budget;
    // As JUCE's reader: chunk after chunk until the RIFF size or the stream ends.
    while (position < end && bytes.holds(position, 8))
    {
        if (!budget.take(1))
            return false;
        const auto type = bytes.littleEndian32(position);
        const auto length = bytes.littleEndian32(position + 4);
        const juce::int64 body = position + 8;
        juce::int64 chunkEnd = body + (juce::int64)length + (length & 1);
        if (type == chunkName("fmt "))
        {
            if ((unsigned int)bytes.littleEndian16(body + 2) > mostChannels)
                return false;
        }
        else if (type == chunkName("data"))
        {
            if (isRF64 && dataLength > 0)
                chunkEnd = dataLength > size ? size + 1 : body + dataLength + (dataLength & 1);
        }
        else if (isReadIntoMemory(type))
        {
            if (!bytes.holds(body, length))
                return false;
        }
        else if (type == chunkName("LIST"))
        {
            const auto listType = bytes.littleEndian32(body);
            const juce::int64 listEnd = body + (juce::int64)length + (length & 1);
            if (listType == chunkName("adtl") && !isSaneLabelList(bytes, body + 4, listEnd, budget))
                return false;
            // JUCE steps through an info list in steps of as little as 8 bytes, up to the list's or the
            // file's end.
            if ((listType == chunkName("info") || listType == chunkName("INFO")) &&
                !budget.take((std::min(listEnd, size) - body) / 8))
                return false;
        }
        else if (length == 0 && !isOtherChunkJuceReads(type))
        {
            break; // where JUCE's reader stops
        }
        position = chunkEnd;
    }
    return true;
}
