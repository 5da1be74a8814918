#include "engine/NoteNumbers.h"
#include "processor/BomboProcessor.h"

#include <algorithm>
#include <cmath>

void BomboProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();
    const int numSamples = buffer.getNumSamples();
    if (numSamples <= 0 || buffer.getNumChannels() <= 0)
        return;

    // The on-screen keyboard sees the block's notes, and its own notes (and the audition's) join the block.
    keyboardState.processNextMidiBuffer(midi, 0, numSamples, true);

    // New click samples are swapped in, never copied; a busy lock just means the next block tries again.
    // The message thread raises the flag under the lock, and it is lowered here under the same lock right
    // after the swap, so one hand-off is never swapped twice (which would put the old vectors back).
    if (samplesPending.load())
    {
        const juce::ScopedTryLock tryLock(sampleLock);
        if (tryLock.isLocked() && samplesPending.load())
        {
            engine.userSamples[0].swap(pendingSamples[0]);
            engine.userSamples[1].swap(pendingSamples[1]);
            samplesPending = false;
        }
    }

    const KickParams params = readKickParams();
    float* left = buffer.getWritePointer(0);
    float* right = buffer.getNumChannels() > 1 ? buffer.getWritePointer(1) : nullptr;

    int position = 0;
    auto renderUpTo = [&](int end)
    {
        if (end > position)
        {
            engine.renderBlock(left + position, right != nullptr ? right + position : nullptr, end - position,
                               params);
            position = end;
        }
    };

    // Rendering stops at every event, so each kick starts exactly at its note's sample.
    for (const auto metadata : midi)
    {
        renderUpTo(std::clamp(metadata.samplePosition, 0, numSamples));
        const auto message = metadata.getMessage();
        if (message.isNoteOn())
        {
            engine.noteOn(message.getNoteNumber(), (float)message.getVelocity() / 127.0f, params);
            currentNote = message.getNoteNumber();
        }
        else if (message.isNoteOff())
        {
            engine.noteOff(message.getNoteNumber());
        }
        else if (message.isControllerOfType(123) || message.isControllerOfType(120))
        {
            engine.allNotesOff();
        }
    }
    renderUpTo(numSamples);

    compGainReductionDb = engine.compGainReductionDb;
    limiterGainReductionDb = engine.limiterGainReductionDb;
    outputPeak = std::max(outputPeak.load() * 0.92f, engine.blockPeak);
    if (!engine.anyVoiceActive())
        currentNote = -1;
}

void BomboProcessor::prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock)
{
    engine.prepare(sampleRate, std::max(maximumExpectedSamplesPerBlock, 512));
    {
        const juce::ScopedLock lock(sampleLock);
        engine.userSamples[0] = userSamples[0];
        engine.userSamples[1] = userSamples[1];
    }
    keyboardState.reset();
    // A note held across a device restart would otherwise keep an 808 voice gated for ever.
    engine.allNotesOff();

    const int latency = engine.getLatencySamples();
    pendingLatency = latency;
    setLatencySamples(latency);
}

void BomboProcessor::handleAsyncUpdate()
{
    if (getLatencySamples() != pendingLatency.load())
        setLatencySamples(pendingLatency.load());
}

bool BomboProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

void BomboProcessor::audition(bool on)
{
    // The release goes to the note that was pressed: "nota" may have moved while the button was held.
    if (auditionedNote >= 0)
    {
        keyboardState.noteOff(1, auditionedNote, 0.0f);
        auditionedNote = -1;
    }
    if (on)
    {
        auditionedNote = midiNoteFromFrequency(parameters.getRawParameterValue("nota")->load());
        keyboardState.noteOn(1, auditionedNote, 0.9f);
    }
}
