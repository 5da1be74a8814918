#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

// How the meters turn the processor's published values into bar heights and readouts (design pixels).
namespace bui::meters
{
constexpr float outputMeterFullHeight = 340.0f;
constexpr float compressorMeterFullHeight = 142.0f;
constexpr float outputMeterFloorDb = -48.0f;
constexpr float compressorMeterFullScaleDb = 12.0f;

// The output bar: linear in dB from -48 dB (empty) to 0 dBFS (full); a peak at or below 0.00001 is empty.
inline float outputMeterHeight(float peak)
{
    if (!(peak > 0.00001f))
        return 0.0f;
    const float db = std::max(20.0f * std::log10(peak), -100.0f);
    return outputMeterFullHeight * juce::jlimit(0.0f, 1.0f, (db - outputMeterFloorDb) / -outputMeterFloorDb);
}

// The compressor's gain reduction bar, 12 dB full scale.
inline float compressorMeterHeight(float gainReductionDb)
{
    if (!(gainReductionDb > 0.0f))
        return 0.0f;
    return compressorMeterFullHeight * std::min(gainReductionDb / compressorMeterFullScaleDb, 1.0f);
}

// The limiter readout: "0.0" for 0.05 dB or less, otherwise the reduction with one decimal and a minus.
inline juce::String limiterReadout(float gainReductionDb)
{
    if (!(gainReductionDb > 0.05f))
        return "0.0";
    return "-" + juce::String((double)gainReductionDb, 1);
}
} // namespace bui::meters
