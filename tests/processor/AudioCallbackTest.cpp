/*
 * Drives BomboProcessor's processBlock as a host would and checks the audio, the published note
 * and meter values and the click samples that come out. Several cases build a processor with
 * preparedProcessor, feed it MIDI block by block through render and noteOnAt, and compare
 * stretches of the recorded output. Others call processBlock by hand to read the processor's
 * values between two blocks. prepareToPlay has to run before the first block, and a second render
 * on one processor continues where the first stopped, which the release and restart cases rely on.
 */
#include "processor/BomboProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <thread>

namespace
{
// At this rate a block of 512 samples lasts about 10.7 ms, which turns the block counts below into
// times.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct Rendered
{
    std::vector<float> left, right;

    // Largest absolute sample of the left channel in [from, to). The end is clipped to the
    // recording and an empty range gives 0, so a test for silence needs another check that
    // something sounded.
    float peak(size_t from, size_t to) const
    {
        float result = 0.0f;
        for (size_t i = from; i < std::min(to, left.size()); ++i)
            result = std::max(result, std::abs(left[i]));
        return result;
    }
};

// Runs numBlocks blocks through processBlock; eventsFor adds the MIDI of each block.
Rendered render(BomboProcessor& processor, int numBlocks, int channels,
                const std::function<void(int block, juce::MidiBuffer&)>& eventsFor = {})
{
    Rendered out;
    juce::AudioBuffer<float> buffer(channels, blockSize);
    juce::MidiBuffer midi;
    for (int block = 0; block < numBlocks; ++block)
    {
        // The same buffer serves every block; without the clear a note would start again in each
        // later block.
        midi.clear();
        if (eventsFor)
            eventsFor(block, midi);
        for (int channel = 0; channel < channels; ++channel) // processBlock must clear what it is given
            juce::FloatVectorOperations::fill(buffer.getWritePointer(channel), 0.7f, blockSize);
        processor.processBlock(buffer, midi);
        for (int i = 0; i < blockSize; ++i)
        {
            out.left.push_back(buffer.getSample(0, i));
            // A mono buffer has no channel 1, so its only channel is recorded on both sides and
            // the two vectors keep equal lengths.
            out.right.push_back(buffer.getSample(channels > 1 ? 1 : 0, i));
        }
    }
    return out;
}

// Each call gives an independent processor, so two renders can be compared without one leaving
// tails or held notes to the other.
std::unique_ptr<BomboProcessor> preparedProcessor()
{
    auto processor = std::make_unique<BomboProcessor>();
    processor->prepareToPlay(sampleRate, blockSize);
    return processor;
}

// Returns a callback for render that adds one note-on on channel 1, in the given block only. The
// position counts from the start of that block and must stay below blockSize. The lambda captures
// by value because it outlives this call.
auto noteOnAt(int block, int position, int note = 36, juce::uint8 velocity = 127)
{
    return [=](int b, juce::MidiBuffer& midi)
    {
        if (b == block)
            midi.addEvent(juce::MidiMessage::noteOn(1, note, velocity), position);
    };
}

int latencyAt(double rate)
{
    BomboProcessor processor;
    processor.prepareToPlay(rate, blockSize);
    // pendingLatency must already agree with the reported latency when prepareToPlay returns.
    EXPECT_EQ(processor.pendingLatency.load(), processor.getLatencySamples());
    return processor.getLatencySamples();
}
} // namespace

TEST(AudioCallback, DescribesItself)
{
    BomboProcessor processor;
    EXPECT_EQ(processor.getName(), "BOMBO");
    // Three seconds match the upper end of the "len" range, 3000 ms.
    EXPECT_EQ(processor.getTailLengthSeconds(), 3.0);
    EXPECT_TRUE(processor.acceptsMidi());
    EXPECT_FALSE(processor.producesMidi());
}

TEST(AudioCallback, MonoAndStereoOutputsOnly)
{
    const struct
    {
        juce::AudioChannelSet output;
        bool supported;
    } cases[] = {{juce::AudioChannelSet::mono(), true},
                 {juce::AudioChannelSet::stereo(), true},
                 {juce::AudioChannelSet::quadraphonic(), false},
                 {juce::AudioChannelSet::create5point1(), false},
                 {juce::AudioChannelSet::disabled(), false}};
    BomboProcessor processor;
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        // No input bus is added, so each layout consists of one output; a disabled output has to
        // be refused as well.
        layout.outputBuses.add(c.output);
        EXPECT_EQ(processor.isBusesLayoutSupported(layout), c.supported) << c.output.getDescription();
    }
}

