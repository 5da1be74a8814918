// Bytes from outside as a user preset file: loading must never crash, hang or leave a parameter outside
// its range or not a number.
#include "processor/BomboProcessor.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
struct Harness
{
    juce::ScopedJuceInitialiser_GUI juce;
    BomboProcessor processor;
    juce::File file = juce::File::getSpecialLocation(juce::File::tempDirectory)
                          .getChildFile("bombo-preset-fuzz-" +
                                        juce::String(juce::Random::getSystemRandom().nextInt64()) + ".kezp");
};

Harness& harness()
{
    static auto* instance = new Harness(); // lives until the process ends
    return *instance;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& h = harness();
    if (!h.file.replaceWithData(data, size))
        return 0;
    h.processor.presetManager->loadPresetFile(h.file);

    for (auto* parameter : h.processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter);
        const float normalised = ranged->getValue();
        const float real = ranged->convertFrom0to1(normalised);
        const auto& range = ranged->getNormalisableRange();
        const float slack = 1.0e-4f * (range.end - range.start); // float rounding through the skew
        if (!std::isfinite(normalised) || normalised < 0.0f || normalised > 1.0f || !std::isfinite(real) ||
            real < range.start - slack || real > range.end + slack)
            std::abort();
    }
    return 0;
}
