/*
 * Ties the host, the editor and the sound engine together around one parameter tree. Host and
 * editor change parameters; readKickParams turns the tree's current values into a KickParams,
 * which exportKickToWav renders offline together with the user samples. Single values that several
 * threads may touch are atomics, while the sample vectors and text need a thread rule or a lock.
 */
#pragma once

#include "engine/KickEngine.h"
#include "processor/KickParamsReader.h"
#include "processor/ParameterGesture.h"
#include "processor/PresetManager.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <atomic>
#include <memory>
#include <vector>

// The plug-in: owns the parameters, the engine, the presets, the keyboard state, the user click samples
// and the undo/redo/A-B snapshots. The editor talks to the engine only through this class.
class BomboProcessor : public juce::AudioProcessor, private juce::AsyncUpdater
{
public:
    BomboProcessor();
    ~BomboProcessor() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    // Host-facing overrides.
    const juce::String getName() const override;
    void prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& newName) override;
    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    // Operations of the program.
    KickParams readKickParams() const noexcept;
    void setParameterValue(const juce::String& parameterId, float realValue);
    void audition(bool on);
    void pushUndoState();
    void undo();
    void redo();
    void toggleAB();
    void randomise();
    bool loadUserClick(int layer, const juce::File& file);
    void clearUserClick(int layer);
    juce::String getUserClickName(int layer) const;
    // Returns an empty File when nothing was rendered, no private folder was found, or the written
    // file fails its read-back check. It copies userSamples without a lock, so call it on the
    // message thread.
    juce::File exportKickToWav();
    void setTheme(int index);
    // Note-ons that started a new kick so far; the editor's playhead restarts when it changes.
    int getTriggerCount() const noexcept { return engine.triggerCount.load(); }

    // Declared ahead of presetManager and kickParamsReader, which are both built from it. Members
    // are destroyed in reverse order, so the tree also outlives the raw value pointers that the
    // reader keeps.
    juce::AudioProcessorValueTreeState parameters;
    std::unique_ptr<PresetManager> presetManager;
    juce::MidiKeyboardState keyboardState;
    // This and the next two can be read from another thread without a lock. Each load is whole,
    // but the three values need not belong to the same moment.
    std::atomic<float> compGainReductionDb{0.0f};
    std::atomic<float> limiterGainReductionDb{0.0f};
    std::atomic<float> outputPeak{0.0f};
    // Starts at -1, which cannot be mistaken for a note because MIDI notes begin at 0.
    std::atomic<int> currentNote{-1};
    // One mono sample per click layer, indexed 0 and 1. Only the message thread may write here.
    std::vector<float> userSamples[2];
    juce::String keyStatusText;
    float uiScale = 0.0f;
    KickEngine engine;
    std::atomic<int> pendingLatency{0};
    juce::String samplePaths[2];
    std::atomic<bool> samplesPending{false};
    std::vector<float> pendingSamples[2];
    juce::CriticalSection sampleLock;
    std::vector<juce::String> undoStack;
    std::vector<juce::String> redoStack;
    juce::String abSlots[2];
    int abIndex = 0;
    int themeIndex = 0;

private:
    // JUCE calls this on the message thread, some time after the update was triggered.
    void handleAsyncUpdate() override;

    KickParamsReader kickParamsReader;
    int auditionedNote = -1; // message thread only

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BomboProcessor)
};
