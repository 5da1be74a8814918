#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <utility>
#include <vector>

// A factory preset: a name and (parameter ID, real value) pairs; unlisted parameters take their defaults.
struct Preset
{
    juce::String name;
    std::vector<std::pair<juce::String, float>> values;
};

std::vector<Preset> getFactoryPresets();

// The factory presets and the current preset name. Message thread only.
class PresetManager
{
public:
    PresetManager(juce::AudioProcessorValueTreeState& state, std::vector<Preset> presets);

    void loadFactoryPreset(int index);

    juce::StringArray excludedIds;
    std::function<void(juce::XmlElement&)> onPresetSaving;
    std::function<void(juce::XmlElement&)> onPresetLoaded;
    juce::AudioProcessorValueTreeState* parameters = nullptr;
    std::vector<Preset> factoryPresets;
    juce::String currentName{"Default"};
};
