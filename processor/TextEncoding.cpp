/*
 * Turns the bytes of a text file into UTF-8 by looking at the mark they start with. Text without a
 * mark and text after a UTF-8 mark are copied unchecked, while UTF-16 is decoded unit by unit and
 * re-encoded. Only the UTF-16 path can give nothing; a mark with no text after it gives an empty
 * string.
 */
#include "processor/TextEncoding.h"

#include <cstdint>
#include <initializer_list>

namespace
{
bool startsWith(const unsigned char* bytes, size_t size, std::initializer_list<unsigned char> mark)
{
    if (size < mark.size())
        return false;
    size_t i = 0;
    for (const auto byte : mark)
        if (bytes[i++] != byte)
            return false;
    return true;
}

// Picks the shortest form for the code: 0xe9 takes two bytes, 0xc0 | 3 and 0x80 | 0x29, so c3 a9.
// Surrogates are not refused here; the caller filters them out.
void appendUtf8(std::string& text, uint32_t code)
{
    if (code < 0x80)
        text += (char)code;
    else if (code < 0x800)
    {
        text += (char)(0xc0 | (code >> 6));
        text += (char)(0x80 | (code & 0x3f));
    }
    else if (code < 0x10000)
    {
        text += (char)(0xe0 | (code >> 12));
        text += (char)(0x80 | ((code >> 6) & 0x3f));
        text += (char)(0x80 | (code & 0x3f));
    }
    else
    {
        text += (char)(0xf0 | (code >> 18));
        text += (char)(0x80 | ((code >> 12) & 0x3f));
        text += (char)(0x80 | ((code >> 6) & 0x3f));
        text += (char)(0x80 | (code & 0x3f));
    }
}

std::optional<std::string> utf8FromUtf16(const unsigned char* bytes, size_t size, bool bigEndian)
{
    // An even size also keeps the bytes[i + 1] in unitAt within range.
    if (size % 2 != 0)
        return std::nullopt;
    auto unitAt = [&](size_t i) -> uint32_t {
        return bigEndian ? (uint32_t)(bytes[i] << 8 | bytes[i + 1])
                         : (uint32_t)(bytes[i + 1] << 8 | bytes[i]);
    };

    std::string text;
    // The worst case is a 2-byte unit that becomes 3 bytes; a 4-byte pair stays at 4.
    text.reserve(size + size / 2);
    for (size_t i = 0; i < size; i += 2)
    {
        const uint32_t unit = unitAt(i);
        // A low surrogate is valid only after a high one, and that case consumes it below.
        if (unit >= 0xdc00 && unit <= 0xdfff)
            return std::nullopt;
        if (unit < 0xd800 || unit > 0xdbff)
        {
            appendUtf8(text, unit);
            continue;
        }
        if (i + 2 >= size)
            return std::nullopt;
        const uint32_t low = unitAt(i + 2);
        if (low < 0xdc00 || low > 0xdfff)
            return std::nullopt;
        // Each half carries 10 bits above 0x10000: d83d de00 gives 0x10000 + 0xf400 + 0x200 =
        // 0x1f600.
        appendUtf8(text, 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00));
        i += 2;
    }
    return text;
}
} // namespace

std::optional<std::string> utf8FromMarkedText(const char* data, size_t size)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    if (startsWith(bytes, size, {0xef, 0xbb, 0xbf}))
        return std::string(data + 3, size - 3);
    if (startsWith(bytes, size, {0xff, 0xfe}))
        return utf8FromUtf16(bytes + 2, size - 2, false);
    if (startsWith(bytes, size, {0xfe, 0xff}))
        return utf8FromUtf16(bytes + 2, size - 2, true);
    return std::string(data, size);
}
