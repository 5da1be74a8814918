#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Sets one parameter to a real value as one complete host gesture, snapped to its range and step first.
void setParameterAsGesture(juce::RangedAudioParameter& parameter, float realValue);
