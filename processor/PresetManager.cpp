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
