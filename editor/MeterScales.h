#pragma once

#include <juce_graphics/juce_graphics.h>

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

// The output meter's two bars stand on one baseline; the right one shows 97 % of the left one's height.
constexpr float outputBarsBottom = 470.0f;
constexpr float outputBarsLeft = 1516.0f; // the left track; the bars fill 2 px inside their tracks
constexpr float outputBarPitch = 24.0f;
constexpr float outputTrackWidth = 16.0f;
constexpr float outputBarCorner = 3.0f;
constexpr float rightBarShare = 0.97f;

// The part of the meter that changes when the bars go from one height to another (design pixels): from
// the higher top down to the lower top's rounded corners, a pixel more each way for the edges' smoothing;
// down to the baseline once a bar is too short for whole corners, since its bottom corners change too.
inline juce::Rectangle<int> outputBarsBand(float heightA, float heightB)
{
    const float higher = std::max(heightA, heightB);
    const float lower = rightBarShare * std::min(heightA, heightB);
    const float top = std::floor(outputBarsBottom - higher) - 1.0f;
    const float bottom = lower < 2.0f * outputBarCorner + 1.0f
                             ? outputBarsBottom + 2.0f
                             : std::ceil(outputBarsBottom - lower + outputBarCorner) + 1.0f;
    const float right = outputBarsLeft + outputBarPitch + outputTrackWidth;
    return juce::Rectangle<float>::leftTopRightBottom(outputBarsLeft, top, right, bottom).toNearestInt();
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
