#pragma once

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

// The main of a benchmark that builds processors and panels: they read their settings from the user's
// documents, so the run gets a home of its own, and JUCE's GUI side is started around the benchmarks.
inline int runGuiBenchmarksInScratchHome(int argc, char** argv)
{
    std::string scratch = "/tmp/bombo-bench-XXXXXX";
    if (mkdtemp(scratch.data()) == nullptr)
        return 2;
    setenv("HOME", scratch.c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (scratch + "/Documents").c_str(), 1);
    juce::File(scratch + "/Documents").createDirectory();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    juce::File(scratch).deleteRecursively();
    return 0;
}
