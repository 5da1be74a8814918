/*
 * Walks the chunk list of a RIFF or RF64 stream by absolute position, reading headers and a
 * channel count but no chunk bodies. The first oversized metadata chunk or overfull format chunk
 * ends the walk with false; running out of chunks gives true. RF64 keeps its 64-bit sizes in a
 * ds64 chunk, which is read before the walk begins.
 */
#include "processor/WavHeaderCheck.h"

#include <limits>

namespace
{
// Puts the first character in the lowest byte, as readInt() does with little-endian data: "RIFF"
// becomes 0x46464952.
constexpr juce::uint32 chunkName(const char name[5])
{
    return (juce::uint32)(unsigned char)name[0] | (juce::uint32)(unsigned char)name[1] << 8 |
           (juce::uint32)(unsigned char)name[2] << 16 | (juce::uint32)(unsigned char)name[3] << 24;
}

// The chunks that JUCE's reader copies into a buffer of the size the chunk claims.
bool isReadIntoMemory(juce::uint32 type)
{
    return type == chunkName("bext") || type == chunkName("smpl") || type == chunkName("inst") ||
           type == chunkName("cue ");
}
} // namespace

bool isSaneWavHeader(juce::InputStream& in, unsigned int mostChannels)
{
    const juce::int64 size = in.getTotalLength();
    if (size < 12 || !in.setPosition(0))
        return true;
    const auto first = (juce::uint32)in.readInt();
    const bool isRF64 = first == chunkName("RF64");
    if (!isRF64 && first != chunkName("RIFF"))
        return true;
    // The stored size leaves out the first 8 bytes. Widening before the addition keeps 0xFFFFFFFF
    // from wrapping to 7.
    juce::int64 end = (juce::int64)(juce::uint32)in.readInt() + 8;
    if (in.readInt() != (int)chunkName("WAVE"))
        return true;

    juce::int64 dataLength = 0;
    juce::int64 position = 12;
    if (isRF64)
    {
        if (in.readInt() != (int)chunkName("ds64"))
            return true;
        const auto length = (juce::uint32)in.readInt();
        if (length < 28)
            return true;
        // JUCE takes these as unsigned: a size beyond the stream means "to its end".
        const juce::int64 riffSize = in.readInt64();
        end = riffSize < 0 || riffSize > size ? std::numeric_limits<juce::int64>::max() : riffSize + 8;
        dataLength = in.readInt64();
        position = 20 + (juce::int64)length + (length & 1);
    }

    while (position < end && position + 8 <= size)
    {
        in.setPosition(position);
        const auto type = (juce::uint32)in.readInt();
        const auto length = (juce::uint32)in.readInt();
        // Bodies of odd length have a pad byte: a 5-byte chunk at 12 ends at 12 + 8 + 5 + 1 = 26.
        juce::int64 chunkEnd = position + 8 + (juce::int64)length + (length & 1);
        if (type == chunkName("fmt "))
        {
            // Skips the format tag; the channel count follows it.
            in.skipNextBytes(2);
            if ((unsigned int)(juce::uint16)in.readShort() > mostChannels)
                return false;
        }
        else if (type == chunkName("data"))
        {
            if (isRF64 && dataLength > 0)
                chunkEnd = dataLength > size ? size + 1 : position + 8 + dataLength + (dataLength & 1);
        }
        else if (isReadIntoMemory(type) && position + 8 + (juce::int64)length > size)
            return false;
        if (chunkEnd <= position)
            return false;
        position = chunkEnd;
    }
    return true;
}
