#include "processor/PresetManager.h"
#include "processor/BomboProcessor.h"

PresetManager::PresetManager(juce::AudioProcessorValueTreeState& state, std::vector<Preset> presets)
    : parameters(&state), factoryPresets(std::move(presets))
{
}

void PresetManager::loadFactoryPreset(int index)
{
    if (index < 0 || index >= (int)factoryPresets.size())
        return;
    const auto& preset = factoryPresets[(size_t)index];

    // Every parameter goes back to its default first, so nothing of the previous sound survives.
    for (auto* parameter : parameters->processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter))
            if (!excludedIds.contains(ranged->getParameterID()))
            {
                const float defaultValue =
                    ranged->convertFrom0to1(juce::jlimit(0.0f, 1.0f, ranged->getDefaultValue()));
                setParameterAsGesture(*ranged, ranged->getNormalisableRange().snapToLegalValue(defaultValue));
            }

    for (const auto& [id, value] : preset.values)
        if (auto* ranged = parameters->getParameter(id))
            setParameterAsGesture(*ranged, value);
    currentName = preset.name;
}

// Placeholders until user preset files are built: stepping covers the factory presets only.
juce::File PresetManager::getPresetsFolder()
{
    return {};
}

juce::Array<juce::File> PresetManager::getUserPresetFiles() const
{
    return {};
}

bool PresetManager::loadPresetFile(const juce::File&)
{
    return false;
}

int PresetManager::getCurrentPresetIndex(const juce::Array<juce::File>&) const
{
    for (size_t i = 0; i < factoryPresets.size(); ++i)
        if (factoryPresets[i].name == currentName)
            return (int)i;
    return -1;
}

void PresetManager::stepPreset(int delta)
{
    const int count = (int)factoryPresets.size();
    if (count == 0)
        return;
    const int current = getCurrentPresetIndex({});
    loadFactoryPreset(((current < 0 ? 0 : current + delta) % count + count) % count);
}
