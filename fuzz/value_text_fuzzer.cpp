// The exact-value field's door: any bytes as the text a user types, read by the typed-value parser for a
// note, a frequency, a percentage, a time, a ratio and signed values. Beyond crashes, a finding is a value
// that is not a number, or one that, clamped as the field commits it, falls outside its parameter's range.
#include "FuzzSupport.h"
#include "processor/BomboProcessor.h"
#include "processor/TypedValueParser.h"

#include <cmath>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    bombo_fuzz::startJuce();
    static auto* processor = new BomboProcessor(); // lives until the process ends

    // Typed text reaches the parser as a juce::String from the text field, which is always valid UTF-8;
    // createStringFromData makes one of any bytes (falling back to Windows-1252 for invalid UTF-8). It
    // reads one byte beyond text that is only a byte order mark, so the bytes get a terminating NUL, as
    // every buffer JUCE hands it itself has.
    std::vector<char> bytes(data, data + size);
    bytes.push_back(0);
    const auto text = juce::String::createStringFromData(bytes.data(), (int)size);
    for (const char* id : {"nota", "pf0", "sub", "len", "crat", "tone", "body"})
    {
        const auto value = parseTypedValue(id, text);
        if (!value)
            continue;
        if (std::isnan(*value))
            bombo_fuzz::fail("the parser gave NaN");
        const auto& range = processor->parameters.getParameter(id)->getNormalisableRange();
        const float normalised =
            range.convertTo0to1(range.snapToLegalValue(juce::jlimit(range.start, range.end, *value)));
        if (!std::isfinite(normalised) || normalised < 0.0f || normalised > 1.0f)
            bombo_fuzz::fail("a committed value falls outside its range");
    }
    return 0;
}
