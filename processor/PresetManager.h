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

    // User preset files ("*.kezp" in the presets folder) and stepping through factory and user presets.
    static juce::File getPresetsFolder();
    juce::Array<juce::File> getUserPresetFiles() const;
    bool loadPresetFile(const juce::File& file);
    int getCurrentPresetIndex(const juce::Array<juce::File>& userFiles) const;
    void stepPreset(int delta);

    juce::StringArray excludedIds;
    std::function<void(juce::XmlElement&)> onPresetSaving;
    std::function<void(juce::XmlElement&)> onPresetLoaded;
    juce::AudioProcessorValueTreeState* parameters = nullptr;
    std::vector<Preset> factoryPresets;
    juce::String currentName{"Default"};
};