TEST(AudioCallback, ReportsTheLatencyOfOversamplerAndLimiter)
{
    // The three figures fit 2 ms of the rate plus 3 samples: 96 + 3 at 48 kHz, 88 + 3 at 44.1 kHz
    // (88.2 rounded) and 192 + 3 at 96 kHz.
    EXPECT_EQ(latencyAt(48000.0), 99);
    EXPECT_EQ(latencyAt(44100.0), 91);
    EXPECT_EQ(latencyAt(96000.0), 195);
}

// The kick of a note at sample 100 is the kick of a note at sample 0, a hundred samples later, on both
// channels; nothing sounds before it.
TEST(AudioCallback, NoteOnStartsTheKickAtItsSample)
{
    auto early = preparedProcessor();
    auto late = preparedProcessor();
    const auto reference = render(*early, 6, 2, noteOnAt(0, 0));
    const auto shifted = render(*late, 6, 2, noteOnAt(0, 100));

    ASSERT_GT(reference.peak(0, reference.left.size()), 0.1f);
    // Exactly zero although render filled the buffer with 0.7, so leftovers of the old contents
    // would show here too.
    EXPECT_EQ(shifted.peak(0, 100), 0.0f);
    float largestDifference = 0.0f;
    // Sample i of the late render is held against i - 100 of the early one; starting at 100 keeps
    // the unsigned index from wrapping.
    for (size_t i = 100; i < shifted.left.size(); ++i)
    {
        largestDifference = std::max(largestDifference, std::abs(shifted.left[i] - reference.left[i - 100]));
        ASSERT_EQ(shifted.left[i], shifted.right[i]) << i;
    }
    // The shift moves the block edges within the kick, the first from its sample 512 to 412, and
    // the match is held to a small tolerance instead of equality.
    EXPECT_LT(largestDifference, 1.0e-4f);
}

TEST(AudioCallback, MonoBufferGetsTheSameSignal)
{
    auto stereo = preparedProcessor();
    auto mono = preparedProcessor();
    const auto two = render(*stereo, 4, 2, noteOnAt(0, 30));
    const auto one = render(*mono, 4, 1, noteOnAt(0, 30));
    ASSERT_GT(two.peak(0, two.left.size()), 0.1f);
    // Vector equality covers the length and all 2048 samples without tolerance, so the mono path
    // may not scale or mix the signal differently.
    EXPECT_EQ(one.left, two.left);
}

TEST(AudioCallback, AllNotesOffFadesTheKickWithinFourMilliseconds)
{
    // In MIDI, controller 123 is all notes off and 120 is all sound off; both must cut the kick in
    // the same way.
    for (const int controller : {123, 120})
    {
        auto processor = preparedProcessor();
        // The longest kick, so that it still sounds at the cut, 5320 samples or about 111 ms after
        // the note.
        processor->setParameterValue("len", 3000.0f);
        // Distortion off: after any cut its DC blocker settles below 5 Hz for a few hundred ms.
        processor->setParameterValue("dist_on", 0.0f);
        const int cutBlock = 10, cutPosition = 200;
        const auto out =
            render(*processor, 20, 2,
                   [&](int block, juce::MidiBuffer& midi)
                   {
                       noteOnAt(0, 0)(block, midi);
                       // The note came on channel 1 and the controller comes on channel 5, so the
                       // cut must not depend on matching channels.
                       if (block == cutBlock)
                           midi.addEvent(juce::MidiMessage::controllerEvent(5, controller, 0), cutPosition);
                   });
        // Place of the cut in the output, which lags the MIDI by the latency: 10 * 512 + 200 + 99
        // = 5419.
        const size_t cut = (size_t)(cutBlock * blockSize + cutPosition + processor->getLatencySamples());
        const size_t fourMs = (size_t)(0.004 * sampleRate);
        // The 480 samples are the last 10 ms before the cut; their level is the yardstick for the
        // fade.
        const float before = out.peak(cut - 480, cut);
        ASSERT_GT(before, 0.05f) << controller;
        // Measuring starts 192 + 48 samples, 5 ms, after the cut, which leaves 1 ms beyond the
        // fade. From there to the end the output must lie 60 dB below the earlier level.
        EXPECT_LT(out.peak(cut + fourMs + 48, out.left.size()), before * 1.0e-3f) << controller;
        // A quiet output is not enough: the voice itself must have ended, and currentNote must be
        // back at -1, its value when nothing sounds.
        EXPECT_FALSE(processor->engine.anyVoiceActive());
        EXPECT_EQ(processor->currentNote.load(), -1);
    }
}

