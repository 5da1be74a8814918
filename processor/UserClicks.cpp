#include "processor/BomboProcessor.h"
#include "processor/ClickSampleDecoder.h"

namespace
{
bool isLayer(int layer)
{
    return layer == 0 || layer == 1;
}

// Caller holds sampleLock. Both layers are re-sent whichever one changed. The flag is raised under the
// lock and the audio thread lowers it under the same lock once it has swapped, so a flag never outlives
// the vectors it announces and the newest samples always win.
void offerSamplesToAudioThread(BomboProcessor& processor)
{
    processor.pendingSamples[0] = processor.userSamples[0];
    processor.pendingSamples[1] = processor.userSamples[1];
    processor.samplesPending = true;
}
} // namespace

bool BomboProcessor::loadUserClick(int layer, const juce::File& file)
{
    if (!isLayer(layer))
        return false;

    // Decoded before the lock is taken, so that the lock is held only for the copies.
    std::vector<float> sample;
    if (!decodeClickSample(file, sample))
        return false;

    const juce::ScopedLock lock(sampleLock);
    userSamples[layer] = std::move(sample);
    samplePaths[layer] = file.getFullPathName();
    offerSamplesToAudioThread(*this);
    return true;
}

void BomboProcessor::clearUserClick(int layer)
{
    if (!isLayer(layer))
        return;

    const juce::ScopedLock lock(sampleLock);
    userSamples[layer].clear();
    samplePaths[layer] = {};
    offerSamplesToAudioThread(*this);
}

juce::String BomboProcessor::getUserClickName(int layer) const
{
    if (!isLayer(layer) || samplePaths[layer].isEmpty())
        return {};
    return juce::File(samplePaths[layer]).getFileNameWithoutExtension();
}
