// The user preset door: any bytes as a ".kezp" file loaded through the preset manager of a real
// processor. Beyond crashes, hangs and over-reads, a finding is a parameter left outside its range or not
// a number, or a refused file that still changed the current preset name.
#include "FuzzSupport.h"
#include "processor/BomboProcessor.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    bombo_fuzz::startJuce();
    static auto* processor = new BomboProcessor(); // lives until the process ends
    static const auto file = bombo_fuzz::scratchFolder().getChildFile("input.kezp");

    if (!file.replaceWithData(data, size))
        return 0;
    processor->presetManager->currentName = "before";
    const bool loaded = processor->presetManager->loadPresetFile(file);
    if (!loaded && processor->presetManager->currentName != "before")
        bombo_fuzz::fail("a refused file changed the current preset");

    for (auto* parameter : processor->getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter);
        const float normalised = ranged->getValue();
        const float real = ranged->convertFrom0to1(normalised);
        const auto& range = ranged->getNormalisableRange();
        const float slack = 1.0e-4f * (range.end - range.start); // float rounding through the skew
        if (!std::isfinite(normalised) || normalised < 0.0f || normalised > 1.0f || !std::isfinite(real) ||
            real < range.start - slack || real > range.end + slack)
            bombo_fuzz::fail("a parameter is outside its range or not a number");
    }
    return 0;
}
