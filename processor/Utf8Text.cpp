/*
 * Checks that bytes are well-formed UTF-8 and shortens text to a byte limit without splitting a
 * character. The check walks from lead byte to lead byte and stops at the first bad sequence;
 * empty input passes.
 */
#include "processor/Utf8Text.h"

namespace
{
bool isContinuation(unsigned char byte)
{
    return (byte & 0xc0) == 0x80;
}
} // namespace

bool isValidUtf8(const char* bytes, size_t size)
{
    const auto* text = reinterpret_cast<const unsigned char*>(bytes);
    size_t i = 0;
    while (i < size)
    {
        const unsigned char lead = text[i];
        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        // The range allowed for the byte after the lead rules out overlong forms, surrogates and code
        // points beyond U+10FFFF; every further byte is a plain continuation byte.
        size_t length = 0;
        unsigned char secondLow = 0x80, secondHigh = 0xbf;
        // c0 and c1 could only begin overlong forms, and 80 to bf are continuation bytes, so none
        // of them is accepted as a lead.
        if (lead >= 0xc2 && lead <= 0xdf)
            length = 2;
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            length = 3;
            if (lead == 0xe0)
                secondLow = 0xa0;
            else if (lead == 0xed)
                secondHigh = 0x9f;
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            length = 4;
            if (lead == 0xf0)
                secondLow = 0x90;
            else if (lead == 0xf4)
                secondHigh = 0x8f;
        }
        else
            return false;

        // Must come before the reads at i + 1 and beyond.
        if (size - i < length)
            return false;
        if (text[i + 1] < secondLow || text[i + 1] > secondHigh)
            return false;
        for (size_t k = 2; k < length; ++k)
            if (!isContinuation(text[i + k]))
                return false;
        i += length;
    }
    return true;
}

juce::String firstUtf8Bytes(const juce::String& text, size_t maxBytes)
{
    const char* bytes = text.toRawUTF8();
    const size_t size = text.getNumBytesAsUTF8();
    if (size <= maxBytes)
        return text;
    size_t end = maxBytes;
    // bytes[end] is the first byte dropped; a continuation byte there means the cut splits a
    // character. For 61 c3 a9 and a limit of 2, end moves from a9 back to c3, leaving 61.
    while (end > 0 && isContinuation((unsigned char)bytes[end]))
        --end;
    return juce::String::fromUTF8(bytes, (int)end);
}
