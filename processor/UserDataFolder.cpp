/*
 * Locates the program's data folder and replaces small text files in it by way of a temporary
 * file.
 */
#include "processor/UserDataFolder.h"
#include "processor/PlatformFolders.h"

juce::File getUserDataFolder()
{
    auto folder = platform::documentsFolder().getChildFile("NADIR-AUDIO").getChildFile("BOMBO");
    folder.createDirectory();
    return folder;
}

bool replaceSettingsFile(const juce::File& target, const juce::String& text)
{
    const juce::TemporaryFile temporary(target, juce::TemporaryFile::useHiddenFile);
    const auto& temporaryFile = temporary.getFile();
    // Existing CRLF pairs are reduced to LF first, or their LF would be expanded again into CR CR
    // LF.
    const auto content = text.replace("\r\n", "\n").replace("\n", "\r\n");
    const auto numBytes = content.getNumBytesAsUTF8();

    {
        // The inner block closes the stream before the size is measured and the file moved, as
        // Windows may refuse to move an open file.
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
