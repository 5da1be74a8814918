#include "processor/BomboProcessor.h"
#include "processor/NumberText.h"
#include "processor/PlainXmlText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// The state block: the parameter tree as XML, with the working context (preset name, click sample paths,
// key detection text, editor scale) as root attributes. A block comes from outside the program (a host,
// a settings file, a state file the user picked), so it is read into a fresh tree of exactly what
// getStateInformation writes: whatever it holds beyond that cannot come back unchanged on the next save.

namespace
{
const juce::Identifier presetProperty("preset");
const juce::Identifier clickAProperty("clickA");
const juce::Identifier keyProperty("key");
const juce::Identifier clickBProperty("clickB");
const juce::Identifier uiScaleProperty("ui");
const juce::Identifier parameterType("PARAM");
const juce::Identifier idProperty("id");
const juce::Identifier valueProperty("value");

// Longer than any preset name (a file name) or key detection status line; a longer text in a block is cut,
// since the panel draws these texts whole on every paint.
constexpr int longestContextText = 300;

// The editor's own scale range: anything else in a block is not a scale this program wrote.
constexpr double minimumUiScale = 0.5;
constexpr double maximumUiScale = 1.15;

float readUiScale(const juce::XmlElement& root)
{
    const double scale = readNumberText(root.getStringAttribute(uiScaleProperty, "0"));
    if (!std::isfinite(scale) || scale < minimumUiScale || scale > maximumUiScale)
        return 0.0f;
    return (float)scale;
}

// A value that is not a number, or is infinite once stored as a float, would reach the engine as is or
// as whatever JUCE makes of it; such a parameter takes its default instead.
float readParameterValue(const juce::String& text, const juce::RangedAudioParameter& parameter)
{
    const double value = readNumberText(text);
    if (!std::isfinite(value) || std::abs(value) > (double)std::numeric_limits<float>::max())
        return parameter.convertFrom0to1(parameter.getDefaultValue());
    return (float)value;
}

// JUCE keeps a loaded value only after two trips through the parameter's 0..1 range (unless the
// parameter holds that value already), and on a skewed range float rounding can move a value on every
// trip, so the value saved would load as another. Loading starts from the value that the trips leave
// where it is; it lies within a few float steps of the text.
float settledValue(const juce::RangedAudioParameter& parameter, float value, float current)
{
    for (int trip = 0; trip < 16 && value != current; ++trip)
    {
        const float next = parameter.convertFrom0to1(parameter.convertTo0to1(value));
        if (next == value)
            break;
        value = next;
    }
    return value;
}

// JUCE's parser keeps every copy of a repeated attribute, and the tree made from it reads one copy
// while saving writes another: such a block is not well-formed XML, so it is refused.
bool hasRepeatedAttribute(const juce::XmlElement& element)
{
    std::vector<juce::String> names;
    names.reserve((size_t)element.getNumAttributes());
    for (int i = 0; i < element.getNumAttributes(); ++i)
        names.push_back(element.getAttributeName(i));
    std::sort(names.begin(), names.end());
    if (std::adjacent_find(names.begin(), names.end()) != names.end())
        return true;
    for (const auto* child : element.getChildIterator())
        if (hasRepeatedAttribute(*child))
            return true;
    return false;
}

// JUCE's reader takes whatever part of the text a block holds, and its XML parser accepts a document cut
// off inside the root tag; either way half a state would be applied. It also misreads text that is not
// plain XML (see isPlainXmlText). Such blocks are refused here, before JUCE sees them.
std::unique_ptr<juce::XmlElement> readCompleteStateXml(const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return {};
    const juce::int64 textLength = juce::ByteOrder::littleEndianInt(juce::addBytesToPointer(data, 4));
    if (textLength > (juce::int64)sizeInBytes - 8)
        return {};
    const char* text = static_cast<const char*>(data) + 8;
    if (!isPlainXmlText(text, (size_t)textLength))
        return {};
    if (!juce::String::fromUTF8(text, (int)textLength).trimEnd().endsWithChar('>'))
        return {};
    auto xml = juce::AudioProcessor::getXmlFromBinary(data, sizeInBytes);
    if (xml == nullptr || hasRepeatedAttribute(*xml))
        return {};
    return xml;
}

// The parameter tree as getStateInformation would write it: the preset name, and one child per
// parameter that the block gives a value, in the block's order (for a parameter given twice, the last
// value counts, as it always has). Parameters the block leaves out keep their values.
juce::ValueTree parameterTreeOf(const juce::XmlElement& root, juce::AudioProcessorValueTreeState& parameters,
                                const juce::String& presetName)
{
    juce::ValueTree state(parameters.state.getType());
    state.setProperty(presetProperty, presetName, nullptr);
    for (const auto* child : root.getChildWithTagNameIterator(parameterType.toString()))
    {
        const auto id = child->getStringAttribute(idProperty);
        auto* parameter = parameters.getParameter(id);
        if (parameter == nullptr || !child->hasAttribute(valueProperty.toString()))
            continue;
        const float value =
            settledValue(*parameter, readParameterValue(child->getStringAttribute(valueProperty), *parameter),
                         parameters.getRawParameterValue(id)->load());
        if (auto existing = state.getChildWithProperty(idProperty, id); existing.isValid())
            state.removeChild(existing, nullptr);
        state.appendChild(juce::ValueTree(parameterType, {{idProperty, id}, {valueProperty, (double)value}}),
                          nullptr);
    }
    return state;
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
    if (xml == nullptr || !xml->hasTagName(parameters.state.getType().toString()))
        return;

    presetManager->currentName =
        xml->getStringAttribute(presetProperty, "Init").substring(0, longestContextText);
    uiScale = readUiScale(*xml);
    keyStatusText = xml->getStringAttribute(keyProperty).substring(0, longestContextText);
    const juce::String clickPaths[2] = {xml->getStringAttribute(clickAProperty),
                                        xml->getStringAttribute(clickBProperty)};

    // The tag is accepted in any case; the live tree keeps its own spelling.
    parameters.replaceState(parameterTreeOf(*xml, parameters, presetManager->currentName));

    for (int layer = 0; layer < 2; ++layer)
    {
        const auto file = clickFileFromPath(clickPaths[layer]);
        if (file.existsAsFile())
            loadUserClick(layer, file);
        else
            clearUserClick(layer);
    }
}
