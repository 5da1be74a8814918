/*
 * Sets the plug-in up and answers the host's questions about name, tail and programs. Program
 * calls go to the preset manager's factory list, and parameter changes go through the parameter
 * tree. The constructor builds these helpers before any host call can reach them.
 */
#include "processor/BomboProcessor.h"
#include "editor/BomboEditor.h"
#include "processor/ThemeFile.h"

BomboProcessor::BomboProcessor()
    : juce::AudioProcessor(BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo(), true)),
      parameters(*this, nullptr, juce::Identifier("BOMBOPARAMS"), createParameterLayout()),
      kickParamsReader(parameters)
{
    // Has to come first: the program methods below dereference this pointer without a null check.
    presetManager = std::make_unique<PresetManager>(parameters, getFactoryPresets());
    presetManager->loadFactoryPreset(1);
    themeIndex = readThemeIndex();
    // Gives the engine a working rate and block size before the host has called prepareToPlay.
    engine.prepare(48000.0, 512);
}

BomboProcessor::~BomboProcessor()
{
    // A queued handleAsyncUpdate must not run on a half-destroyed object.
    cancelPendingUpdate();
}

const juce::String BomboProcessor::getName() const
{
    return "BOMBO";
}

double BomboProcessor::getTailLengthSeconds() const
{
    return 3.0;
}

KickParams BomboProcessor::readKickParams() const noexcept
{
    return kickParamsReader.read();
}

void BomboProcessor::setParameterValue(const juce::String& parameterId, float realValue)
{
    // An id the tree does not know yields null and the call does nothing.
    if (auto* parameter = parameters.getParameter(parameterId))
        setParameterAsGesture(*parameter, realValue);
}

juce::AudioProcessorEditor* BomboProcessor::createEditor()
{
    return new BomboEditor(*this);
}

int BomboProcessor::getNumPrograms()
{
    return (int)presetManager->factoryPresets.size();
}

int BomboProcessor::getCurrentProgram()
{
    return 0;
}

void BomboProcessor::setCurrentProgram(int index)
{
    presetManager->loadFactoryPreset(index);
}

const juce::String BomboProcessor::getProgramName(int index)
{
    // An index outside the list gives an empty name instead of reading past the vector.
    if (index < 0 || index >= (int)presetManager->factoryPresets.size())
        return {};
    return presetManager->factoryPresets[(size_t)index].name;
}

void BomboProcessor::changeProgramName(int, const juce::String&) {}
