#include "processor/PlatformFolders.h"

namespace platform
{
namespace
{
bool isUsableFolderPath(const juce::File& folder)
{
    return folder != juce::File() && !folder.isRoot();
}
} // namespace

juce::File documentsFolder()
{
    const auto documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    if (isUsableFolderPath(documents) && documents.isDirectory())
        return documents;

    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    if (isUsableFolderPath(home))
        return home.getChildFile("Documents");

    // No home either (HOME empty or "/"): the temporary folder is the last place that is not the root.
    return temporaryFolder();
}

juce::File temporaryFolder()
{
    return juce::File::getSpecialLocation(juce::File::tempDirectory);
}
} // namespace platform
