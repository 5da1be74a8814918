#pragma once

#include "engine/ClickBank.h"
#include "engine/EffectsChain.h"
#include "engine/KickParams.h"
#include "engine/KickVoice.h"
#include "engine/OfflineRender.h"

#include <atomic>
#include <vector>

// The whole synthesiser: two voices, the click bank and user click samples, the effects chain and the note
// bookkeeping. Used by one thread at a time: the audio thread for the processor's engine, the message
// thread for an offline render's own engine.
class KickEngine
{
public:
    // Message thread. Rebuilds the click bank and the effects state for the rate; sounding voices, user
    // samples, held notes, the trigger counter and the meters are left as they are.
    void prepare(double newSampleRate, int maximumBlockLength);

    // Renders numSamples into left and, when given, the same samples into right. Longer blocks than the
    // prepared maximum are rendered in chunks of that size. No allocation, no lock.
    void renderBlock(float* left, float* right, int numSamples, const KickParams& params) noexcept;

    void noteOn(int note, float velocity, const KickParams& params) noexcept;
    void noteOff(int note) noexcept;
    void allNotesOff() noexcept;

    bool anyVoiceActive() const noexcept { return voices[0].active || voices[1].active; }
    double getOversamplerLatency() const noexcept { return chain.getOversamplerLatency(); }
    // Whole output delay in samples, the same with the distortion on or off: the oversampler's, rounded (the
    // bypassed distortion delays by as much), plus the limiter's lookahead - 1.
    int getLatencySamples() const noexcept;

    std::vector<float> userSamples[2]; // the render thread's copies of the user click samples A and B
    std::atomic<int> triggerCount{0};
    float compGainReductionDb = 0.0f, limiterGainReductionDb = 0.0f, blockPeak = 0.0f;
    double sampleRate = 48000.0;
    int lookahead = 96;
    int heldNotes = 0;

    KickVoice voices[2];
    ClickBank clickBank;
    EffectsChain chain;

private:
    // Every value that a filter design depends on; any change redesigns all of them.
    struct FilterSettings
    {
        float eq_lo, eq_lm, eq_hm, eq_hi, dtone, ca_filt, cb_filt;
        bool operator==(const FilterSettings& other) const noexcept;
    };

    void refreshFilters(const KickParams& params) noexcept;
    EffectsChain::Meters renderChunk(float* left, float* right, int numSamples,
                                     const KickParams& params) noexcept;

    std::vector<float> workBuffer;
    int maximumBlockLength = 0;
    FilterSettings designedFilters{};
    bool filtersDesigned = false;
};
