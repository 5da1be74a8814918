#include "processor/ThemeFile.h"
#include "processor/BomboProcessor.h"
#include "processor/PlatformFolders.h"

juce::File getUserDataFolder()
{
    auto folder = platform::documentsFolder().getChildFile("NADIR-AUDIO").getChildFile("BOMBO");
    folder.createDirectory();
    return folder;
}

int readThemeIndex()
{
    const auto file = getUserDataFolder().getChildFile("tema.txt");
    if (!file.existsAsFile())
        return 0;
    const int value = std::atoi(file.loadFileAsString().trim().toRawUTF8());
    return juce::jlimit(0, 2, value);
}

void BomboProcessor::setTheme(int index)
{
    themeIndex = juce::jlimit(0, 2, index);
    getUserDataFolder().getChildFile("tema.txt").replaceWithText(juce::String(themeIndex));
}
