#include "processor/BomboProcessor.h"

// Stand-ins until user click samples are built.
bool BomboProcessor::loadUserClick(int, const juce::File&)
{
    return false;
}
void BomboProcessor::clearUserClick(int) {}
juce::String BomboProcessor::getUserClickName(int) const
{
    return {};
}
