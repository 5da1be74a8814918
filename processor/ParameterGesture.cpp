/*
 * Wraps one parameter change in begin and end calls, so that a host can record it as one edit.
 */
#include "processor/ParameterGesture.h"

void setParameterAsGesture(juce::RangedAudioParameter& parameter, float realValue)
{
    parameter.beginChangeGesture();
    const auto& range = parameter.getNormalisableRange();
    // The host takes positions from 0 to 1, not real values.
    parameter.setValueNotifyingHost(range.convertTo0to1(range.snapToLegalValue(realValue)));
    parameter.endChangeGesture();
}
