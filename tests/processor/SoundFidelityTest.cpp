// The factory kicks measured as a mixing engineer hears them: no click when an 808 legato note lands on a
// releasing voice, no DC offset, and the onset exactly at the latency that the host compensates.
#include "engine/ClickBank.h"
#include "engine/KickVoice.h"
#include "engine/OfflineRender.h"
#include "processor/BomboProcessor.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int blockSize = 512;

KickParams loadPreset(BomboProcessor& processor, const juce::String& name)
{
    const auto& presets = processor.presetManager->factoryPresets;
    for (size_t i = 0; i < presets.size(); ++i)
        if (presets[i].name == name)
            processor.presetManager->loadFactoryPreset((int)i);
    EXPECT_EQ(processor.presetManager->currentName, name);
    return processor.readKickParams();
}

struct MidiEvent
{
    int sample;
    int note;
    bool on;
};

// The processor's left output for numSamples, with the events at their sample positions.
std::vector<float> renderLive(BomboProcessor& processor, int numSamples, const std::vector<MidiEvent>& events)
{
    std::vector<float> out;
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    for (int start = 0; start < numSamples; start += blockSize)
    {
        midi.clear();
        for (const auto& event : events)
            if (event.sample >= start && event.sample < start + blockSize)
                midi.addEvent(event.on ? juce::MidiMessage::noteOn(1, event.note, (juce::uint8)127)
                                       : juce::MidiMessage::noteOff(1, event.note),
                              event.sample - start);
        buffer.clear();
        processor.processBlock(buffer, midi);
        out.insert(out.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + blockSize);
    }
    out.resize((size_t)numSamples);
    return out;
}

double largestStep(const std::vector<float>& signal, size_t from, size_t to)
{
    double largest = 0.0;
    for (size_t i = std::max<size_t>(from, 1); i < std::min(to, signal.size()); ++i)
        largest = std::max(largest, std::abs((double)signal[i] - (double)signal[i - 1]));
    return largest;
}

size_t at(double ms, double sampleRate)
{
    return (size_t)std::llround(ms * sampleRate / 1000.0);
}

// Hold A, play B legato, release B, and play C legato while the voice releases: the level climbs back to the
// held level without a click.
TEST(SoundFidelity, Legato808OnAReleasingVoiceDoesNotClick)
{
    constexpr double sr = 48000.0;
    BomboProcessor processor;
    loadPreset(processor, "Drill - Slide 808");
    processor.prepareToPlay(sr, blockSize);
    const size_t latency = (size_t)processor.getLatencySamples();
    const auto out = renderLive(processor, (int)at(1600.0, sr),
                                {{(int)at(10.0, sr), 31, true},
                                 {(int)at(210.0, sr), 36, true},
                                 {(int)at(410.0, sr), 36, false},
                                 {(int)at(1010.0, sr), 38, true}});
    const auto step = [&](double fromMs, double toMs)
    { return largestStep(out, latency + at(fromMs, sr), latency + at(toMs, sr)); };

    // The rest of the kick after its first fast sweep (pt1 = 6 ms), held, then releasing from about 596 ms.
    const double elsewhere = step(20.0, 1005.0);
    const double aroundTheEvent = step(1005.0, 1030.0);
    EXPECT_LE(aroundTheEvent, elsewhere);

    // The legato note really lifts a faded tail back to the held level (the clipping curve flattens the
    // levels somewhat).
    const auto peak = [&](double fromMs, double toMs)
    {
        float result = 0.0f;
        for (size_t i = latency + at(fromMs, sr); i < latency + at(toMs, sr); ++i)
            result = std::max(result, std::abs(out[i]));
        return result;
    };
    const float held = peak(560.0, 595.0);
    EXPECT_LT(peak(950.0, 1005.0), 0.5f * held);
    EXPECT_NEAR(peak(1030.0, 1100.0), held, 0.2f * held);
}
} // namespace
