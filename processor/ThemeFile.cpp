#include "processor/ThemeFile.h"
#include "processor/BomboProcessor.h"

#include <cstdlib>

namespace
{
juce::File themeFile()
{
    return getUserDataFolder().getChildFile("tema.txt");
}
} // namespace

int readThemeIndex()
{
    const auto file = themeFile();
    if (!file.existsAsFile())
        return 0;
    // atoi reads an optional sign and the leading digits: " 1\r\n" is 1, "2x" is 2, "abc" is 0.
    const int value = std::atoi(file.loadFileAsString().trim().toRawUTF8());
    return juce::jlimit(0, 2, value);
}

void BomboProcessor::setTheme(int index)
{
    themeIndex = juce::jlimit(0, 2, index);
    replaceSettingsFile(themeFile(), juce::String(themeIndex));
}