TEST(AudioCallback, CurrentNoteFollowsTheSoundingVoice)
{
    auto processor = preparedProcessor();
    processor->setParameterValue("len", 100.0f);
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(3, 41, (juce::uint8)100), 10);
    // The note-off comes ten samples after the note-on, yet the kick plays on: with "m808" at its
    // default, off, a release does not end the voice, and currentNote keeps 41.
    midi.addEvent(juce::MidiMessage::noteOff(3, 41), 20);
    processor->processBlock(buffer, midi);
    EXPECT_EQ(processor->currentNote.load(), 41);

    bool sawSilence = false;
    // At most 100 blocks, about 1.07 s, are allowed for a kick of 100 ms; the bound ends the loop
    // should the voice not stop.
    for (int block = 0; block < 100 && !sawSilence; ++block)
    {
        midi.clear();
        processor->processBlock(buffer, midi);
        // Read after the block, so the very block in which the voice ends must already publish -1.
        sawSilence = !processor->engine.anyVoiceActive();
        EXPECT_EQ(processor->currentNote.load(), sawSilence ? -1 : 41) << block;
    }
    EXPECT_TRUE(sawSilence);
}

TEST(AudioCallback, MetersArePublishedAfterEachBlock)
{
    auto processor = preparedProcessor();
    processor->outputPeak = 1.0f;
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    processor->processBlock(buffer, midi); // silence: the peak only falls
    // Each silent block multiplies the old peak by 0.92, so 1.0 becomes 0.92 and then 0.8464.
    EXPECT_FLOAT_EQ(processor->outputPeak.load(), 0.92f);
    processor->processBlock(buffer, midi);
    EXPECT_FLOAT_EQ(processor->outputPeak.load(), 0.92f * 0.92f);

    processor->outputPeak = 0.0f;
    midi.addEvent(juce::MidiMessage::noteOn(1, 36, (juce::uint8)127), 0);
    for (int block = 0; block < 8; ++block)
    {
        // Taken before the block because processBlock overwrites it. The expected value is the
        // larger of its decayed form and the engine's own peak for this block.
        const float previous = processor->outputPeak.load();
        processor->processBlock(buffer, midi);
        // Cleared after the first block, so the later ones follow the same kick instead of
        // starting it anew.
        midi.clear();
        EXPECT_FLOAT_EQ(processor->outputPeak.load(),
                        std::max(previous * 0.92f, processor->engine.blockPeak));
        EXPECT_EQ(processor->compGainReductionDb.load(), processor->engine.compGainReductionDb);
        EXPECT_EQ(processor->limiterGainReductionDb.load(), processor->engine.limiterGainReductionDb);
    }
    EXPECT_GT(processor->outputPeak.load(), 0.1f);
}

TEST(AudioCallback, EmptyBlockLeavesNotesQueuedAndMetersAlone)
{
    auto processor = preparedProcessor();
    processor->outputPeak = 0.5f;
    processor->audition(true);
    // A block of zero samples must not take the audition note out of the queue, lower the meter or
    // count a trigger; the first real block then plays the note.
    juce::AudioBuffer<float> empty(2, 0);
    juce::MidiBuffer midi;
    processor->processBlock(empty, midi);
    EXPECT_EQ(processor->outputPeak.load(), 0.5f);
    EXPECT_EQ(processor->currentNote.load(), -1);
    EXPECT_EQ(processor->engine.triggerCount.load(), 0);

    juce::AudioBuffer<float> buffer(2, blockSize);
    processor->processBlock(buffer, midi);
    EXPECT_EQ(processor->currentNote.load(), 33); // "nota" 55 Hz is A1
    EXPECT_EQ(processor->engine.triggerCount.load(), 1);
}

// The audition note arrives through the keyboard state: channel 1, note of "nota", velocity 0.9, which
// JUCE sends as the byte 114.
TEST(AudioCallback, AuditionPlaysTheNoteOfNota)
{
    auto auditioned = preparedProcessor();
    auditioned->audition(true);
    // The keyboard state shows the note at once, before any block has run.
    EXPECT_TRUE(auditioned->keyboardState.isNoteOn(1, 33));
    const auto fromAudition = render(*auditioned, 4, 2);

    auto played = preparedProcessor();
    const auto fromMidi = render(*played, 4, 2, noteOnAt(0, 0, 33, 114));
    ASSERT_GT(fromMidi.peak(0, fromMidi.left.size()), 0.1f);
    // Equality sample for sample also requires the audition note to start at position 0 of the
    // first block, as the played one does.
    EXPECT_EQ(fromAudition.left, fromMidi.left);

    auditioned->audition(false);
    EXPECT_FALSE(auditioned->keyboardState.isNoteOn(1, 33));
}

