/*
 * Checks the processor as its host and its engine see it: the description and start state, the
 * gestures sent when a parameter is set, and the decoding of parameters into the kick's settings.
 * A fixture pairs a fresh processor with a listener that logs host notifications in order. Tests
 * then set parameters by id or write raw values, and compare the log, the stored values or the
 * fields that readKickParams() returns.
 */
#include "processor/BomboProcessor.h"
#include "processor/KickParamsReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace
{
// Records what the host would see of parameter changes, in order.
struct HostLog : juce::AudioProcessorListener
{
    // Entries look like "begin 9", "value 9", "end 9". The new value is left out, so tests compare
    // only kind, index and order.
    std::vector<juce::String> events;

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float) override
    {
        events.push_back("value " + juce::String(index));
    }
    // The base class requires this override; other processor changes stay out of the log, which
    // would otherwise break the exact comparisons.
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override
    {
        events.push_back("begin " + juce::String(index));
    }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override
    {
        events.push_back("end " + juce::String(index));
    }
};

// The listener is added once the processor is complete, so the initial preset load leaves no
// events and each test starts with an empty log. It must be removed in TearDown(), because host is
// declared after processor and is destroyed before it.
class ProcessorObject : public testing::Test
{
protected:
    BomboProcessor processor;
    HostLog host;

    void SetUp() override { processor.addListener(&host); }
    void TearDown() override { processor.removeListener(&host); }

    float realValue(const char* id) { return processor.parameters.getRawParameterValue(id)->load(); }
    // Gives the index that the logged events carry. The id must belong to a parameter, as the
    // result of the lookup is dereferenced unchecked.
    int indexOf(const char* id)
    {
        return dynamic_cast<juce::AudioProcessorParameterWithID*>(processor.parameters.getParameter(id))
            ->getParameterIndex();
    }
};

