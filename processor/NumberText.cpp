/*
 * Turns text into a double in three steps: trim white space and sign, check the grammar by hand,
 * then let std::from_chars convert. The hand-written check decides what counts as a number, so the
 * conversion never sees words such as "inf" or "nan". When the conversion reports a range error,
 * the text is measured a second time to choose between infinity and zero.
 */
#include "processor/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace
{
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Where a number's decimal point sits relative to its first non-zero digit, plus its exponent; kept
// within bounds however long the digits run. Positive means large, zero or below means small.
long long magnitudeOf(const char* begin, const char* end)
{
    // Stopping the counters here leaves ample room in a long long: the exponent passes the bound
    // by one digit at most before its loop ends.
    constexpr long long bound = 1000000000LL;
    long long digitsBeforePoint = 0;
    long long leadingZerosAfterPoint = 0;
    bool seenPoint = false, seenNonZero = false;
    const char* p = begin;
    for (; p != end && (isDigit(*p) || *p == '.'); ++p)
    {
        if (*p == '.')
            seenPoint = true;
        else if (*p != '0' || seenNonZero)
        {
            seenNonZero = true;
            if (!seenPoint && digitsBeforePoint < bound)
                ++digitsBeforePoint;
        }
        else if (seenPoint && leadingZerosAfterPoint < bound)
            ++leadingZerosAfterPoint;
    }
    long long exponent = 0;
    if (p != end && (*p == 'e' || *p == 'E'))
    {
        ++p;
        const bool negative = p != end && *p == '-';
        if (p != end && (*p == '-' || *p == '+'))
            ++p;
        for (; p != end && exponent < bound; ++p)
            exponent = exponent * 10 + (*p - '0');
        if (negative)
            exponent = -exponent;
    }
    // For "0.001e400" this is -2 + 400 = 398, so large; for "12e-400" it is 2 - 400 = -398, so
    // small.
    return (digitsBeforePoint > 0 ? digitsBeforePoint : -leadingZerosAfterPoint) + exponent;
}

// Digits with at most one point and at least one digit, then an optional exponent with digits.
bool isDecimalNumber(const char* begin, const char* end)
{
    const char* p = begin;
    int digits = 0;
    for (; p != end && isDigit(*p); ++p)
        ++digits;
    if (p != end && *p == '.')
        for (++p; p != end && isDigit(*p); ++p)
            ++digits;
    // Refuses an empty text and a lone point, while "5." and ".5" pass.
    if (digits == 0)
        return false;
    if (p != end && (*p == 'e' || *p == 'E'))
    {
        ++p;
        if (p != end && (*p == '-' || *p == '+'))
            ++p;
        if (p == end || !isDigit(*p))
            return false;
        while (p != end && isDigit(*p))
            ++p;
    }
    return p == end;
}
} // namespace

double readNumberText(juce::StringRef text)
{
    constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
    const char* begin = text.text.getAddress();
    // sizeInBytes counts the terminating zero, which is not part of the number.
    const char* end = begin + text.text.sizeInBytes() - 1;
    while (begin != end && isSpace(*begin))
        ++begin;
    while (end != begin && isSpace(end[-1]))
        --end;

    // std::from_chars does not accept a leading '+', so the sign is taken off here. A second sign,
    // as in "+-3", then fails the grammar check.
    bool negative = false;
    if (begin != end && (*begin == '-' || *begin == '+'))
    {
        negative = *begin == '-';
        ++begin;
    }
    if (!isDecimalNumber(begin, end))
        return notANumber;

    double value = 0.0;
    const auto [last, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (last != end)
        return notANumber;
    // The error code is the same for too large and too small, and `value` is left unset by it.
    if (error == std::errc::result_out_of_range)
        value = magnitudeOf(begin, end) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    else if (error != std::errc())
        return notANumber;
    return negative ? -value : value;
}
