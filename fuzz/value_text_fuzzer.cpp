// Bytes as the text a user types into the exact-value field: the parser must never crash, and what it
// gives, clamped to the parameter's range as the field commits it, is a number inside that range.
#include "processor/BomboProcessor.h"
#include "processor/TypedValueParser.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
struct Harness
{
    juce::ScopedJuceInitialiser_GUI juce;
    BomboProcessor processor;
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
    const auto text = juce::String::fromUTF8(reinterpret_cast<const char*>(data), (int)size);
    // A note, a frequency, a percentage, a time, a ratio and a signed value: every branch of the parser.
    for (const char* id : {"nota", "pf0", "sub", "len", "crat", "tone", "body"})
    {
        const auto value = parseTypedValue(id, text);
        if (!value)
            continue;
        if (std::isnan(*value))
            std::abort();
        const auto& range = h.processor.parameters.getParameter(id)->getNormalisableRange();
        const float clamped = juce::jlimit(range.start, range.end, *value);
        const float normalised = range.convertTo0to1(range.snapToLegalValue(clamped));
        if (!std::isfinite(normalised) || normalised < 0.0f || normalised > 1.0f)
            std::abort();
    }
    return 0;
}
