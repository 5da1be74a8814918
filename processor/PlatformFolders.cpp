/*
 * Looks folders up through JUCE's special locations; the documents lookup tests the home folder
 * first and gives up with an empty File when that is unusable.
 */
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
    // Without a home, "~/Documents" would be "/Documents".
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    if (!isUsableFolderPath(home))
        return {};

    const auto documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    if (isUsableFolderPath(documents) && documents.isDirectory())
        return documents;
    // Returned without a check that it exists, unlike the folder above.
    return home.getChildFile("Documents");
}

juce::File temporaryFolder()
{
    return juce::File::getSpecialLocation(juce::File::tempDirectory);
}
} // namespace platform
