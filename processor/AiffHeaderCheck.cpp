#include "processor/AiffHeaderCheck.h"
#include "processor/HeaderWalk.h"

#include <set>
#include <vector>

namespace
{
// Walks the entries of a marker (MARK) or comment (COMT) chunk as JUCE reads them; false when the count
// at the chunk's start promises more entries than the chunk and the file hold.
bool entriesFit(HeaderBytes& bytes, juce::int64 body, juce::int64 chunkEnd, bool markers,
                HeaderEntryBudget& budget)
{
    const int count = bytes.bigEndian16(body);
    const auto end = std::min(chunkEnd, bytes.size());
    juce::int64 position = body + 2;
    for (int i = 0; i < count; ++i)
    {
        if (!budget.take(1))
            return false;
        juce::int64 entryBytes = 0;
        if (markers)
        {
            // Identifier, position and a Pascal string: its length byte and text, padded to an even size.
            const juce::int64 text = bytes.byteAt(position + 6);
            entryBytes = 7 + text + ((text & 1) == 0 ? 1 : 0);
        }
        else
        {
            // Time stamp, marker, and a text of the given length padded to an even one.
            const juce::int64 text = bytes.bigEndian16(position + 6);
            entryBytes = 8 + text + (text & 1);
        }
        if (position + entryBytes > end)
            return false;
        position += entryBytes;
    }
    return true;
}

// JUCE's reader splits an Apple category chunk's text into tags of 50 bytes (118 for a genre), stepping
// over empty ones, and looks at the first three bytes of every place it steps to: a tag that starts in
// the last two bytes makes it read past its copy of the text. Which tags are genres is JUCE's list, so
// both steps are followed after every tag. `start` and `end` bound the text.
bool categoryTagsFit(HeaderBytes& bytes, juce::int64 start, juce::int64 end, HeaderEntryBudget& budget)
{
    bool readsPastEnd = false;
    // A capital and two small letters, each byte read only when the one before passes, as JUCE does.
    auto startsTag = [&](juce::int64 at)
    {
        for (juce::int64 i = 0; i < 3; ++i)
        {
            if (at + i >= end)
            {
                readsPastEnd = true;
                return false;
            }
            const auto c = bytes.byteAt(at + i);
            if (i == 0 ? (c < 'A' || c > 'Z') : (c < 'a' || c > 'z'))
                return false;
        }
        return true;
    };

    std::vector<juce::int64> toVisit{start};
    std::set<juce::int64> visited;
    while (!toVisit.empty())
    {
        const auto at = toVisit.back();
        toVisit.pop_back();
        if (at >= end || !visited.insert(at).second)
            continue;
        if (!budget.take(1))
            return false;
        const bool isTag = startsTag(at);
        if (readsPastEnd)
            return false;
        for (const juce::int64 step : {50, 118})
        {
            if (step == 118 && !isTag)
                break;
            auto next = at + step;
            if (next < end && bytes.byteAt(next) == 0)
            {
                // JUCE checks that each of these lies within the text before it looks.
                if (next + 52 < end && startsTag(next + 50))
                    next += 50;
                else if (next + 120 < end && startsTag(next + 118))
                    next += 118;
                else if (next + 170 < end && startsTag(next + 168))
                    next += 168;
            }
            toVisit.push_back(next);
        }
    }
    return true;
}

// Where JUCE's reader gives up on the format chunk: a rate beyond what its conversion takes, or a
// compression it does not decode.
bool endsJucesWalk(HeaderBytes& bytes, juce::int64 body, juce::uint32 length)
{
    const int exponentHigh = bytes.byteAt(body + 8);
    if ((exponentHigh & 0x80) != 0 || exponentHigh <= 0x3f || exponentHigh > 0x40 ||
        (exponentHigh == 0x40 && bytes.byteAt(body + 9) > 0x1c))
        return true;
    if (length <= 18)
        return false;
    const auto compression = bytes.littleEndian32(body + 18);
    return compression != chunkName("NONE") && compression != chunkName("twos") &&
           compression != chunkName("sowt") && compression != chunkName("fl32") &&
           compression != chunkName("FL32");
}
} // namespace

bool isSaneAiffHeader(juce::InputStream& in)
{
    HeaderBytes bytes(in);
    if (bytes.size() < 12 || bytes.littleEndian32(0) != chunkName("FORM"))
        return true;
    const auto form = bytes.littleEndian32(8);
    if (form != chunkName("AIFF") && form != chunkName("AIFC"))
        return true;
    // JUCE reads the form's size as signed: a negative one ends the walk before it starts.
    const juce::int64 end = 8 + (juce::int64)(juce::int32)bytes.bigEndian32(4);

    HeaderEntryBudget budget;
    bool hasVersion = false, hasFormat = false, hasSound = false;
    for (juce::int64 position = 12; position < end && bytes.holds(position, 8);)
    {
        if (!budget.take(1))
            return false;
        const auto type = bytes.littleEndian32(position);
        const auto length = bytes.bigEndian32(position + 4);
        const juce::int64 body = position + 8;
        const juce::int64 chunkEnd = body + (juce::int64)length;
        if (type == chunkName("FVER"))
        {
            hasVersion = true;
            const auto version = bytes.bigEndian32(body);
            if (version != 0 && version != 0xa2805140)
                break;
        }
        else if (type == chunkName("COMM"))
        {
            hasFormat = true;
            if (endsJucesWalk(bytes, body, length))
                break;
        }
        else if (type == chunkName("SSND"))
        {
            hasSound = true;
        }
        else if (type == chunkName("MARK") || type == chunkName("COMT"))
        {
            if (!entriesFit(bytes, body, chunkEnd, type == chunkName("MARK"), budget))
                return false;
        }
        else if (type == chunkName("INST"))
        {
            if (!bytes.holds(body, length))
                return false;
        }
        else if (type == chunkName("cate"))
        {
            // JUCE reads the text after a 4-byte header; a shorter chunk makes it read the rest of the file.
            if (length < 4 || !categoryTagsFit(bytes, body + 4, std::min(chunkEnd, bytes.size()), budget))
                return false;
        }
        else if (type != chunkName("basc") && ((hasVersion && hasFormat && hasSound) || body >= bytes.size()))
        {
            break; // where JUCE's reader stops
        }
        position = chunkEnd + (chunkEnd & 1);
    }
    return true;
}
