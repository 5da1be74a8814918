#include "processor/BomboProcessor.h"

#include <cmath>

// The state block: the parameter tree as XML, with the working context (preset name, click sample paths,
// key detection text, editor scale) as root attributes.

namespace
{
const juce::Identifier presetProperty("preset");
const juce::Identifier clickAProperty("clickA");
const juce::Identifier keyProperty("key");
const juce::Identifier clickBProperty("clickB");
const juce::Identifier uiScaleProperty("ui");

// The editor's own scale range: anything else in a block is not a scale this program wrote.
constexpr double minimumUiScale = 0.5;
constexpr double maximumUiScale = 1.15;

float readUiScale(const juce::ValueTree& state)
{
    const double scale = state.getProperty(uiScaleProperty, 0.0);
    if (!std::isfinite(scale) || scale < minimumUiScale || scale > maximumUiScale)
        return 0.0f;
    return (float)scale;
}

// A block comes from outside the program: a value that is NaN or infinite would reach the engine as is,
// so such a parameter takes its default instead.
void replaceNonFiniteValues(juce::ValueTree& state, juce::AudioProcessorValueTreeState& parameters)
{
    for (auto child : state)
    {
        auto* parameter = parameters.getParameter(child.getProperty("id").toString());
        if (parameter == nullptr || !child.hasProperty("value"))
            continue;
        const float value = child.getProperty("value");
        if (!std::isfinite(value))
            child.setProperty("value", parameter->convertFrom0to1(parameter->getDefaultValue()), nullptr);
    }
}

// JUCE's reader takes whatever part of the text a block holds, and its XML parser accepts a document cut off
// inside the root tag; either way half a state would be applied. Such blocks are refused here.
std::unique_ptr<juce::XmlElement> readCompleteStateXml(const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return {};
    const juce::int64 textLength = juce::ByteOrder::littleEndianInt(juce::addBytesToPointer(data, 4));
    if (textLength > (juce::int64)sizeInBytes - 8)
        return {};
    const auto text = juce::String::fromUTF8(static_cast<const char*>(data) + 8, (int)textLength);
    if (!text.trimEnd().endsWithChar('>'))
        return {};
    return juce::AudioProcessor::getXmlFromBinary(data, sizeInBytes);
}

juce::File clickFileFromPath(const juce::String& path)
{
    // Paths are saved in full; anything else cannot name the user's file.
    if (path.isEmpty() || !juce::File::isAbsolutePath(path))
        return {};
    return juce::File(path);
}
} // namespace

void BomboProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    auto state = parameters.copyState();
    state.setProperty(presetProperty, presetManager->currentName, nullptr);
    state.setProperty(clickAProperty, samplePaths[0], nullptr);
    state.setProperty(keyProperty, keyStatusText, nullptr);
    state.setProperty(clickBProperty, samplePaths[1], nullptr);
    if (uiScale > 0.0f)
        state.setProperty(uiScaleProperty, (double)uiScale, nullptr);

    if (auto xml = state.createXml())
        copyXmlToBinary(*xml, destData);
}

void BomboProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    const auto xml = readCompleteStateXml(data, sizeInBytes);
    if (xml == nullptr || !xml->hasTagName(parameters.state.getType()))
        return;

    // The tag is accepted in any case; the live tree keeps its own spelling.
    xml->setTagName(parameters.state.getType());
    auto state = juce::ValueTree::fromXml(*xml);
    if (!state.isValid())
        return;

    presetManager->currentName = state.getProperty(presetProperty, "Init").toString();
    uiScale = readUiScale(state);
    keyStatusText = state.getProperty(keyProperty, "").toString();
    const juce::String clickPaths[2] = {state.getProperty(clickAProperty, "").toString(),
                                        state.getProperty(clickBProperty, "").toString()};

    state.removeProperty(clickAProperty, nullptr);
    state.removeProperty(clickBProperty, nullptr);
    state.removeProperty(uiScaleProperty, nullptr);
    state.removeProperty(keyProperty, nullptr);
    replaceNonFiniteValues(state, parameters);
    parameters.replaceState(state);

    for (int layer = 0; layer < 2; ++layer)
    {
        const auto file = clickFileFromPath(clickPaths[layer]);
        if (file.existsAsFile())
            loadUserClick(layer, file);
        else
            clearUserClick(layer);
    }
}
