#pragma once

#include "processor/TemporarySibling.h"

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

// The factory presets, the user's preset files and the current preset name. Message thread only.
class PresetManager
{
public:
    PresetManager(juce::AudioProcessorValueTreeState& state, std::vector<Preset> presets);

    void loadFactoryPreset(int index);

    // User preset files: "*.kezp" directly in the presets folder, hidden ones left out, listed in path
    // order (ignoring case). The folder is empty when there is no user data folder; nothing is listed then.
    static juce::File getPresetsFolder();
    juce::Array<juce::File> getUserPresetFiles() const;
    // Applies a "KEZPRESET" file; false (and nothing changed) for anything else, and for files over
    // largestPresetFileBytes, which are not parsed at all.
    bool loadPresetFile(const juce::File& file);
    // The current preset's index in factory presets then user files, or -1.
    int getCurrentPresetIndex(const juce::Array<juce::File>& userFiles) const;
    // Loads the previous (-1) or next (+1) preset, wrapping; a file that will not load is passed over in
    // the same direction, at most one lap.
    void stepPreset(int delta);

    // The file name a typed preset name becomes, or empty when nothing usable is left: trimmed, then
    // stripped of path and control characters (so a name can never leave the presets folder) and of
    // leading dots, and cut to largestPresetNameBytes.
    static juce::String legalPresetName(const juce::String& typedName);
    // The current sound as a "KEZPRESET" document.
    std::unique_ptr<juce::XmlElement> createPresetXml() const;
    // Writes the current sound as the user preset of that typed name (replacing a file of the same name)
    // and makes it the current preset. True only once the file is completely written; false, with nothing
    // written and the name unchanged, for an unusable name, no presets folder or a failed write.
    bool savePreset(const juce::String& typedName);

    static constexpr juce::int64 largestPresetFileBytes = 1 << 20;
    // The preset file's temporary sibling is the longest file name made of a saved name; the kick
    // export's name ("BOMBO " + name + " " + note + ".wav") is shorter.
    static constexpr size_t largestPresetNameBytes =
        longestFileNameBytes - temporarySiblingExtraBytes - sizeof(".kezp") + 1;

    juce::StringArray excludedIds;
    std::function<void(juce::XmlElement&)> onPresetSaving;
    std::function<void(juce::XmlElement&)> onPresetLoaded;
    juce::AudioProcessorValueTreeState* parameters = nullptr;
    std::vector<Preset> factoryPresets;
    juce::String currentName{"Default"};
};
