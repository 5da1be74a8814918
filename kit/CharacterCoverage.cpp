/*
 * Turns a font's character map into sorted, disjoint ranges of code points, which lookups then
 * search by bisection. Loading locates the cmap table, walks its Unicode subtables and lets the
 * reader for the matching format append ranges. The ranges are sorted and merged before use,
 * because the lookup depends on that order. The first subtable that yields a character wins and
 * subtables are never combined, so a 16-bit map counts only when no format 12 map gave anything.
 */
#include "kit/CharacterCoverage.h"

#include <algorithm>

namespace kez
{
namespace
{
juce::uint32 read16(const juce::uint8* p) noexcept
{
    return (juce::uint32)((p[0] << 8) | p[1]);
}

juce::uint32 read32(const juce::uint8* p) noexcept
{
    return ((juce::uint32)p[0] << 24) | ((juce::uint32)p[1] << 16) | ((juce::uint32)p[2] << 8) | p[3];
}

// Finds the table with the given four-letter tag; returns its start and length inside the file.
bool findTable(const juce::uint8* file, size_t size, const char* tag, size_t& offset, size_t& length)
{
    if (size < 12)
        return false;

    const auto numTables = read16(file + 4);

    for (juce::uint32 i = 0; i < numTables; ++i)
    {
        const size_t record = 12 + (size_t)i * 16;

        if (record + 16 > size)
            return false;

        if (std::equal(tag, tag + 4, reinterpret_cast<const char*>(file + record)))
        {
            offset = read32(file + record + 8);
            length = read32(file + record + 12);
            // Comparing with size - offset avoids a sum of two file values, and the first test
            // keeps that subtraction from wrapping.
            return offset < size && length <= size - offset;
        }
    }

    return false;
}
} // namespace

CharacterCoverage CharacterCoverage::fromFontFile(const void* data, size_t numBytes)
{
    CharacterCoverage coverage;
    const auto* file = static_cast<const juce::uint8*>(data);
    size_t cmapOffset = 0, cmapLength = 0;

    if (file == nullptr || !findTable(file, numBytes, "cmap", cmapOffset, cmapLength) || cmapLength < 4)
        return coverage;

    const auto* cmap = file + cmapOffset;
    const auto numSubtables = read16(cmap + 2);

    // Full-repertoire Unicode maps (format 12) are preferred over the 16-bit ones (format 4).
    for (const juce::uint32 wantedFormat : {12u, 4u})
    {
        for (juce::uint32 i = 0; i < numSubtables; ++i)
        {
            const size_t record = 4 + (size_t)i * 8;

            if (record + 8 > cmapLength)
                break;

            const auto platform = read16(cmap + record);
            const auto encoding = read16(cmap + record + 2);
            const size_t subtableOffset = read32(cmap + record + 4);
            // Platform 0 is Unicode itself; on platform 3 (Windows), encoding 1 covers the 16-bit
            // plane and 10 the full repertoire. Other encodings, such as Windows symbol fonts, are
            // passed over.
            const bool isUnicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));

            if (!isUnicode || subtableOffset + 2 > cmapLength)
                continue;

            const auto* subtable = cmap + subtableOffset;
            const auto available = cmapLength - subtableOffset;
            const auto format = read16(subtable);

            if (format != wantedFormat)
                continue;

            const bool ok = format == 12 ? coverage.readFormat12(subtable, available)
                                         : coverage.readFormat4(subtable, available);
            coverage.finish();

            if (ok && !coverage.isEmpty())
                return coverage;

            coverage.ranges.clear();
        }
    }

    return coverage;
}

bool CharacterCoverage::contains(juce::juce_wchar character) const noexcept
{
    const auto c = (juce::uint32)character;
    // Finds the first range starting after c, so only the one before it can hold c. With ranges
    // 32-126 and 160-255, 130 lands on the second, and the first ends at 126, so the answer is
    // false.
    auto it = std::upper_bound(ranges.begin(), ranges.end(), c,
                               [](juce::uint32 value, const Range& r) { return value < r.first; });

    return it != ranges.begin() && c <= std::prev(it)->last;
}

