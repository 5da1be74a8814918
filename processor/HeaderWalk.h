#pragma once

#include <juce_core/juce_core.h>

// What the WAV and AIFF header checks share: reading a header's fields at any position, and a bound on
// how many chunks and entries they walk.

// Reads at any position through a buffer, so that walking thousands of small chunks copies memory instead
// of making a system call for every field. A field that does not lie wholly inside the stream reads as 0.
class HeaderBytes
{
public:
    explicit HeaderBytes(juce::InputStream& source);

    juce::int64 size() const { return totalBytes; }
    bool holds(juce::int64 position, juce::int64 bytes) const;

    juce::uint8 byteAt(juce::int64 position);
    juce::uint16 littleEndian16(juce::int64 position);
    juce::uint32 littleEndian32(juce::int64 position);
    juce::int64 littleEndian64(juce::int64 position);
    juce::uint16 bigEndian16(juce::int64 position);
    juce::uint32 bigEndian32(juce::int64 position);

private:
    bool readAt(juce::int64 position, unsigned char* bytes, int count);

    juce::BufferedInputStream stream;
    juce::int64 totalBytes;
};

// A four-character chunk name as the header checks compare it: the first character in the lowest byte.
constexpr juce::uint32 chunkName(const char name[5])
{
    return (juce::uint32)(unsigned char)name[0] | (juce::uint32)(unsigned char)name[1] << 8 |
           (juce::uint32)(unsigned char)name[2] << 16 | (juce::uint32)(unsigned char)name[3] << 24;
}

// JUCE's readers step through every chunk of a header, and through every entry of a list of labels,
// markers or comments, with a few unbuffered reads and some string work each: a million of them hold the
// message thread for seconds. Real files have tens; a header that would make JUCE step more often than
// this (about 60 ms of its work) is refused.
class HeaderEntryBudget
{
public:
    // False once more entries have been taken than the bound allows.
    bool take(juce::int64 entries);

private:
    static constexpr juce::int64 mostEntries = 8192;
    juce::int64 taken = 0;
};
