/*
 * Hands the plug-in wrapper a new processor, which the caller then owns.
 */
#include "processor/BomboProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new BomboProcessor();
}
