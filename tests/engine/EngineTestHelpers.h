#pragma once

#include "engine/KickEngine.h"

#include <cstddef>
#include <vector>

namespace engine_test
{
// The record with every effect that changes the signal switched off and the output level at 0 dB, so that
// the engine's output is the sum of its voices delayed by the engine's latency.
KickParams withNeutralChain(KickParams params);

struct NoteEvent
{
    enum class Kind
    {
        on,
        off,
        allOff
    };
    int sample;
    Kind kind;
    int note = 33;
    float velocity = 1.0f;
};

// Renders numSamples (left channel) in blocks of blockSize, applying the events at their sample positions.
std::vector<float> render(KickEngine& engine, const KickParams& params, int numSamples, int blockSize,
                          const std::vector<NoteEvent>& events = {});

// A freshly prepared engine at 48000 Hz with a maximum block of 512.
void prepareEngine(KickEngine& engine, double sampleRate = 48000.0, int maximumBlock = 512);

// Average frequency over [fromMs, toMs) from the upward zero crossings, interpolated between samples.
double zeroCrossingFrequency(const std::vector<float>& signal, double sampleRate, double fromMs, double toMs);

float peakBetween(const std::vector<float>& signal, size_t from, size_t to);
size_t msToSample(double ms, double sampleRate);
} // namespace engine_test
