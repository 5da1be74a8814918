/*
 * Checks how factory presets reach the parameters: a load resets every parameter to its default,
 * then applies the values the preset lists, each change wrapped in its own host gesture. The
 * helpers turn defaults and listed values into what a parameter can really hold, so results can be
 * compared with its stored value. Loads go through the preset manager and through the host's
 * program calls, with bad indices tried on both. Each test builds its own processor, which already
 * has a preset loaded when construction ends.
 */
#include "processor/BomboProcessor.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Gives the value in the parameter's own units, not the 0 to 1 proportion. The id must exist,
// because the lookup returns null for an unknown one and the result is dereferenced at once.
float valueOf(BomboProcessor& processor, const juce::String& id)
{
    return processor.parameters.getRawParameterValue(id)->load();
}

float defaultOf(juce::RangedAudioParameter& parameter)
{
    // getDefaultValue() is normalised, so it has to be mapped through the range before it can be
    // compared with valueOf().
    return parameter.convertFrom0to1(parameter.getDefaultValue());
}

// The value a parameter holds after being set to `value` by the program: snapped, and rounded through
// the normalised proportion the host sees.
float legalValue(juce::RangedAudioParameter& parameter, float value)
{
    const auto& range = parameter.getNormalisableRange();
    return range.convertFrom0to1(range.convertTo0to1(range.snapToLegalValue(value)));
}

void expectClose(float expected, float actual, const juce::String& id)
{
    // The tolerance is relative above 1 and absolute below it: an expected 2400 may be off by
    // 0.24, an expected 0.5 by 0.0001.
    EXPECT_NEAR(expected, actual, 1.0e-4f * std::max(1.0f, std::abs(expected))) << id;
}

// Moves every parameter away from its default, so that a load has to reset it.
void scrambleAllParameters(BomboProcessor& processor)
{
    // Works on normalised values. A default above 0.5 goes to 0.1 and any other to 0.9, so the
    // requested proportion is at least 0.4 away from the default.
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter))
            ranged->setValueNotifyingHost(ranged->getDefaultValue() > 0.5f ? 0.1f : 0.9f);
}

// Records the order of begin-gesture notifications and checks that each one is closed.
struct GestureRecorder : juce::AudioProcessorParameter::Listener
{
    // Declare the recorder after the processor it watches: it is then destroyed first and can
    // still unregister from living parameters.
    explicit GestureRecorder(BomboProcessor& p) : processor(p)
    {
        for (auto* parameter : processor.getParameters())
            parameter->addListener(this);
    }
    ~GestureRecorder() override
    {
        for (auto* parameter : processor.getParameters())
            parameter->removeListener(this);
    }
    // Values that arrive outside a gesture are not counted, so a total equal to the number of
    // gestures shows that none of them lacked its value.
    void parameterValueChanged(int, float) override { valuesInsideGestures += open ? 1 : 0; }
    void parameterGestureChanged(int index, bool starting) override
    {
        if (starting)
        {
            // One flag is enough because gestures may not overlap: a begin while another is open
            // fails here, and an end without a begin fails below.
            EXPECT_FALSE(open);
            begun.add(dynamic_cast<juce::RangedAudioParameter*>(processor.getParameters()[index])->paramID);
        }
        else
        {
            EXPECT_TRUE(open);
            ++ended;
        }
        open = starting;
    }

    BomboProcessor& processor;
    juce::StringArray begun;
    int ended = 0;
    int valuesInsideGestures = 0;
    bool open = false;
};
} // namespace

TEST(FactoryPresets, FreshProcessorStartsWithTheReggaetonPreset)
{
    BomboProcessor processor;
    ASSERT_EQ(processor.presetManager->factoryPresets.size(), 14u);
    EXPECT_EQ(processor.presetManager->currentName, "Reggaeton - Kick Pegado");
    // 2400 against a default of 2393 tells a loaded preset from parameters that were merely
    // initialised.
    EXPECT_FLOAT_EQ(valueOf(processor, "pf0"), 2400.0f);   // the preset's value, not the default 2393
    EXPECT_NEAR(valueOf(processor, "pc1"), -0.45f, 1e-6f); // not in the preset: the default
    EXPECT_EQ(processor.compGainReductionDb.load(), 0.0f);
    EXPECT_EQ(processor.limiterGainReductionDb.load(), 0.0f);
    EXPECT_EQ(processor.outputPeak.load(), 0.0f);
    EXPECT_EQ(processor.currentNote.load(), -1);
}

TEST(FactoryPresets, NamesAndNumberOfValues)
{
    // The rows stand in preset order, since the row number is also used as the program number.
    // Adding, removing or moving a preset means editing this table and the indices used in the
    // tests below.
    const struct
    {
        const char* name;
        size_t pairs;
    } expected[] = {{"Init", 0},
                    {"Reggaeton - Kick Pegado", 14},
                    {"Dembow - Seco", 13},
                    {"Trap - Largo", 13},
                    {"Drill - Slide 808", 16},
                    {"Big Room - Festival", 18},
                    {"Progressive - Punch", 12},
                    {"Hardstyle - Distorsion", 14},
                    {"House - Clasico", 11},
                    {"Techno - Rumble", 13},
                    {"Afro - Suave", 11},
                    {"R&B - Redondo", 12},
                    {"Lo-Fi - Bit", 8},
                    {"Pop - Brillante", 9}};

    BomboProcessor processor;
    const auto presets = getFactoryPresets();
    ASSERT_EQ(presets.size(), std::size(expected));
    ASSERT_EQ(processor.getNumPrograms(), 14);
    for (size_t i = 0; i < presets.size(); ++i)
    {
        EXPECT_EQ(presets[i].name, expected[i].name);
        EXPECT_EQ(presets[i].values.size(), expected[i].pairs) << expected[i].name;
        EXPECT_EQ(processor.getProgramName((int)i), expected[i].name);
        // An id that matches no parameter, such as a misspelt one, gives a null pointer here.
        for (const auto& [id, value] : presets[i].values)
            EXPECT_NE(processor.parameters.getParameter(id), nullptr) << expected[i].name << " " << id;
    }
    // 14 is the first index past the end; both it and a negative index yield an empty name.
    EXPECT_EQ(processor.getProgramName(14), "");
    EXPECT_EQ(processor.getProgramName(-1), "");
}

