/*
 * Runs one BomboProcessor from two threads: a spawned thread renders blocks with MIDI, while the
 * test's own thread cycles through presets, parameters, state restores, undo, audition and click
 * files. The threads share the processor and three atomics: a stop flag, a block counter and a
 * flag that falls when a sample is not finite. The results are checked after the join.
 */
#include "processor/BomboProcessor.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
juce::File writeClickWav(const juce::File& file)
{
    juce::AudioBuffer<float> audio(1, 2400);
    for (int i = 0; i < audio.getNumSamples(); ++i)
        audio.setSample(0, i, 0.5f * (float)std::sin(0.3 * i) * (float)(audio.getNumSamples() - i) / 2400.0f);
    juce::WavAudioFormat wav;
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(stream.get(), 44100.0, 1, 16, {}, 0));
    if (writer != nullptr)
    {
        // A successfully created writer owns the stream, so the unique_ptr has to let go or the
        // stream would be deleted twice. If creation fails, the unique_ptr still deletes it.
        stream.release();
        writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
    }
    return file;
}
} // namespace

// Runs under ThreadSanitizer in CI: the audio thread renders while the message thread does everything a
// user can do at the same time. Any data race between the two fails the run.
TEST(Concurrency, AudioThreadRendersWhileTheMessageThreadEdits)
{
    const auto clickFile =
        writeClickWav(bombo_test::makeScratchFolder("concurrency").getChildFile("click.wav"));
    BomboProcessor processor;
    processor.prepareToPlay(48000.0, 512);

    // A saved state that names a click sample, so that every restore hands samples to the audio thread.
    juce::MemoryBlock savedState;
    processor.setParameterValue("len", 900.0f);
    ASSERT_TRUE(processor.loadUserClick(1, clickFile));
    processor.getStateInformation(savedState);

    std::atomic<bool> stop{false};
    std::atomic<int> blocksRendered{0};
    std::atomic<bool> outputFinite{true};

    std::thread audioThread(
        [&]
        {
            juce::AudioBuffer<float> buffer(2, 256);
            juce::MidiBuffer midi;
            midi.ensureSize(4096);
            // Goes on for at least 20 blocks even if the edits finish first, which is what the
            // block count at the end relies on.
            for (int block = 0; !stop.load() || block < 20; ++block)
            {
                midi.clear();
                if (block % 8 == 0)
                    midi.addEvent(juce::MidiMessage::noteOn(1, 36 + block % 24, (juce::uint8)110),
                                  block % 256);
                // Releases the note started five blocks earlier: block 13 computes 36 + 8 = 44,
                // the note that block 8 switched on.
                if (block % 8 == 5)
                    midi.addEvent(juce::MidiMessage::noteOff(1, 36 + (block - 5) % 24), 10);
                // Controller 123 is MIDI's All Notes Off. Block 63 is the first to send it.
                if (block % 64 == 63)
                    midi.addEvent(juce::MidiMessage::controllerEvent(1, 123, 0), 100);
                processor.processBlock(buffer, midi);
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < buffer.getNumSamples(); ++i)
                        if (!std::isfinite(buffer.getSample(channel, i)))
                            outputFinite = false;
                ++blocksRendered;
            }
        });

    // The message thread: the test's own thread, as in the application.
    float meterSum = 0.0f;
    // The 120 steps make 15 rounds of eight actions. There must be no ASSERT between here and the
    // join: its early return would destroy a running std::thread, which terminates the program.
    for (int step = 0; step < 120; ++step)
    {
        switch (step % 8)
        {
        case 0:
            processor.pushUndoState();
            processor.presetManager->loadFactoryPreset(step % 14);
            break;
        case 1:
            processor.pushUndoState();
            processor.setParameterValue("drive", (float)(step % 10) / 10.0f);
            processor.setParameterValue("m808", (float)((step / 8) % 2));
            break;
        case 2:
            processor.setStateInformation(savedState.getData(), (int)savedState.getSize());
            break;
        case 3:
            processor.undo();
            break;
        case 4:
            processor.redo();
            processor.toggleAB();
            break;
        case 5:
            processor.audition(true);
            break;
        case 6:
            processor.audition(false);
            // Alternates between rounds: step 6 loads the file into layer 0, step 14 clears it
            // again.
            if (step % 16 == 6)
                processor.loadUserClick(0, clickFile);
            else
                processor.clearUserClick(0);
            break;
        default:
        {
            juce::MemoryBlock state;
            processor.getStateInformation(state);
            break;
        }
        }
        // Reads the meters from this thread while the other one renders. The sum matters only in
        // that it must be finite.
        meterSum += processor.outputPeak.load() + processor.compGainReductionDb.load() +
                    processor.limiterGainReductionDb.load() + (float)processor.currentNote.load() +
                    (float)processor.engine.triggerCount.load();
        std::this_thread::yield();
    }
    stop = true;
    audioThread.join();

    EXPECT_GE(blocksRendered.load(), 20);
    EXPECT_TRUE(outputFinite.load());
    EXPECT_TRUE(std::isfinite(meterSum));
}
