#include "processor/ThemeFile.h"
#include "processor/BomboProcessor.h"

#include <cstdlib>

namespace
{
juce::File themeFile()
{
    return getUserDataFile("tema.txt");
}
} // namespace

int readThemeIndex()
{
    // An optional sign and the leading digits, as atoi reads them: " 1\r\n" is 1, "2x" is 2, "abc" is 0.
    // strtol, since atoi is undefined for numbers beyond an int (and wraps them in practice).
    const long value = std::strtol(readSettingsFile(themeFile()).trim().toRawUTF8(), nullptr, 10);
    return (int)juce::jlimit(0L, 2L, value);
}

void BomboProcessor::setTheme(int index)
{
    themeIndex = juce::jlimit(0, 2, index);
    replaceSettingsFile(themeFile(), juce::String(themeIndex));
}
