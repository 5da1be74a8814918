#include "processor/BomboProcessor.h"

// Stand-in until the WAV export is built.
juce::File BomboProcessor::exportKickToWav()
{
    return {};
}
