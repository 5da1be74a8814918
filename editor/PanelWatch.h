#pragma once

#include <juce_core/juce_core.h>

// What the panel's moving parts show. The editor's timer reads them every tick and repaints a region only
// when its reading differs from the one it last drew, so a panel at rest repaints nothing. The meters are
// painted from the tick's reading, not from the live values: a repaint of the part of a meter that changed
// then draws exactly the picture the tick decided on, however far the audio has gone since.
namespace bui
{
struct MovingParts
{
    float outputMeterHeight = 0.0f; // design pixels
    int outputMeterSteps = 0;       // the same in quarter design pixels
    juce::String limiterReadout;
    float compressorMeterHeight = 0.0f;
    int compressorMeterSteps = 0;
    juce::uint64 litKeys = 0; // bit n - 24 for each lit key of the keyboard (C1 = 24 .. B4 = 71)
    int playheadColumn = -1;  // -1: no playhead drawn
};

// Regions the timer repaints, as bits.
enum PanelRegion
{
    outputMeterRegion = 1,
    compressorMeterRegion = 2,
    keyboardRegion = 4,
    curveAreaRegion = 8,
    wholePanelRegion = 16,
    playheadRegion = 32 // the playhead's old and new columns of the curve area
};

inline int changedRegions(const MovingParts& shown, const MovingParts& now)
{
    int regions = 0;
    if (shown.outputMeterSteps != now.outputMeterSteps || shown.limiterReadout != now.limiterReadout)
        regions |= outputMeterRegion;
    if (shown.compressorMeterSteps != now.compressorMeterSteps)
        regions |= compressorMeterRegion;
    if (shown.litKeys != now.litKeys)
        regions |= keyboardRegion;
    if (shown.playheadColumn != now.playheadColumn)
        regions |= playheadRegion;
    return regions;
}

// The processor's texts and indices that the panel draws; any change repaints everything.
struct PanelLabels
{
    juce::String presetName, keyStatus, clickSampleA, clickSampleB;
    int abIndex = 0, themeIndex = 0;

    bool operator!=(const PanelLabels& other) const
    {
        return presetName != other.presetName || keyStatus != other.keyStatus ||
               clickSampleA != other.clickSampleA || clickSampleB != other.clickSampleB ||
               abIndex != other.abIndex || themeIndex != other.themeIndex;
    }
};
} // namespace bui
