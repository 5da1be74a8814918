#pragma once

#include "engine/KickParams.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <vector>

// Fills a KickParams from the parameter tree. Every parameter is resolved to its atomic value once, at
// construction, so that reading a record on the audio thread is 53 atomic loads and nothing else.
class KickParamsReader
{
public:
    explicit KickParamsReader(juce::AudioProcessorValueTreeState& parameters);

    KickParams read() const noexcept;

    // The parameter IDs in the record's field order.
    static const juce::StringArray& fieldIds();

private:
    struct Field
    {
        const std::atomic<float>* value = nullptr;
        float KickParams::*real = nullptr;
        bool KickParams::*flag = nullptr;
        int KickParams::*choice = nullptr;
    };

    std::vector<Field> fields;
};
