#include "processor/PlatformFolders.h"

namespace platform
{
juce::File documentsFolder()
{
    const auto documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    if (documents != juce::File() && documents != juce::File("/"))
        return documents;
    return juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile("Documents");
}

juce::File temporaryFolder()
{
    return juce::File::getSpecialLocation(juce::File::tempDirectory);
}
} // namespace platform