void CharacterCoverage::addCharacter(juce::uint32 character)
{
    addRange(character, character);
}

void CharacterCoverage::addRange(juce::uint32 first, juce::uint32 last)
{
    // Extends the last range only when the new one follows it directly: adding 65, 66 and 67
    // leaves the single range 65-67. Overlaps and ranges out of order wait for finish().
    if (!ranges.empty() && ranges.back().last + 1 == first)
        ranges.back().last = last;
    else
        ranges.push_back({first, last});
}

void CharacterCoverage::finish()
{
    std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.first < b.first; });
    std::vector<Range> merged;

    for (const auto& r : ranges)
    {
        // The + 1 also joins ranges that merely touch. The larger end is kept because a range may
        // lie inside the previous one: 10-50 followed by 20-30 must stay 10-50.
        if (!merged.empty() && r.first <= merged.back().last + 1)
            merged.back().last = std::max(merged.back().last, r.last);
        else
            merged.push_back(r);
    }

    ranges = std::move(merged);
}

bool CharacterCoverage::readFormat4(const juce::uint8* table, size_t available)
{
    if (available < 14)
        return false;

    const size_t length = std::min<size_t>(read16(table + 2), available);
    // The table stores twice the segment count.
    const size_t segCount = read16(table + 6) / 2;
    // Four parallel arrays of 16-bit values follow the 14-byte header, with one padding word after
    // the end codes. Three segments put them at 14, 22, 28 and 34.
    const size_t endCodes = 14, startCodes = endCodes + segCount * 2 + 2, deltas = startCodes + segCount * 2,
                 rangeOffsets = deltas + segCount * 2;

    if (rangeOffsets + segCount * 2 > length)
        return false;

    for (size_t s = 0; s < segCount; ++s)
    {
        const auto end = read16(table + endCodes + s * 2);
        const auto start = read16(table + startCodes + s * 2);
        const auto delta = read16(table + deltas + s * 2);
        const auto rangeOffset = read16(table + rangeOffsets + s * 2);

        // 0xFFFF is the closing segment's marker, not a character. A segment whose start lies
        // above its end adds nothing.
        for (juce::uint32 c = start; c <= end && c != 0xFFFF; ++c)
        {
            juce::uint32 glyph = 0;

            if (rangeOffset == 0)
            {
                // The delta works modulo 65536, so large values act as negative ones: character 65
                // with delta 65507 gives glyph 36.
                glyph = (c + delta) & 0xFFFF;
            }
            else
            {
                // The range offset counts bytes from its own entry in the array. With the array at
                // 34, segment 1, offset 4 and the segment's third character, the glyph index is at
                // 34 + 2 + 4 + 4 = 44.
                const size_t glyphIndexAt = rangeOffsets + s * 2 + rangeOffset + (c - start) * 2;

                if (glyphIndexAt + 2 > length)
                    break;

                glyph = read16(table + glyphIndexAt);

                // Glyph 0 means missing and must stay 0; adding the delta would make the character
                // look present.
                if (glyph != 0)
                    glyph = (glyph + delta) & 0xFFFF;
            }

            if (glyph != 0)
                addCharacter(c);
        }
    }

    return true;
}

bool CharacterCoverage::readFormat12(const juce::uint8* table, size_t available)
{
    if (available < 16)
        return false;

    const size_t length = std::min<size_t>(read32(table + 4), available);
    const size_t numGroups = read32(table + 12);

    if (numGroups > (length - 16) / 12)
        return false;

    for (size_t i = 0; i < numGroups; ++i)
    {
        const auto* group = table + 16 + i * 12;
        auto first = read32(group);
        const auto last = std::min<juce::uint32>(read32(group + 4), 0x10FFFF);

        // A group that starts at glyph 0 maps its first character to the missing-glyph shape.
        if (read32(group + 8) == 0)
            ++first;

        // A one-character group that began at glyph 0 now has first above last and is dropped.
        if (first <= last)
            addRange(first, last);
    }

    return true;
}
} // namespace kez
