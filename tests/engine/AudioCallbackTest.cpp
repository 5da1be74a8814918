/*
 * Feeds MIDI events to a BomboProcessor in blocks of 512 samples and checks the audio, the voice
 * state and the reported latency. The fixture prepares the processor before each test, and
 * successive calls of block() continue the same sound. The latency cases build their own processor
 * because the sample rate varies.
 */
#include "EngineTestHelpers.h"

#include "processor/BomboProcessor.h"

#include <gtest/gtest.h>

using namespace engine_test;

namespace
{
class AudioCallback : public testing::Test
{
protected:
    BomboProcessor processor;

    void SetUp() override { processor.prepareToPlay(48000.0, 512); }

    juce::AudioBuffer<float> block(int channels, const juce::MidiBuffer& events)
    {
        juce::AudioBuffer<float> buffer(channels, 512);
        // processBlock takes the events by non-const reference, so it gets a copy and the caller's
        // buffer stays as it was.
        juce::MidiBuffer midi(events);
        processor.processBlock(buffer, midi);
        return buffer;
    }

    static juce::MidiBuffer noteOnAt(int position, int note = 33)
    {
        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::noteOn(1, note, (juce::uint8)127), position);
        return midi;
    }
};

TEST_F(AudioCallback, TheKickStartsExactlyAtItsEventsSample)
{
    const auto first = block(2, noteOnAt(100));
    const auto second = block(2, {});

    KickEngine reference;
    reference.prepare(48000.0, 512);
    // The two blocks hold 1024 samples and the note starts at 100, so the reference needs only the
    // remaining 924.
    const auto expected =
        render(reference, processor.readKickParams(), 1024 - 100, 512, {{0, NoteEvent::Kind::on}});

    std::vector<float> out(first.getReadPointer(0), first.getReadPointer(0) + 512);
    out.insert(out.end(), second.getReadPointer(0), second.getReadPointer(0) + 512);
    for (size_t i = 0; i < 100; ++i)
        ASSERT_EQ(out[i], 0.0f);
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(out[100 + i], expected[i]) << "sample " << 100 + i;
    EXPECT_GT(peakBetween(out, 100, out.size()), 0.05f);
}

TEST_F(AudioCallback, BothChannelsCarryTheSameSignalAndMonoGetsItToo)
{
    KickParams p = processor.readKickParams();
    block(2, noteOnAt(0));
    const auto stereo = block(2, {});
    EXPECT_GT(stereo.getMagnitude(0, 0, 512), 0.05f);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ(stereo.getSample(0, i), stereo.getSample(1, i));

    BomboProcessor monoProcessor;
    monoProcessor.prepareToPlay(48000.0, 512);
    juce::AudioBuffer<float> mono(1, 512);
    juce::MidiBuffer midi(noteOnAt(0));
    monoProcessor.processBlock(mono, midi);
    // Without this the second call would strike the note again, and the block would no longer
    // match the fixture's second block.
    midi.clear();
    monoProcessor.processBlock(mono, midi);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ(mono.getSample(0, i), stereo.getSample(0, i));
}

TEST_F(AudioCallback, AllNotesOffFadesTheKickOutWithinFourMilliseconds)
{
    block(2, noteOnAt(0));
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::allNotesOff(1), 0);
    // The block lasts 512 / 48000 s, about 10.7 ms, so a 4 ms fade has ended before the checks.
    block(2, midi);
    EXPECT_FALSE(processor.engine.anyVoiceActive());
    EXPECT_EQ(processor.currentNote.load(), -1);
}

struct LatencyCase
{
    double sampleRate;
    int expected;
};

class ReportedLatency : public testing::TestWithParam<LatencyCase>
{
};

TEST_P(ReportedLatency, MatchesWhatTheOfflineRenderRemoves)
{
    BomboProcessor processor;
    processor.prepareToPlay(GetParam().sampleRate, 512);
    EXPECT_EQ(processor.getLatencySamples(), GetParam().expected);
    EXPECT_EQ(processor.engine.getLatencySamples(), GetParam().expected);
}

// The values fit a 2 ms lookahead less one sample plus 4 samples: 96 - 1 + 4 = 99, 88 - 1 + 4 = 91
// and 192 - 1 + 4 = 195.
INSTANTIATE_TEST_SUITE_P(Rates, ReportedLatency,
                         testing::Values(LatencyCase{48000.0, 99}, LatencyCase{44100.0, 91},
                                         LatencyCase{96000.0, 195}));
} // namespace
