#include "processor/PlainXmlText.h"
#include "processor/Utf8Text.h"

#include <cstring>
#include <initializer_list>

namespace
{
// A state or a preset is a root element and one level of children.
constexpr int deepestNesting = 16;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// ASCII only, so names with accented letters are refused although XML allows them.
bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == ':' || c == '.';
}

// JUCE's writer puts every character it does not write as is into a reference, control characters
// and U+FFFE included (a click sample's path may hold them), so whatever it wrote must read back. NUL
// would end JUCE's string there; a surrogate or a code beyond U+10FFFF is no character at all.
bool isReferableCharacter(long code)
{
    return (code >= 0x1 && code <= 0xd7ff) || (code >= 0xe000 && code <= 0x10ffff);
}

// Needs `at` to be no greater than `size`: the subtraction is unsigned and would wrap to a huge
// number.
bool startsWith(const char* text, size_t size, size_t at, const char* word)
{
    const size_t length = std::strlen(word);
    return size - at >= length && std::memcmp(text + at, word, length) == 0;
}

// A reference starting at the '&' at `at`; on success `at` is left on its ';'.
bool readEntity(const char* text, size_t size, size_t& at)
{
    for (const char* named : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
        if (startsWith(text, size, at, named))
        {
            at += std::strlen(named) - 1;
            return true;
        }
    if (!startsWith(text, size, at, "&#"))
        return false;

    size_t i = at + 2;
    const bool hex = i < size && (text[i] == 'x' || text[i] == 'X');
    if (hex)
        ++i;
    long code = 0;
    int digits = 0;
    for (; i < size && text[i] != ';'; ++i, ++digits)
    {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0 || digits >= 8)
            return false;
        code = code * (hex ? 16 : 10) + digit;
    }
    if (i == size || digits == 0 || !isReferableCharacter(code))
        return false;
    at = i;
    return true;
}

// The start tag whose name begins at `at`: name, attributes with quoted values, then ">" or "/>". On
// success `at` is left on the closing '>' and `selfClosing` says which end it had.
bool readStartTag(const char* text, size_t size, size_t& at, bool& selfClosing)
{
    // Works on a copy, so `at` moves only on success. The name test also turns away "<!DOCTYPE",
    // "<!--" and "<![CDATA[", since '!' is not a name character.
    size_t i = at;
    if (i == size || !isNameChar(text[i]))
        return false;
    while (i < size && isNameChar(text[i]))
        ++i;
    for (;;)
    {
        while (i < size && isSpace(text[i]))
            ++i;
        if (i == size)
            return false;
        if (text[i] == '>' || (text[i] == '/' && i + 1 < size && text[i + 1] == '>'))
        {
            selfClosing = text[i] == '/';
            at = selfClosing ? i + 1 : i;
            return true;
        }
        if (!isNameChar(text[i]))
            return false;
        while (i < size && isNameChar(text[i]))
            ++i;
        while (i < size && isSpace(text[i]))
            ++i;
        if (i == size || text[i] != '=')
            return false;
        ++i;
        while (i < size && isSpace(text[i]))
            ++i;
        if (i == size || (text[i] != '"' && text[i] != '\''))
            return false;
        const char quote = text[i++];
        // A '>' inside a value is allowed and does not end the tag. After a reference, `i` is on
        // its ';', which the loop then steps over.
        for (; i < size && text[i] != quote; ++i)
            if (text[i] == '<' || (text[i] == '&' && !readEntity(text, size, i)))
                return false;
        if (i == size)
            return false;
        ++i;
    }
}

// Checks the kinds of markup and the depth, not full well-formedness: the names of end tags are
// not compared with those of their start tags.
bool isPlainShallowMarkup(const char* text, size_t size)
{
    int depth = 0;
    bool inProlog = true;
    for (size_t i = 0; i < size; ++i)
    {
        if (text[i] == '&')
        {
            if (!readEntity(text, size, i))
                return false;
            continue;
        }
        if (text[i] != '<')
            continue;

        // For a '<' that ends the text this is 0, which leads to readStartTag, where the missing
        // name is refused.
        const char next = i + 1 < size ? text[i + 1] : 0;
        if (next == '?')
        {
            // Instructions are accepted only before the first start tag.
            if (!inProlog)
                return false;
            const char* end = nullptr;
            // Starts after "<?", so that in "<?>" the same '?' cannot serve as both opening and
            // closing.
            for (size_t k = i + 2; k + 1 < size && end == nullptr; ++k)
                if (text[k] == '?' && text[k + 1] == '>')
                    end = text + k + 1;
            if (end == nullptr)
                return false;
            i = (size_t)(end - text);
        }
        else if (next == '/')
        {
            const void* end = std::memchr(text + i, '>', size - i);
            // Going below zero means an end tag with nothing open.
            if (end == nullptr || --depth < 0)
                return false;
            i = (size_t)(static_cast<const char*>(end) - text);
        }
        else
        {
            inProlog = false;
            bool selfClosing = false;
            ++i;
            if (!readStartTag(text, size, i, selfClosing))
                return false;
            // Self-closing elements add no level; the seventeenth open element is refused.
            if (!selfClosing && ++depth > deepestNesting)
                return false;
        }
    }
    return true;
}
} // namespace

bool isPlainXmlText(const char* text, size_t size)
{
    // NUL is valid UTF-8, so it needs a check of its own. The encoding check comes first, and the
    // scan runs only on text that passed both.
    return isValidUtf8(text, size) && std::memchr(text, 0, size) == nullptr &&
           isPlainShallowMarkup(text, size);
}
