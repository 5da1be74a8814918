/*
 * Reads header fields at absolute positions and counts the entries a walk has taken. Every field
 * read goes through readAt, which checks the range with holds before it moves the one buffered
 * stream. Since each read sets the position first, fields can be asked for in any order.
 */
#include "processor/HeaderWalk.h"

namespace
{
// Chunk headers lie close together, and the data in between is skipped: a small buffer serves them.
constexpr int bufferBytes = 4096;
} // namespace

HeaderBytes::HeaderBytes(juce::InputStream& source)
    : stream(source, bufferBytes), totalBytes(std::max<juce::int64>(0, source.getTotalLength()))
{
}

bool HeaderBytes::holds(juce::int64 position, juce::int64 bytes) const
{
    // Subtracting from the total, where adding to a huge position could overflow. With 100 bytes
    // in all, 2 fit at position 98 but 4 don't, as 98 > 96.
    return position >= 0 && bytes >= 0 && position <= totalBytes - bytes;
}

bool HeaderBytes::readAt(juce::int64 position, unsigned char* bytes, int count)
{
    return holds(position, count) && stream.setPosition(position) && stream.read(bytes, count) == count;
}

juce::uint8 HeaderBytes::byteAt(juce::int64 position)
{
    unsigned char b[1];
    return readAt(position, b, 1) ? b[0] : 0;
}

juce::uint16 HeaderBytes::littleEndian16(juce::int64 position)
{
    unsigned char b[2];
    return readAt(position, b, 2) ? juce::ByteOrder::littleEndianShort(b) : 0;
}

juce::uint32 HeaderBytes::littleEndian32(juce::int64 position)
{
    unsigned char b[4];
    return readAt(position, b, 4) ? juce::ByteOrder::littleEndianInt(b) : 0;
}

juce::int64 HeaderBytes::littleEndian64(juce::int64 position)
{
    unsigned char b[8];
    return readAt(position, b, 8) ? (juce::int64)juce::ByteOrder::littleEndianInt64(b) : 0;
}

juce::uint16 HeaderBytes::bigEndian16(juce::int64 position)
{
    unsigned char b[2];
    return readAt(position, b, 2) ? juce::ByteOrder::bigEndianShort(b) : 0;
}

juce::uint32 HeaderBytes::bigEndian32(juce::int64 position)
{
    unsigned char b[4];
    return readAt(position, b, 4) ? juce::ByteOrder::bigEndianInt(b) : 0;
}

bool HeaderEntryBudget::take(juce::int64 entries)
{
    // A negative count adds nothing, so it can't win back budget.
    taken += std::max<juce::int64>(0, entries);
    // A total of 8192 still passes, 8193 fails.
    return taken <= mostEntries;
}
