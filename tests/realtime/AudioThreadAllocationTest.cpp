#include "processor/BomboProcessor.h"
#include "realtime/AllocationCounter.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
constexpr int maximumBlock = 512;

// What the audio thread is handed in one block, built on the message side beforehand.
void fillMidi(juce::MidiBuffer& midi, int block, int numSamples)
{
    midi.clear();
    const int note = 30 + (block * 7) % 60;
    switch (block % 6)
    {
    case 0:
        midi.addEvent(juce::MidiMessage::noteOn(1, note, (juce::uint8)100), numSamples / 3);
        break;
    case 1:
        midi.addEvent(juce::MidiMessage::noteOn(2, note, (juce::uint8)60), 0);
        midi.addEvent(juce::MidiMessage::noteOn(2, note + 5, (juce::uint8)127), numSamples - 1);
        break;
    case 2:
        midi.addEvent(juce::MidiMessage::noteOff(2, note), numSamples / 2);
        midi.addEvent(juce::MidiMessage::noteOn(1, note, (juce::uint8)0), numSamples / 2);
        midi.addEvent(juce::MidiMessage::controllerEvent(1, 1, 64), numSamples / 2);
        break;
    case 3:
        midi.addEvent(juce::MidiMessage::controllerEvent(1, 123, 0), numSamples / 4);
        midi.addEvent(juce::MidiMessage::noteOn(1, note, (juce::uint8)90), numSamples + 40); // clamped
        break;
    case 4:
        midi.addEvent(juce::MidiMessage::controllerEvent(3, 120, 0), 0);
        midi.addEvent(juce::MidiMessage::pitchWheel(1, 9000), 1);
        break;
    default:
        break;
    }
}

// Parameter edits that switch the engine between its paths (808 glide, distortion types, click types,
// effects on and off) and a preset load now and then; all made on the message side between blocks.
void editParameters(BomboProcessor& processor, int block)
{
    processor.setParameterValue("m808", (float)((block / 12) % 2));
    processor.setParameterValue("dist_type", (float)((block / 5) % 4));
    processor.setParameterValue("ca_type", (float)(block % 12));
    processor.setParameterValue("cb_on", (float)((block / 3) % 2));
    processor.setParameterValue("cb_type", (float)((block * 5) % 12));
    processor.setParameterValue("drive", (float)(block % 10) / 9.0f);
    processor.setParameterValue("len", 50.0f + (float)(block % 30) * 100.0f);
    processor.setParameterValue("keytrk", (float)((block / 7) % 2));
    processor.setParameterValue("comp_on", (float)((block / 9) % 2));
    processor.setParameterValue("lim_on", (float)((block / 11) % 2));
    processor.setParameterValue("dist_on", (float)((block / 13) % 2));
    if (block % 40 == 39)
        processor.presetManager->loadFactoryPreset((block / 40) % 14);
}

// New user click samples waiting for the audio thread, as the message thread hands them over.
void offerClickSamples(BomboProcessor& processor, int block)
{
    const juce::ScopedLock lock(processor.sampleLock);
    processor.pendingSamples[0].assign((size_t)(1000 + block), 0.25f);
    processor.pendingSamples[1].assign((size_t)(500 + block), -0.25f);
    processor.samplesPending = true;
}

// Holds a lock on another thread until released, so that the audio thread finds it busy.
class LockHolder
{
public:
    explicit LockHolder(juce::CriticalSection& lockToHold)
        : thread(
              [this, &lockToHold]
              {
                  const juce::ScopedLock lock(lockToHold);
                  std::unique_lock<std::mutex> guard(mutex);
                  held = true;
                  changed.notify_all();
                  changed.wait(guard, [this] { return released; });
              })
    {
        std::unique_lock<std::mutex> guard(mutex);
        changed.wait(guard, [this] { return held; });
    }
    ~LockHolder()
    {
        {
            const std::lock_guard<std::mutex> guard(mutex);
            released = true;
        }
        changed.notify_all();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false, released = false;
    std::thread thread;
};

struct BlockCounts
{
    long allocations = 0, deallocations = 0;
};

BlockCounts countedProcessBlock(BomboProcessor& processor, juce::AudioBuffer<float>& buffer,
                                juce::MidiBuffer& midi)
{
    const bombo_test::AllocationCount count;
    processor.processBlock(buffer, midi);
    return {count.allocationsSoFar(), count.deallocationsSoFar()};
}
} // namespace

TEST(AudioThreadAllocation, CounterSeesAllocations)
{
    if (!bombo_test::allocationCountIsExact())
        GTEST_SKIP() << "allocations are counted only without a sanitizer";
    // Without escaping, the compiler may leave out an allocation whose result is never used.
    auto escape = [](void* pointer) { asm volatile("" : : "g"(pointer) : "memory"); };
    const bombo_test::AllocationCount count;
    auto* number = new int(3);
    escape(number);
    delete number;
    juce::HeapBlock<float> block(100); // JUCE's containers go through malloc
    escape(block.get());
    block.free();
    EXPECT_EQ(count.allocationsSoFar(), 2);
    EXPECT_EQ(count.deallocationsSoFar(), 2);
}

TEST(AudioThreadAllocation, ProcessBlockNeitherAllocatesNorFrees)
{
    for (const int channels : {2, 1})
    {
        BomboProcessor processor;
        processor.prepareToPlay(48000.0, maximumBlock);
        juce::AudioBuffer<float> buffer(channels, maximumBlock);
        juce::MidiBuffer midi;
        midi.ensureSize(4096); // a host keeps its MIDI buffer's storage from block to block

        const int sizes[] = {512, 1, 64, 511, 256, 512, 17};
        for (int block = 0; block < 600; ++block)
        {
            const int numSamples = sizes[block % (int)std::size(sizes)];
            buffer.setSize(channels, numSamples, false, false, true);
            editParameters(processor, block);
            fillMidi(midi, block, numSamples);
            if (block % 10 == 4)
                processor.audition(true);
            if (block % 10 == 6)
                processor.audition(false);
            if (block % 25 == 0)
                offerClickSamples(processor, block);

            BlockCounts counts;
            if (block % 25 == 1 && processor.samplesPending)
            {
                const LockHolder busy(processor.sampleLock); // the handover waits for a later block
                counts = countedProcessBlock(processor, buffer, midi);
            }
            else
            {
                counts = countedProcessBlock(processor, buffer, midi);
            }
            if (!bombo_test::allocationCountIsExact())
                continue; // the blocks still run, for the sanitizer's own checks
            ASSERT_EQ(counts.allocations, 0) << "block " << block << ", " << channels << " channels";
            ASSERT_EQ(counts.deallocations, 0) << "block " << block << ", " << channels << " channels";
        }
        EXPECT_FALSE(processor.samplesPending.load());
    }
}
