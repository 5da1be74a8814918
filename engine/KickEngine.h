#pragma once

#include "engine/KickParams.h"

#include <atomic>
#include <cstdint>
#include <vector>

// Stand-in until the synthesis engine lands: keeps the interface the processor drives and renders silence.
class KickEngine
{
public:
    void prepare(double newSampleRate, int maximumBlockLength);
    void renderBlock(float* left, float* right, int numSamples, const KickParams& params) noexcept;
    void noteOn(int note, float velocity, const KickParams& params) noexcept;
    void noteOff(int note) noexcept;
    void allNotesOff() noexcept;
    bool anyVoiceActive() const noexcept { return false; }
    double getOversamplerLatency() const noexcept { return 0.0; }

    std::vector<float> userSamples[2];
    std::atomic<int> triggerCount{0};
    float compGainReductionDb = 0.0f, limiterGainReductionDb = 0.0f, blockPeak = 0.0f;
    double sampleRate = 48000.0;
    int lookahead = 96;
};

std::vector<float> renderKickToBuffer(KickParams params, double sampleRate, bool withProcessing,
                                      const std::vector<float> (*samples)[2] = nullptr);
