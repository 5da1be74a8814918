// The plug-in state door: any bytes as the block a host hands to setStateInformation. Beyond crashes,
// hangs and over-reads, a finding is a state that does not come back unchanged (saved, loaded into a
// fresh processor and saved again), or a parameter value that is not finite.
#include "FuzzSupport.h"
#include "processor/BomboProcessor.h"

#include <cmath>

namespace
{
juce::MemoryBlock stateOf(BomboProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    return block;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    bombo_fuzz::startJuce();

    BomboProcessor loaded;
    loaded.setStateInformation(data, (int)size);
    for (auto* parameter : loaded.getParameters())
    {
        const auto id = dynamic_cast<juce::RangedAudioParameter*>(parameter)->paramID;
        if (!std::isfinite(loaded.parameters.getRawParameterValue(id)->load()))
            bombo_fuzz::fail("a parameter value is not finite");
    }
    const auto saved = stateOf(loaded);

    BomboProcessor reloaded;
    reloaded.setStateInformation(saved.getData(), (int)saved.getSize());
    if (stateOf(reloaded) != saved)
        bombo_fuzz::fail("the saved state changes on the next load and save");
    return 0;
}
