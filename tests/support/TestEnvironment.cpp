/*
 * Keeps the scratch root that the test main sets before the tests run, and makes test folders
 * beneath it.
 */
#include "support/TestEnvironment.h"

namespace bombo_test
{
namespace
{
juce::File& rootStorage()
{
    static juce::File root;
    return root;
}
} // namespace

void setScratchRoot(const juce::File& root)
{
    rootStorage() = root;
}

juce::File scratchRoot()
{
    return rootStorage();
}

juce::File makeScratchFolder(const juce::String& name)
{
    // A name already taken gets a number, so repeated calls give separate folders.
    auto folder = scratchRoot().getNonexistentChildFile(name, "", false);
    folder.createDirectory();
    return folder;
}

juce::File documentsFolder()
{
    return juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
}
} // namespace bombo_test
