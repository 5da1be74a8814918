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
    for (auto* p : parameters->processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(p))
            if (!excludedIds.contains(ranged->getParameterID()))
                setParameterAsGesture(*ranged, ranged->convertFrom0to1(ranged->getDefaultValue()));
    for (const auto& [id, value] : preset.values)
        if (auto* ranged = parameters->getParameter(id))
            setParameterAsGesture(*ranged, value);
    currentName = preset.name;
}
