/*
 * Builds a private folder tree, points the environment at it, runs all tests and then deletes the
 * tree. The exit code is the test result, or 2 if no scratch folder could be made.
 */
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace bombo_test
{
// Declared here because the shared header leaves it out, so tests including that header see only
// the getter.
void setScratchRoot(const juce::File& root);
}

int main(int argc, char** argv)
{
    // Made with mkdtemp before JUCE exists, so that JUCE reads the redirected folders from the start.
    std::string pattern = "/tmp/bombo-test-XXXXXX";
    if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && *tmp != 0)
        pattern = std::string(tmp) + "/bombo-test-XXXXXX";
    // mkdtemp writes the final name into pattern, so the paths below must be built after it.
    if (mkdtemp(pattern.data()) == nullptr)
        return 2;

    const std::string home = pattern + "/home";
    const std::string tmp = pattern + "/tmp";
    const std::string documents = home + "/Documents";
    for (const auto& dir : {home, tmp, documents, home + "/.config"})
        juce::File(dir).createDirectory();

    setenv("HOME", home.c_str(), 1);
    setenv("TMPDIR", tmp.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);

    bombo_test::setScratchRoot(juce::File(pattern));

    testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        // The inner scope shuts JUCE down before the folder is deleted.
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    juce::File(pattern).deleteRecursively();
    return result;
}