// Whatever sounded before, a load leaves exactly the preset: its values where it lists them, the
// defaults everywhere else.
TEST(FactoryPresets, EveryLoadResetsThenApplies)
{
    BomboProcessor processor;
    const auto presets = getFactoryPresets();
    for (int index = 0; index < (int)presets.size(); ++index)
    {
        // Scrambling before each load keeps values left by the previous preset from passing as a
        // reset.
        scrambleAllParameters(processor);
        processor.presetManager->loadFactoryPreset(index);
        EXPECT_EQ(processor.presetManager->currentName, presets[(size_t)index].name);

        // If a preset listed an id twice, the later value would win here, as it does when values
        // are applied in order.
        std::map<juce::String, float> listed;
        for (const auto& [id, value] : presets[(size_t)index].values)
            listed[id] = value;
        for (auto* parameter : processor.getParameters())
        {
            auto& ranged = *dynamic_cast<juce::RangedAudioParameter*>(parameter);
            const auto found = listed.find(ranged.paramID);
            // Listed values and defaults both pass through legalValue(), because the parameter
            // snaps and rounds either kind.
            const float expected =
                legalValue(ranged, found != listed.end() ? found->second : defaultOf(ranged));
            expectClose(expected, valueOf(processor, ranged.paramID),
                        presets[(size_t)index].name + " " + ranged.paramID);
        }
    }
}

TEST(FactoryPresets, ResetUndoesWhatThePreviousPresetSet)
{
    BomboProcessor processor;
    processor.presetManager->loadFactoryPreset(4);
    // These two checks prove that preset 4 really moved the switches; without them the checks
    // after preset 5 could pass with nothing to undo.
    ASSERT_EQ(valueOf(processor, "m808"), 1.0f);
    ASSERT_EQ(valueOf(processor, "ca_on"), 0.0f);
    processor.presetManager->loadFactoryPreset(5);
    EXPECT_EQ(valueOf(processor, "m808"), 0.0f);
    EXPECT_EQ(valueOf(processor, "ca_on"), 1.0f);

    processor.presetManager->loadFactoryPreset(12);
    EXPECT_EQ(processor.parameters.getParameter("dist_type")->getCurrentValueAsText(), "BIT");
}

TEST(FactoryPresets, IndexOutOfRangeChangesNothing)
{
    BomboProcessor processor;
    // A length and a name set by hand act as markers: a load that began with its reset before
    // checking the index would disturb them.
    processor.setParameterValue("len", 1234.0f);
    processor.presetManager->currentName = "Mine";
    for (int index : {-1, 14, 1000})
    {
        processor.presetManager->loadFactoryPreset(index);
        processor.setCurrentProgram(index);
        EXPECT_NEAR(valueOf(processor, "len"), 1234.0f, 0.05f);
        EXPECT_EQ(processor.presetManager->currentName, "Mine");
    }
}

TEST(FactoryPresets, OneLoadIsOneGesturePerResetAndPerValueInOrder)
{
    BomboProcessor processor;
    // Attached after construction, so the gestures of the processor's initial load are not
    // counted.
    GestureRecorder recorder(processor);
    processor.presetManager->loadFactoryPreset(1);

    // Resets come first, in parameter order, then the preset's values in listed order. An id that
    // the preset lists therefore appears twice.
    juce::StringArray expectedOrder;
    for (auto* parameter : processor.getParameters())
        expectedOrder.add(dynamic_cast<juce::RangedAudioParameter*>(parameter)->paramID);
    ASSERT_EQ(expectedOrder.size(), 53);
    const auto presets = getFactoryPresets();
    for (const auto& [id, value] : presets[1].values)
        expectedOrder.add(id);

    EXPECT_EQ(recorder.begun, expectedOrder);
    // 53 resets plus the 14 values of preset 1 make 67. Parameters that already hold their default
    // are counted too, as each reset sends its gesture regardless.
    EXPECT_EQ(recorder.ended, 67);
    EXPECT_EQ(recorder.valuesInsideGestures, 67);
    EXPECT_FALSE(recorder.open);
}

TEST(FactoryPresets, HostProgramsLoadButAlwaysReportProgramZero)
{
    BomboProcessor processor;
    processor.setCurrentProgram(7);
    EXPECT_EQ(processor.presetManager->currentName, "Hardstyle - Distorsion");
    EXPECT_FLOAT_EQ(valueOf(processor, "drive"), 0.9f);
    // The load took effect, yet the reported program stays 0; renaming a program is likewise
    // ignored.
    EXPECT_EQ(processor.getCurrentProgram(), 0);

    processor.changeProgramName(13, "Otro");
    EXPECT_EQ(processor.getProgramName(13), "Pop - Brillante");
}
