/*
 * Builds the full list of 53 parameters that the processor's value tree is made from. Small
 * helpers choose the shape of each range and attach the function that turns a value into display
 * text; one long function then adds the parameters in order, with a loop for the two click layers.
 * The IDs are the link to the rest of the program: saved states are matched by them, so a renamed
 * ID makes older states lose that value on loading.
 */
#include "processor/BomboProcessor.h"
#include "processor/ChoiceLists.h"
#include "processor/ValueTexts.h"

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;
using ValueText = juce::String (*)(float, int);
using Range = juce::NormalisableRange<float>;

// Skews the range so that `centre` sits at position 0.5, giving the low end more travel. The
// centre must lie strictly between start and end. For 0 to 20 with centre 2, position 0.25 gives
// 0.2, 0.5 gives 2 and 1 gives 20.
Range centred(float start, float end, float centre)
{
    Range range(start, end);
    range.setSkewForCentre(centre);
    return range;
}

// No skew and no step: position 0.5 is the middle of the range, and every float between the ends
// is legal.
Range linear(float start, float end)
{
    return Range(start, end);
}

// Values snap to multiples of the step counted from the start: with -12 to 12 in steps of 0.01,
// 0.126 becomes 0.13.
Range stepped(float start, float end, float step)
{
    return Range(start, end, step);
}

// The default is a real value in the units of the range, not a 0 to 1 position. The number beside
// the ID is JUCE's version hint, which Audio Unit hosts rely on for parameter order; it is 1 for
// all parameters here.
void addFloatParameter(Layout& layout, const juce::String& id, const juce::String& name, Range range,
                       float defaultValue, ValueText text)
{
    auto attributes = juce::AudioParameterFloatAttributes().withStringFromValueFunction(text);
    layout.add(std::make_unique<juce::AudioParameterFloat>(juce::ParameterID{id, 1}, name, range,
                                                           defaultValue, attributes));
}

void addBoolParameter(Layout& layout, const juce::String& id, const juce::String& name, bool defaultValue)
{
    layout.add(std::make_unique<juce::AudioParameterBool>(juce::ParameterID{id, 1}, name, defaultValue));
}

// The value kept for a choice is its index, so reordering the list, or inserting an entry before
// others, changes what saved states select.
void addChoiceParameter(Layout& layout, const juce::String& id, const juce::String& name,
                        const juce::StringArray& choices, int defaultIndex)
{
    layout.add(
        std::make_unique<juce::AudioParameterChoice>(juce::ParameterID{id, 1}, name, choices, defaultIndex));
}

// The cast names the exact signature wanted, so the right function is picked even if
// formatFrequency has several overloads.
const ValueText frequencyText = static_cast<ValueText>(&formatFrequency);
} // namespace

