/*
 * Pins the processor's parameter set against a table of expected values. Each row is compared with
 * the parameter at the same index of getParameters, so adding, moving or retuning a parameter
 * means changing the table at the same place. Further cases spell out the choice lists and check
 * some of the skews by the value they put at the middle. The fixture builds a new processor for
 * each test, so no test sees values left by another.
 */
#include "processor/BomboProcessor.h"
#include "processor/ChoiceLists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{
enum class Kind
{
    Float,
    Bool,
    Choice
};

// One expected parameter. Ranges are in the parameter's own unit, not 0 to 1. For a Choice the end
// is the last index, 11 for the twelve click types, and a Bool runs from 0 to 1 in one step.
struct Row
{
    const char* id;
    const char* name;
    Kind kind;
    float start, end, skew, interval, defaultValue;
    // Text for the default value, in UTF-8. Null, as in the Bool rows, skips that check.
    const char* defaultText;
};

constexpr Kind F = Kind::Float, B = Kind::Bool, C = Kind::Choice;

// The whole parameter set in layout order: class, range, skew to four decimals, step, default and its text.
const Row rows[] = {
    {"pf0", "Pitch inicio", F, 200, 12000, 0.3686f, 0, 2393, "2.39 kHz"},
    {"pt1", "Tiempo 1", F, 0.5f, 100, 0.2681f, 0, 6, "6.0 ms"},
    {"pf1", "Pitch 2", F, 40, 5000, 0.2351f, 0, 234, "234 Hz"},
    {"pc1", "Curva 1", F, -1, 1, 1, 0, -0.45f, "-45 %"},
    {"pt2", "Tiempo 2", F, 5, 600, 0.3562f, 0, 90, "90 ms"},
    {"pf2", "Pitch 3", F, 25, 1000, 0.2254f, 0, 55, "55 Hz"},
    {"pc2", "Curva 2", F, -1, 1, 1, 0, -0.55f, "-55 %"},
    {"pc3", "Curva 3", F, -1, 1, 1, 0, 0, "0 %"},
    {"nota", "Nota", F, 25, 200, 0.4307f, 0, 55, "A1 \xc2\xb7 55 Hz"},
    {"len", "Largo", F, 50, 3000, 0.3469f, 0, 420, "420 ms"},
    {"att", "Ataque", F, 0, 20, 0.3010f, 0, 0.5f, "0.5 ms"},
    {"hold", "Hold", F, 0, 400, 0.3654f, 0, 40, "40 ms"},
    {"body", "Cuerpo", F, -1, 1, 1, 0, 0, "0 %"},
    {"punch", "Golpe", F, 0, 12, 1, 0, 3.5f, "+3.5 dB"},
    {"sub", "Sub", F, 0, 1, 1, 0, 0.4f, "40 %"},
    {"harm", "Armonicos", F, 0, 1, 1, 0, 0, "0 %"},
    {"char", "Caracter", F, 0, 1, 1, 0, 0, "Seno"},
    {"tone", "Tono", F, -12, 12, 1, 0.01f, 0, "0.0 st"},
    {"keytrk", "Sigue la nota", B, 0, 1, 1, 1, 1, nullptr},
    {"vel", "Velocity", F, 0, 1, 1, 0, 0.3f, "30 %"},
    {"m808", "Modo 808", B, 0, 1, 1, 1, 0, nullptr},
    {"glide", "Glide", F, 0, 500, 0.3782f, 0, 60, "60 ms"},
    {"ca_on", "Click A", B, 0, 1, 1, 1, 1, nullptr},
    {"ca_type", "Click A tipo", C, 0, 11, 1, 1, 0, "Tok"},
    {"ca_pitch", "Click A pitch", F, -24, 24, 1, 0.01f, 0, "0.0 st"},
    {"ca_len", "Click A largo", F, 5, 300, 0.3686f, 0, 45, "45 ms"},
    {"ca_filt", "Click A filtro", F, 300, 20000, 0.3488f, 0, 9000, "9.00 kHz"},
    {"ca_lvl", "Click A nivel", F, -36, 6, 1, 0, -6, "-6.0 dB"},
    {"ca_start", "Click A inicio", F, 0, 60, 0.3440f, 0, 0, "0.0 ms"},
    {"cb_on", "Click B", B, 0, 1, 1, 1, 0, nullptr},
    {"cb_type", "Click B tipo", C, 0, 11, 1, 1, 1, "Snap"},
    {"cb_pitch", "Click B pitch", F, -24, 24, 1, 0.01f, 0, "0.0 st"},
    {"cb_len", "Click B largo", F, 5, 300, 0.3686f, 0, 45, "45 ms"},
    {"cb_filt", "Click B filtro", F, 300, 20000, 0.3488f, 0, 9000, "9.00 kHz"},
    {"cb_lvl", "Click B nivel", F, -36, 6, 1, 0, -6, "-6.0 dB"},
    {"cb_start", "Click B inicio", F, 0, 60, 0.3440f, 0, 0, "0.0 ms"},
    {"eq_lo", "EQ graves", F, -12, 12, 1, 0, 0, "0.0 dB"},
    {"eq_lm", "EQ medios bajos", F, -12, 12, 1, 0, 0, "0.0 dB"},
    {"eq_hm", "EQ medios altos", F, -12, 12, 1, 0, 0, "0.0 dB"},
    {"eq_hi", "EQ agudos", F, -12, 12, 1, 0, 0, "0.0 dB"},
    {"dist_on", "Distorsion", B, 0, 1, 1, 1, 1, nullptr},
    {"dist_type", "Tipo distorsion", C, 0, 3, 1, 1, 0, "TUBO"},
    {"drive", "Drive", F, 0, 1, 1, 0, 0.25f, "25 %"},
    {"dtone", "Tono distorsion", F, 500, 20000, 0.4035f, 0, 9000, "9.00 kHz"},
    {"dmix", "Mix distorsion", F, 0, 1, 1, 0, 0.6f, "60 %"},
    {"dout", "Salida distorsion", F, -12, 12, 1, 0, 0, "0.0 dB"},
    {"comp_on", "Compresor", B, 0, 1, 1, 1, 1, nullptr},
    {"cthr", "Umbral", F, -40, 0, 1, 0, -14, "-14.0 dB"},
    {"crat", "Ratio", F, 1, 20, 0.3755f, 0, 4, "4.0:1"},
    {"catt", "Ataque comp", F, 0.1f, 50, 0.3761f, 0, 8, "8.0 ms"},
    {"crel", "Suelta comp", F, 10, 500, 0.3562f, 0, 80, "80 ms"},
    {"lim_on", "Limitador", B, 0, 1, 1, 1, 1, nullptr},
    {"level", "Volumen", F, -24, 6, 1, 0, -6, "-6.0 dB"},
};