TEST_F(ProcessorObject, DescribesItselfToTheHost)
{
    EXPECT_EQ(processor.getName(), "BOMBO");
    EXPECT_DOUBLE_EQ(processor.getTailLengthSeconds(), 3.0);
    EXPECT_TRUE(processor.acceptsMidi());
    EXPECT_FALSE(processor.producesMidi());
    EXPECT_TRUE(processor.hasEditor());
    // The argument true asks for input buses and false for output buses: there is no input and one
    // stereo output.
    EXPECT_EQ(processor.getBusCount(true), 0);
    ASSERT_EQ(processor.getBusCount(false), 1);
    EXPECT_EQ(processor.getBus(false, 0)->getName(), "Output");
    EXPECT_EQ(processor.getBus(false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE(processor.getBus(false, 0)->isEnabled());
    EXPECT_EQ(processor.parameters.state.getType().toString(), "BOMBOPARAMS");
}

TEST_F(ProcessorObject, StartsWithQuietMetersAndNoNote)
{
    EXPECT_EQ(processor.compGainReductionDb.load(), 0.0f);
    EXPECT_EQ(processor.limiterGainReductionDb.load(), 0.0f);
    EXPECT_EQ(processor.outputPeak.load(), 0.0f);
    // -1 stands for no note, since 0 is a valid MIDI note number.
    EXPECT_EQ(processor.currentNote.load(), -1);
    EXPECT_EQ(processor.uiScale, 0.0f);
    EXPECT_EQ(processor.abIndex, 0);
    EXPECT_TRUE(processor.keyStatusText.isEmpty());
}

// Both numbers are in the parameter's own units, not normalised.
struct SetCase
{
    const char* id;
    float requested;
    float expected;
};

class SetParameterValue : public ProcessorObject, public testing::WithParamInterface<SetCase>
{
};

TEST_P(SetParameterValue, ClampsSnapsAndSendsOneCompleteGesture)
{
    const auto& c = GetParam();
    processor.setParameterValue(c.id, c.requested);
    EXPECT_NEAR(realValue(c.id), c.expected, 1e-4f) << c.id;
    const auto index = juce::String(indexOf(c.id));
    // Comparing the whole log also rules out extra events, such as a second value or a change to
    // another parameter.
    EXPECT_EQ(host.events, (std::vector<juce::String>{"begin " + index, "value " + index, "end " + index}));
}

// Covers clamping at both ends (len 5000 becomes 3000, -5 becomes 50), snapping to the step (tone
// 0.123 becomes 0.12), rounding a choice to the nearest index (2.6 becomes 3) and limiting it to
// the last one (9 becomes 3). Values that are already legal pass unchanged.
INSTANTIATE_TEST_SUITE_P(Values, SetParameterValue,
                         testing::Values(SetCase{"len", 5000.0f, 3000.0f}, SetCase{"len", -5.0f, 50.0f},
                                         SetCase{"len", 1234.5f, 1234.5f}, SetCase{"tone", 0.123f, 0.12f},
                                         SetCase{"ca_pitch", -7.777f, -7.78f}, SetCase{"ca_type", 2.6f, 3.0f},
                                         SetCase{"dist_type", 9.0f, 3.0f}, SetCase{"m808", 1.0f, 1.0f},
                                         SetCase{"keytrk", 0.0f, 0.0f}, SetCase{"pf0", 12000.0f, 12000.0f}));

TEST_F(ProcessorObject, AnUnknownIdChangesNothingAndSendsNoGesture)
{
    // The state as text holds all parameters, so one comparison shows whether any of them moved.
    const auto before = processor.parameters.copyState().toXmlString();
    processor.setParameterValue("nope", 1.0f);
    processor.setParameterValue("", 1.0f);
    // Ids are case-sensitive: "pf0" exists, "PF0" does not.
    processor.setParameterValue("PF0", 300.0f);
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(processor.parameters.copyState().toXmlString(), before);
}

TEST_F(ProcessorObject, SetParameterAsGestureFollowsTheSameRule)
{
    auto* len = processor.parameters.getParameter("len");
    // Takes the parameter itself, so no id lookup is involved; the clamp and the three events must
    // match those of setParameterValue().
    setParameterAsGesture(*len, 99999.0f);
    EXPECT_FLOAT_EQ(realValue("len"), 3000.0f);
    const auto index = juce::String(indexOf("len"));
    EXPECT_EQ(host.events, (std::vector<juce::String>{"begin " + index, "value " + index, "end " + index}));
}

// The reader maps every parameter to its own field: set each one to a value that no other field holds and
// find it in exactly that field.
TEST_F(ProcessorObject, ReadKickParamsPutsEveryParameterInItsOwnField)
{
    for (const auto& id : KickParamsReader::fieldIds())
    {
        auto* parameter = processor.parameters.getParameter(id);
        ASSERT_NE(parameter, nullptr) << id;
        const auto& range = parameter->getNormalisableRange();
        // Takes the point 37 % along the range, then snaps it so the parameter can hold it: len,
        // from 50 to 3000, gets about 1141.5.
        const float target = range.snapToLegalValue(range.start + 0.37f * (range.end - range.start));
        // Read anew on each pass, because the targets set in earlier passes stay in place.
        const auto before = processor.readKickParams();
        processor.setParameterValue(id, target);
        const auto after = processor.readKickParams();
        EXPECT_FALSE(after.clickOnly);

        // Pairs each field's value before and after the change under its parameter id. The cast to
        // float lets switches, choices and continuous values share one map. The macro takes name
        // and id separately because "char" is a C++ keyword and its field is called character.
        const std::map<juce::String, std::pair<float, float>> fields = {
#define BOMBO_FIELD(name, paramId) {paramId, {(float)before.name, (float)after.name}}
            BOMBO_FIELD(pf0, "pf0"), BOMBO_FIELD(pt1, "pt1"), BOMBO_FIELD(pf1, "pf1"), BOMBO_FIELD(pc1, "pc1"),
            BOMBO_FIELD(pt2, "pt2"), BOMBO_FIELD(pf2, "pf2"), BOMBO_FIELD(pc2, "pc2"), BOMBO_FIELD(pc3, "pc3"),
            BOMBO_FIELD(nota, "nota"), BOMBO_FIELD(len, "len"), BOMBO_FIELD(att, "att"),
            BOMBO_FIELD(hold, "hold"), BOMBO_FIELD(body, "body"), BOMBO_FIELD(punch, "punch"),
            BOMBO_FIELD(sub, "sub"), BOMBO_FIELD(harm, "harm"), BOMBO_FIELD(character, "char"),
            BOMBO_FIELD(tone, "tone"), BOMBO_FIELD(keytrk, "keytrk"), BOMBO_FIELD(vel, "vel"),
            BOMBO_FIELD(m808, "m808"), BOMBO_FIELD(glide, "glide"), BOMBO_FIELD(ca_on, "ca_on"),
            BOMBO_FIELD(ca_type, "ca_type"), BOMBO_FIELD(ca_pitch, "ca_pitch"), BOMBO_FIELD(ca_len, "ca_len"),
            BOMBO_FIELD(ca_filt, "ca_filt"), BOMBO_FIELD(ca_lvl, "ca_lvl"), BOMBO_FIELD(ca_start, "ca_start"),
            BOMBO_FIELD(cb_on, "cb_on"), BOMBO_FIELD(cb_type, "cb_type"), BOMBO_FIELD(cb_pitch, "cb_pitch"),
            BOMBO_FIELD(cb_len, "cb_len"), BOMBO_FIELD(cb_filt, "cb_filt"), BOMBO_FIELD(cb_lvl, "cb_lvl"),
            BOMBO_FIELD(cb_start, "cb_start"), BOMBO_FIELD(eq_lo, "eq_lo"), BOMBO_FIELD(eq_lm, "eq_lm"),
            BOMBO_FIELD(eq_hm, "eq_hm"), BOMBO_FIELD(eq_hi, "eq_hi"), BOMBO_FIELD(dist_on, "dist_on"),
            BOMBO_FIELD(dist_type, "dist_type"), BOMBO_FIELD(drive, "drive"), BOMBO_FIELD(dtone, "dtone"),
            BOMBO_FIELD(dmix, "dmix"), BOMBO_FIELD(dout, "dout"), BOMBO_FIELD(comp_on, "comp_on"),
            BOMBO_FIELD(cthr, "cthr"), BOMBO_FIELD(crat, "crat"), BOMBO_FIELD(catt, "catt"),
            BOMBO_FIELD(crel, "crel"), BOMBO_FIELD(lim_on, "lim_on"), BOMBO_FIELD(level, "level"),
#undef BOMBO_FIELD
        };
        // The map drops a repeated key, so an id entered twice, or one left out, shows up as a
        // count below 53.
        ASSERT_EQ(fields.size(), 53u);
        for (const auto& [fieldId, values] : fields)
        {
            // The field that was set may differ by float rounding, about 0.0012 for a target of
            // 1141.5. The others must match exactly, since nothing should have touched them.
            if (fieldId == id)
                EXPECT_NEAR(values.second, target, 1e-4f + 1e-6f * std::abs(target)) << id;
            else
                EXPECT_EQ(values.first, values.second) << "setting " << id << " changed " << fieldId;
        }
    }
}

TEST_F(ProcessorObject, ReadKickParamsDecodesFlagsAndChoices)
{
    // Storing into the raw value bypasses snapping, so the reader meets in-between numbers. A
    // switch counts as on only above 0.5; exactly 0.5 is still off.
    processor.parameters.getRawParameterValue("m808")->store(0.5f);
    EXPECT_FALSE(processor.readKickParams().m808);
    processor.parameters.getRawParameterValue("m808")->store(0.5001f);
    EXPECT_TRUE(processor.readKickParams().m808);

    processor.setParameterValue("ca_type", 7.0f);
    EXPECT_EQ(processor.readKickParams().ca_type, 7);
    // Choices are rounded, not truncated: 10.9999 must read as 11, where a plain cast to int would
    // give 10.
    processor.parameters.getRawParameterValue("cb_type")->store(10.9999f);
    EXPECT_EQ(processor.readKickParams().cb_type, 11);
}
} // namespace
