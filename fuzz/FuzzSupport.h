#pragma once

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// What every fuzz target shares: a private HOME and TMPDIR (so no input ever touches the user's files),
// JUCE started once per process, and a way to report a finding that the sanitizers cannot see. The
// scratch folder is made under $TMPDIR and left there (scripts/fuzz.sh points TMPDIR at its output
// folder); nothing may be torn down from a static destructor, which runs after JUCE's own statics.
namespace bombo_fuzz
{
inline juce::File scratchFolder()
{
    static const juce::File folder = []
    {
        std::string pattern = "/tmp/bombo-fuzz-XXXXXX";
        if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && *tmp != 0)
            pattern = std::string(tmp) + "/bombo-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        const std::string home = pattern + "/home";
        const std::string tmp = pattern + "/tmp";
        for (const auto& dir : {home, tmp, home + "/Documents", home + "/.config"})
            juce::File(dir).createDirectory();
        setenv("HOME", home.c_str(), 1);
        setenv("TMPDIR", tmp.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (home + "/Documents").c_str(), 1);
        return juce::File(pattern);
    }();
    return folder;
}

// Call at the start of every input. JUCE stays up until the process ends.
inline void startJuce()
{
    scratchFolder();
    static const auto* juce = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused(juce);
}

// A wrong result is a finding like a crash: libFuzzer keeps the input that caused it.
[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "FUZZ FINDING: %s\n", what);
    std::abort();
}
} // namespace bombo_fuzz