class ParameterLayout : public testing::Test
{
protected:
    BomboProcessor processor;

    // Fetches a parameter by its place in the layout. It has to be a RangedAudioParameter, since
    // the id, the range and the conversions used below come from that class. The processor keeps
    // ownership.
    juce::RangedAudioParameter& parameterAt(int index)
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*>(processor.getParameters()[index]);
        EXPECT_NE(parameter, nullptr);
        return *parameter;
    }
};

TEST_F(ParameterLayout, HoldsTheFiftyThreeParametersInOrderWithUniqueIds)
{
    // ASSERT, because the loop below indexes up to 52 and must not run past the end of a shorter
    // list.
    ASSERT_EQ(processor.getParameters().size(), 53);
    std::set<juce::String> ids;
    for (int i = 0; i < 53; ++i)
    {
        EXPECT_EQ(parameterAt(i).getParameterID(), rows[i].id) << "index " << i;
        ids.insert(parameterAt(i).getParameterID());
    }
    // A set drops repeats, so two parameters sharing an id would leave 52 here.
    EXPECT_EQ(ids.size(), 53u);
}

TEST_F(ParameterLayout, EveryParameterHasItsClassNameRangeSkewStepAndDefault)
{
    for (int i = 0; i < 53; ++i)
    {
        const auto& row = rows[i];
        auto& parameter = parameterAt(i);
        // Adds the id to the message of each failure in this pass; the line number alone would not
        // tell which of the 53 rows is meant.
        SCOPED_TRACE(row.id);
        // 100 is the length limit, longer than every name in the table, so no name is cut short.
        EXPECT_EQ(parameter.getName(100), juce::String(row.name));
        // JUCE uses the version hint when it orders the parameters of an Audio Unit, so a changed
        // hint can move a parameter for such hosts.
        EXPECT_EQ(parameter.getVersionHint(), 1);
        switch (row.kind)
        {
        case Kind::Float:
            EXPECT_NE(dynamic_cast<juce::AudioParameterFloat*>(&parameter), nullptr);
            break;
        case Kind::Bool:
            EXPECT_NE(dynamic_cast<juce::AudioParameterBool*>(&parameter), nullptr);
            break;
        case Kind::Choice:
            EXPECT_NE(dynamic_cast<juce::AudioParameterChoice*>(&parameter), nullptr);
            break;
        }
        const auto& range = parameter.getNormalisableRange();
        EXPECT_FLOAT_EQ(range.start, row.start);
        EXPECT_FLOAT_EQ(range.end, row.end);
        // The table gives the skew to four decimals, so half a unit of the fourth is the most that
        // rounding can account for.
        EXPECT_NEAR(range.skew, row.skew, 0.00005f);
        EXPECT_FLOAT_EQ(range.interval, row.interval);
        EXPECT_FALSE(range.symmetricSkew);
        // The default is kept as a proportion and converted back, which costs some float
        // precision. The tolerance therefore grows with the value: 0.0001 for a default of 0,
        // about 0.0025 for the 2393 of "pf0".
        EXPECT_NEAR(parameter.convertFrom0to1(parameter.getDefaultValue()), row.defaultValue,
                    1e-4f + 1e-6f * std::abs(row.defaultValue));
        // The expected text is decoded as UTF-8 because that of "nota" holds a character outside
        // ASCII.
        if (row.defaultText != nullptr)
            EXPECT_EQ(parameter.getText(parameter.getDefaultValue(), 0),
                      juce::String(juce::CharPointer_UTF8(row.defaultText)));
    }
}

