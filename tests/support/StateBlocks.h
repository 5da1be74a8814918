/*
 * Wraps the processor's state calls so that a test can save into a memory block and later restore
 * from it.
 */
#pragma once

#include "processor/BomboProcessor.h"

namespace bombo_test
{
inline juce::MemoryBlock stateOf(BomboProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    return block;
}

inline void restore(BomboProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation(block.getData(), (int)block.getSize());
}
} // namespace bombo_test
