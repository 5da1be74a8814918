#include "processor/UserDataFolder.h"
#include "processor/PlatformFolders.h"
#include "processor/PrivateFolder.h"
#include "processor/SmallFileReader.h"
#include "processor/TemporarySibling.h"

namespace
{
const char* const vendorFolderName = "NADIR-AUDIO";
constexpr size_t settingsFileBytes = 64;

juce::File findVendorFolder()
{
    if (const auto documents = platform::documentsFolder(); documents != juce::File())
        return documents.getChildFile(vendorFolderName);
    // The temporary folder is shared: only a folder that no one else can read, replace or fill will do.
    return findPrivateTemporaryFolder(vendorFolderName);
}
} // namespace

juce::File getUserDataFolder()
{
    const auto vendorFolder = findVendorFolder();
    if (vendorFolder == juce::File())
        return {};
    auto folder = vendorFolder.getChildFile("BOMBO");
    folder.createDirectory();
    return folder;
}

juce::File getUserDataFile(const juce::String& name)
{
    const auto folder = getUserDataFolder();
    return folder == juce::File() ? juce::File() : folder.getChildFile(name);
}

juce::String readSettingsFile(const juce::File& file)
{
    auto bytes = readFileStart(file, settingsFileBytes);
    if (!bytes)
        return {};
    const auto size = (int)bytes->getSize();
    // JUCE's decoder reads one byte beyond text that is only a byte-order mark.
    bytes->append("\0", 1);
    return juce::String::createStringFromData(bytes->getData(), size);
}

bool replaceSettingsFile(const juce::File& target, const juce::String& text)
{
    if (target == juce::File())
        return false;
    removeLeftoverSiblings(target);
    const juce::TemporaryFile temporary(target, makeTemporarySibling(target));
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
