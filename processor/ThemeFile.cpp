#include "processor/ThemeFile.h"
#include "processor/BomboProcessor.h"
#include "processor/PlatformFolders.h"

#include <cstdlib>

namespace
{
juce::File themeFile()
{
    return getUserDataFolder().getChildFile("tema.txt");
}
} // namespace

juce::File getUserDataFolder()
{
    auto folder = platform::documentsFolder().getChildFile("NADIR-AUDIO").getChildFile("BOMBO");
    folder.createDirectory();
    return folder;
}

int readThemeIndex()
{
    const auto file = themeFile();
    if (!file.existsAsFile())
        return 0;
    // atoi reads an optional sign and the leading digits: " 1\r\n" is 1, "2x" is 2, "abc" is 0.
    const int value = std::atoi(file.loadFileAsString().trim().toRawUTF8());
    return juce::jlimit(0, 2, value);
}

bool replaceSettingsFile(const juce::File& target, const juce::String& text)
{
    const juce::TemporaryFile temporary(target, juce::TemporaryFile::useHiddenFile);
    const auto& temporaryFile = temporary.getFile();
    const auto content = text.replace("\r\n", "\n").replace("\n", "\r\n");
    const auto numBytes = content.getNumBytesAsUTF8();

    {
        juce::FileOutputStream stream(temporaryFile);
        if (!stream.openedOk())
            return false;
        const bool written = stream.write(content.toRawUTF8(), numBytes);
        stream.flush();
        if (!written || stream.getStatus().failed())
            return false;
    }

    // A short write leaves no error status behind, so the size is checked as well.
    if (temporaryFile.getSize() != (juce::int64)numBytes)
        return false;
    return temporary.overwriteTargetFileWithTemporary();
}

void BomboProcessor::setTheme(int index)
{
    themeIndex = juce::jlimit(0, 2, index);
    replaceSettingsFile(themeFile(), juce::String(themeIndex));
}
