/*
 * Turns note events into audio with two voices. noteOn and noteOff start, retune and gate them;
 * renderBlock mixes the sounding ones into one work buffer, which the effects chain turns into the
 * output. prepare must run first, as it sets the chunk size and sizes that buffer; before it,
 * blocks come out silent. Filters are redesigned at the start of a block when their settings have
 * changed.
 */
#include "engine/KickEngine.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

void KickEngine::prepare(double newSampleRate, int maximumBlock)
{
    sampleRate = newSampleRate;
    clickBank = clickBankAt48k();
    // This rate applies to user samples as well as the bank: at 96 kHz output an unpitched click
    // advances half a source sample per output sample.
    for (auto& voice : voices)
        voice.sourceRate = 48000.0;
    maximumBlockLength = std::max(maximumBlock, 1);
    chain.prepare(sampleRate, maximumBlockLength);
    workBuffer.assign((size_t)maximumBlockLength, 0.0f);
    lookahead = chain.getLookahead();
    // FilterSettings does not hold the sample rate, so equal settings alone would keep
    // coefficients made for the old one.
    filtersDesigned = false;
}

int KickEngine::getLatencySamples() const noexcept
{
    return (int)std::lround(getOversamplerLatency()) + lookahead - 1;
}

bool KickEngine::FilterSettings::operator==(const FilterSettings& o) const noexcept
{
    return eq_lo == o.eq_lo && eq_lm == o.eq_lm && eq_hm == o.eq_hm && eq_hi == o.eq_hi && dtone == o.dtone &&
           ca_filt == o.ca_filt && cb_filt == o.cb_filt;
}

void KickEngine::refreshFilters(const KickParams& p) noexcept
{
    const FilterSettings settings{p.eq_lo, p.eq_lm, p.eq_hm, p.eq_hi, p.dtone, p.ca_filt, p.cb_filt};
    if (filtersDesigned && settings == designedFilters)
        return;
    designedFilters = settings;
    filtersDesigned = true;
    chain.designFilters(p);
    for (auto& voice : voices)
        voice.prepareClickFilters(sampleRate, p);
}

void KickEngine::renderBlock(float* left, float* right, int numSamples, const KickParams& p) noexcept
{
    // The processor's callback holds one too; this covers the offline renders on the message thread.
    const juce::ScopedNoDenormals noDenormals;

    if (!chain.isPrepared() || workBuffer.empty())
    {
        std::fill(left, left + std::max(numSamples, 0), 0.0f);
        if (right != nullptr)
            std::fill(right, right + std::max(numSamples, 0), 0.0f);
        return;
    }

    refreshFilters(p);

    EffectsChain::Meters meters;
    for (int offset = 0; offset < numSamples; offset += maximumBlockLength)
    {
        // With a maximum of 512, a block of 1200 is rendered as 512, 512 and 176.
        const int chunk = std::min(numSamples - offset, maximumBlockLength);
        const auto chunkMeters =
            renderChunk(left + offset, right != nullptr ? right + offset : nullptr, chunk, p);
        meters.compGainReductionDb = std::max(meters.compGainReductionDb, chunkMeters.compGainReductionDb);
        meters.blockPeak = std::max(meters.blockPeak, chunkMeters.blockPeak);
    }
    compGainReductionDb = meters.compGainReductionDb;
    limiterGainReductionDb = chain.limiter.getGainReductionDb();
    blockPeak = meters.blockPeak;
}

EffectsChain::Meters KickEngine::renderChunk(float* left, float* right, int numSamples,
                                             const KickParams& p) noexcept
{
    float* work = workBuffer.data();
    std::fill(work, work + numSamples, 0.0f);

    const std::vector<float>* clickSources[2] = {nullptr, nullptr};
    for (int k = 0; k < 2; ++k)
    {
        // A user sample of 8 points or fewer falls back to the bank, which is used only when it
        // holds every type, so the clamped index is valid.
        if (userSamples[k].size() > 8)
            clickSources[k] = &userSamples[k];
        else if ((int)clickBank.size() == numClickTypes)
            clickSources[k] =
                &clickBank[(size_t)std::clamp(clickLayerParams(p, k).type, 0, numClickTypes - 1)];
    }

    for (auto& voice : voices)
        if (voice.active)
            voice.render(work, numSamples, p, sampleRate, clickSources);

    // Runs with no voice sounding too, so that what the chain still holds can play out.
    return chain.process(work, left, right, numSamples, p);
}

void KickEngine::noteOn(int note, float velocity, const KickParams& p) noexcept
{
    KickVoice* candidate = nullptr;
    // Finds a sounding voice that is not already fading out.
    for (auto& voice : voices)
        if (voice.active && voice.fade <= 0.0)
            candidate = &voice;

    // In m808 mode an overlapping note glides the sounding voice to the new pitch instead of
    // striking again, so triggerCount stays as it is.
    if (p.m808 && heldNotes >= 1 && candidate != nullptr)
    {
        ++heldNotes;
        candidate->start(note, velocity, p, true);
        return;
    }

    ++heldNotes;
    for (auto& voice : voices)
        if (voice.active)
            voice.fade = 1.0;

    // If neither voice is idle, voices[0] is restarted before its fade has finished.
    KickVoice* chosen = &voices[0];
    for (auto& voice : voices)
        if (!voice.active)
        {
            chosen = &voice;
            break;
        }
    chosen->prepareClickFilters(sampleRate, p);
    chosen->start(note, velocity, p, false);
    ++triggerCount;
}

void KickEngine::noteOff(int note) noexcept
{
    // Clamped so that an unmatched note-off cannot make the count negative.
    heldNotes = std::max(heldNotes - 1, 0);
    for (auto& voice : voices)
        if (voice.active && voice.note == note)
            voice.gate = false;
    // A legato start replaces voice.note, so an earlier key no longer matches: after 36 then 40,
    // releasing 36 leaves the gate open. Once no key is held, every gate closes whatever its note.
    if (heldNotes == 0)
        for (auto& voice : voices)
            voice.gate = false;
}

void KickEngine::allNotesOff() noexcept
{
    heldNotes = 0;
    for (auto& voice : voices)
    {
        voice.gate = false;
        if (voice.active)
            voice.fade = 1.0;
    }
}