TEST_F(ParameterLayout, ChoiceParametersListTheSharedNames)
{
    auto* clickA = dynamic_cast<juce::AudioParameterChoice*>(processor.parameters.getParameter("ca_type"));
    auto* distortion = dynamic_cast<juce::AudioParameterChoice*>(processor.parameters.getParameter("dist_type"));
    ASSERT_NE(clickA, nullptr);
    ASSERT_NE(distortion, nullptr);
    // The parameter's value is a position in this list, not a name, so the order matters as much
    // as the names: entry 0, Tok, is the default of "ca_type" and entry 1, Snap, that of
    // "cb_type".
    EXPECT_EQ(clickA->choices, getClickTypeNames());
    EXPECT_EQ(distortion->choices, getDistortionTypeNames());
    // The names are also written out, since comparing the parameter with the shared function alone
    // would not notice a change made in that function.
    EXPECT_EQ(getClickTypeNames().joinIntoString(","), "Tok,Snap,Knock,Tick,Duro,Air,Madera,Metal,Thump,Zap,Pop,Clap");
    EXPECT_EQ(getDistortionTypeNames().joinIntoString(","), "TUBO,CLIP,FOLD,BIT");
}

TEST_F(ParameterLayout, CentredRangesPutTheirCentreHalfWay)
{
    // JUCE maps a proportion p to start + (end - start) * p^(1 / skew). For "nota", 0.5^(1 /
    // 0.4307) is 0.2, and 25 + 175 * 0.2 gives 60 Hz.
    const auto centreOf = [this](const char* id) {
        return processor.parameters.getParameter(id)->getNormalisableRange().convertFrom0to1(0.5f);
    };
    EXPECT_NEAR(centreOf("pf0"), 2000.0f, 0.5f);
    EXPECT_NEAR(centreOf("nota"), 60.0f, 0.01f);
    EXPECT_NEAR(centreOf("crat"), 4.0f, 0.001f);
    EXPECT_NEAR(centreOf("catt"), 8.0f, 0.001f);
}
} // namespace