// Automation, a preset step or an undo may move "nota" while the button is held; the release must still
// reach the note that was pressed, or the 808 voice stays gated for ever.
TEST(AudioCallback, AuditionReleasesTheNoteItPressedAfterNotaMoves)
{
    auto processor = preparedProcessor();
    // In 808 mode the voice is held until its note-off, so a lost release shows as a voice that
    // does not end.
    processor->setParameterValue("m808", 1.0f);
    processor->setParameterValue("len", 200.0f);
    processor->setParameterValue("dist_on", 0.0f); // exact silence after the kick (see below)
    processor->audition(true);
    render(*processor, 2, 2);
    ASSERT_TRUE(processor->engine.anyVoiceActive());

    // 110 Hz is note 45, so a release worked out from the present value would go to 45 and leave
    // 33 held.
    processor->setParameterValue("nota", 110.0f);
    processor->audition(false);
    EXPECT_FALSE(processor->keyboardState.isNoteOn(1, 33));
    EXPECT_FALSE(processor->keyboardState.isNoteOn(1, 45));
    const auto after = render(*processor, 200, 2); // the 808 release fades with 150 ms
    EXPECT_FALSE(processor->engine.anyVoiceActive());
    EXPECT_EQ(processor->currentNote.load(), -1);
    EXPECT_EQ(after.peak(after.left.size() - blockSize, after.left.size()), 0.0f);
}

// A note held across a device restart must not keep the 808 voice gated for ever.
TEST(AudioCallback, RestartEndsHeldNotes)
{
    auto processor = preparedProcessor();
    processor->setParameterValue("m808", 1.0f);
    processor->setParameterValue("len", 200.0f);
    // Distortion off for exact silence: after a kick its DC blocker settles below 5 Hz for a while.
    processor->setParameterValue("dist_on", 0.0f);
    // Two notes are held over the restart, 33 from the audition and 40 from MIDI, and neither gets
    // a note-off.
    processor->audition(true); // held on the on-screen keyboard
    render(*processor, 4, 2, noteOnAt(0, 0, 40));
    ASSERT_TRUE(processor->engine.anyVoiceActive());

    processor->prepareToPlay(44100.0, blockSize);
    EXPECT_FALSE(processor->keyboardState.isNoteOn(1, 33));
    // At 44.1 kHz these 20 blocks last 232 ms, and by their end the voice must be gone without any
    // release having been sent.
    const auto after = render(*processor, 20, 2);
    EXPECT_FALSE(processor->engine.anyVoiceActive());
    EXPECT_EQ(processor->currentNote.load(), -1);
    EXPECT_EQ(after.peak(after.left.size() - blockSize, after.left.size()), 0.0f);
}

TEST(AudioCallback, PendingClickSamplesAreSwappedInWhenTheLockIsFree)
{
    auto processor = preparedProcessor();
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    {
        // The vectors and the flag are written under the lock that guards the swap, so
        // processBlock cannot meet a half-filled pair. The inner scope frees the lock again before
        // the threads below compete for it.
        const juce::ScopedLock lock(processor->sampleLock);
        processor->pendingSamples[0].assign(1000, 0.5f);
        processor->pendingSamples[1].assign(10, -0.5f);
        processor->samplesPending = true;
    }
    // Swapping vectors hands over their storage, so this address must turn up in the engine; a
    // copy would have its own.
    const float* storageA = processor->pendingSamples[0].data();

    std::atomic<bool> held{false}, release{false};
    // Another thread has to hold the lock: JUCE's CriticalSection can be entered again by the
    // thread that owns it, so a lock taken here would not look busy to processBlock.
    std::thread holder(
        [&]
        {
            const juce::ScopedLock lock(processor->sampleLock);
            held = true;
            while (!release)
                std::this_thread::yield();
        });
    // Without this wait processBlock could run before the holder owns the lock, and the swap would
    // go through. A processBlock that waited for the lock would hang the test, since release is
    // set only after it returns.
    while (!held)
        std::this_thread::yield();
    processor->processBlock(buffer, midi); // busy: the swap waits
    // EXPECT and not ASSERT, because leaving the test early would destroy a thread that is not
    // joined, which terminates the program.
    EXPECT_TRUE(processor->samplesPending.load());
    EXPECT_TRUE(processor->engine.userSamples[0].empty());
    release = true;
    holder.join();

    processor->processBlock(buffer, midi);
    EXPECT_FALSE(processor->samplesPending.load());
    EXPECT_EQ(processor->engine.userSamples[0].data(), storageA); // swapped, not copied
    EXPECT_EQ(processor->engine.userSamples[1].size(), 10u);
    // The engine's former vector, empty until now, comes back in exchange.
    EXPECT_TRUE(processor->pendingSamples[0].empty());
}
