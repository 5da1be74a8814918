#pragma once

#include "engine/Biquad.h"
#include "engine/KickParams.h"

#include <vector>

// The seven values of one click layer (0 = A, 1 = B) of a record.
struct ClickLayerParams
{
    bool on;
    int type;
    float pitch, lengthMs, filterHz, levelDb, startMs;
};
ClickLayerParams clickLayerParams(const KickParams& params, int layer) noexcept;

// One sounding kick: the swept body oscillator with its waveform, sub and harmonics, punch and volume curve,
// the two click layers, velocity, the steal fade and the 808 hold, release and glide. Driven by KickEngine,
// which owns two of them and the note rules.
class KickVoice
{
public:
    // Outside 808 mode a kick ends this long after its length (its volume curve is 0 from the length on).
    static constexpr double endAfterLengthMs = 5.0;

    // Starts a fresh kick, or with legato (808 mode, voice sounding) only retargets the pitch so it glides.
    void start(int newNote, float velocity, const KickParams& params, bool legato) noexcept;

    // Designs both click low-passes for the record; the filter states are kept.
    void prepareClickFilters(double sampleRate, const KickParams& params) noexcept;

    // Adds up to numSamples samples of the kick into output; stops at once when the voice ends.
    // clickSources holds the source of layer A and of layer B (a user sample or a bank entry, or null).
    void render(float* output, int numSamples, const KickParams& params, double sampleRate,
                const std::vector<float>* const clickSources[2]) noexcept;

    bool active = false;
    bool gate = false;
    bool released = false;
    int note = 0;
    double sourceRate = 48000.0;
    double timeMs = 0.0;
    double phase = 0.0;
    double ratio = 1.0;
    double targetRatio = 1.0;
    double velocityGain = 1.0;
    double releaseLevel = 1.0;
    double fade = 0.0; // steal fade level; 0 = not fading
    double clickPos[2] = {0.0, 0.0};
    Biquad clickFilter[2];
};
