#pragma once

#include <juce_core/juce_core.h>

// The twelve built-in click types; the index is the value of ca_type / cb_type and the click bank index.
const juce::StringArray& getClickTypeNames();

// The four distortion curves; the index is the value of dist_type.
const juce::StringArray& getDistortionTypeNames();