// When adding a parameter, keep its default inside its range and its ID unique across the whole
// layout, including the IDs that the loop below puts together.
juce::AudioProcessorValueTreeState::ParameterLayout BomboProcessor::createParameterLayout()
{
    Layout layout;

    addFloatParameter(layout, "pf0", "Pitch inicio", centred(200.0f, 12000.0f, 2000.0f), 2393.0f,
                      frequencyText);
    addFloatParameter(layout, "pt1", "Tiempo 1", centred(0.5f, 100.0f, 8.0f), 6.0f, formatMilliseconds);
    addFloatParameter(layout, "pf1", "Pitch 2", centred(40.0f, 5000.0f, 300.0f), 234.0f, frequencyText);
    addFloatParameter(layout, "pc1", "Curva 1", linear(-1.0f, 1.0f), -0.45f, formatSignedPercent);
    // The default equals the centre, so the control starts exactly halfway.
    addFloatParameter(layout, "pt2", "Tiempo 2", centred(5.0f, 600.0f, 90.0f), 90.0f, formatMilliseconds);
    addFloatParameter(layout, "pf2", "Pitch 3", centred(25.0f, 1000.0f, 70.0f), 55.0f, frequencyText);
    addFloatParameter(layout, "pc2", "Curva 2", linear(-1.0f, 1.0f), -0.55f, formatSignedPercent);
    addFloatParameter(layout, "pc3", "Curva 3", linear(-1.0f, 1.0f), 0.0f, formatSignedPercent);
    addFloatParameter(layout, "nota", "Nota", centred(25.0f, 200.0f, 60.0f), 55.0f, formatNoteAndFrequency);
    addFloatParameter(layout, "len", "Largo", centred(50.0f, 3000.0f, 450.0f), 420.0f, formatMilliseconds);
    // A range from zero can still be skewed: the skew is a power of the position, not a logarithm,
    // so 0 itself stays reachable.
    addFloatParameter(layout, "att", "Ataque", centred(0.0f, 20.0f, 2.0f), 0.5f, formatMilliseconds);
    addFloatParameter(layout, "hold", "Hold", centred(0.0f, 400.0f, 60.0f), 40.0f, formatMilliseconds);
    addFloatParameter(layout, "body", "Cuerpo", linear(-1.0f, 1.0f), 0.0f, formatSignedPercent);
    addFloatParameter(layout, "punch", "Golpe", linear(0.0f, 12.0f), 3.5f, formatDecibels);
    addFloatParameter(layout, "sub", "Sub", linear(0.0f, 1.0f), 0.4f, formatPercent);
    addFloatParameter(layout, "harm", "Armonicos", linear(0.0f, 1.0f), 0.0f, formatPercent);
    addFloatParameter(layout, "char", "Caracter", linear(0.0f, 1.0f), 0.0f, formatWaveShape);
    // Stepped in hundredths, like the click pitches below; the other float parameters are
    // continuous.
    addFloatParameter(layout, "tone", "Tono", stepped(-12.0f, 12.0f, 0.01f), 0.0f, formatSemitones);
    addBoolParameter(layout, "keytrk", "Sigue la nota", true);
    addFloatParameter(layout, "vel", "Velocity", linear(0.0f, 1.0f), 0.3f, formatPercent);
    addBoolParameter(layout, "m808", "Modo 808", false);
    addFloatParameter(layout, "glide", "Glide", centred(0.0f, 500.0f, 80.0f), 60.0f, formatMilliseconds);

    // Both layers get the same seven parameters with the same ranges, under IDs such as "ca_len"
    // and "cb_len". They differ only in name, on/off default and default type.
    for (const juce::String prefix : {"ca", "cb"})
    {
        const bool layerA = prefix == "ca";
        // The last argument is the default: layer A starts switched on and layer B off.
        addBoolParameter(layout, prefix + "_on", layerA ? "Click A" : "Click B", layerA);
        // The defaults are indices into the click type list, so the list needs at least two
        // entries.
        addChoiceParameter(layout, prefix + "_type", layerA ? "Click A tipo" : "Click B tipo",
                           getClickTypeNames(), layerA ? 0 : 1);
        addFloatParameter(layout, prefix + "_pitch", layerA ? "Click A pitch" : "Click B pitch",
                          stepped(-24.0f, 24.0f, 0.01f), 0.0f, formatSemitones);
        addFloatParameter(layout, prefix + "_len", layerA ? "Click A largo" : "Click B largo",
                          centred(5.0f, 300.0f, 50.0f), 45.0f, formatMilliseconds);
        addFloatParameter(layout, prefix + "_filt", layerA ? "Click A filtro" : "Click B filtro",
                          centred(300.0f, 20000.0f, 3000.0f), 9000.0f, frequencyText);
        // Linear in decibels, so the default of -6 sits at 30/42, about 0.71 of the travel.
        addFloatParameter(layout, prefix + "_lvl", layerA ? "Click A nivel" : "Click B nivel",
                          linear(-36.0f, 6.0f), -6.0f, formatDecibels);
        addFloatParameter(layout, prefix + "_start", layerA ? "Click A inicio" : "Click B inicio",
                          centred(0.0f, 60.0f, 8.0f), 0.0f, formatMilliseconds);
    }

    addFloatParameter(layout, "eq_lo", "EQ graves", linear(-12.0f, 12.0f), 0.0f, formatDecibels);
    addFloatParameter(layout, "eq_lm", "EQ medios bajos", linear(-12.0f, 12.0f), 0.0f, formatDecibels);
    addFloatParameter(layout, "eq_hm", "EQ medios altos", linear(-12.0f, 12.0f), 0.0f, formatDecibels);
    addFloatParameter(layout, "eq_hi", "EQ agudos", linear(-12.0f, 12.0f), 0.0f, formatDecibels);
    addBoolParameter(layout, "dist_on", "Distorsion", true);
    // Index 0 is the first name in the distortion type list.
    addChoiceParameter(layout, "dist_type", "Tipo distorsion", getDistortionTypeNames(), 0);
    addFloatParameter(layout, "drive", "Drive", linear(0.0f, 1.0f), 0.25f, formatPercent);
    addFloatParameter(layout, "dtone", "Tono distorsion", centred(500.0f, 20000.0f, 4000.0f), 9000.0f,
                      frequencyText);
    addFloatParameter(layout, "dmix", "Mix distorsion", linear(0.0f, 1.0f), 0.6f, formatPercent);
    addFloatParameter(layout, "dout", "Salida distorsion", linear(-12.0f, 12.0f), 0.0f, formatDecibels);
    addBoolParameter(layout, "comp_on", "Compresor", true);
    addFloatParameter(layout, "cthr", "Umbral", linear(-40.0f, 0.0f), -14.0f, formatDecibels);
    // Here and in the two times below, the default is also the centre, so all three controls start
    // halfway.
    addFloatParameter(layout, "crat", "Ratio", centred(1.0f, 20.0f, 4.0f), 4.0f, formatRatio);
    addFloatParameter(layout, "catt", "Ataque comp", centred(0.1f, 50.0f, 8.0f), 8.0f, formatMilliseconds);
    addFloatParameter(layout, "crel", "Suelta comp", centred(10.0f, 500.0f, 80.0f), 80.0f,
                      formatMilliseconds);
    addBoolParameter(layout, "lim_on", "Limitador", true);
    // The top of the range is above 0 dB, so this control can also boost; the default sits at
    // 18/30, or 0.6.
    addFloatParameter(layout, "level", "Volumen", linear(-24.0f, 6.0f), -6.0f, formatDecibels);

    return layout;
}
