/*
 * Gives a target file a hidden neighbour to be written first, and later finds and deletes such
 * neighbours by name. Both sides share the digit count and extension, so a pattern changed on one
 * side only leaves files unrecognised. Clean-up goes by name alone, so it must run before a new
 * sibling is written, or it would match that one too.
 */
#include "processor/TemporarySibling.h"

namespace
{
constexpr int hexDigits = 8;
const char* const temporaryExtension = ".tmp";

juce::String randomHexDigits()
{
    // Padding keeps the width at 8 (0x1f gives "0000001f"), which isLeftoverOf requires exactly.
    return juce::String::toHexString(juce::Random::getSystemRandom().nextInt()).paddedLeft('0', hexDigits);
}

bool isHexDigits(const juce::String& text, int minimumLength, int maximumLength)
{
    return text.length() >= minimumLength && text.length() <= maximumLength &&
           text.containsOnly("0123456789abcdefABCDEF");
}

// `name` is `prefix` + hex digits + `suffix`.
bool isNumbered(const juce::String& name, const juce::String& prefix, const juce::String& suffix,
                int minimumDigits)
{
    // The length test stops prefix and suffix from sharing characters: ".tema.txt.tmp" (13) passes
    // both other tests for ".tema.txt." and ".tmp" (10 + 4).
    if (!name.startsWith(prefix) || !name.endsWith(suffix) ||
        name.length() < prefix.length() + suffix.length())
        return false;
    const auto digits = name.substring(prefix.length(), name.length() - suffix.length());
    return isHexDigits(digits, minimumDigits, hexDigits);
}

bool isLeftoverOf(const juce::File& target, const juce::String& name)
{
    return isNumbered(name, "." + target.getFileName() + ".", temporaryExtension, hexDigits) ||
           isNumbered(name, "." + target.getFileNameWithoutExtension() + "_temp", target.getFileExtension(),
                      1);
}
} // namespace

juce::File makeTemporarySibling(const juce::File& target)
{
    const auto folder = target.getParentDirectory();
    const bool nameFits =
        target.getFileName().getNumBytesAsUTF8() + temporarySiblingExtraBytes <= longestFileNameBytes;
    const auto prefix = nameFits ? "." + target.getFileName() + "." : juce::String(".");
    for (;;)
    {
        const auto candidate = folder.getChildFile(prefix + randomHexDigits() + temporaryExtension);
        // exists() follows links, so a link to a missing file needs its own test.
        if (!candidate.exists() && !candidate.isSymbolicLink())
            return candidate;
    }
}

void removeLeftoverSiblings(const juce::File& target)
{
    for (const auto& entry :
         juce::RangedDirectoryIterator(target.getParentDirectory(), false, ".*", juce::File::findFiles))
        if (isLeftoverOf(target, entry.getFile().getFileName()))
            entry.getFile().deleteFile();
}
