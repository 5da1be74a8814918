/*
 * Tests the whole engine, from a note to the finished samples, in two ways: renderKickToBuffer
 * gives a complete kick offline, while a prepared KickEngine is fed with notes and blocks as in
 * real time. The offline results are checked for length, level and measured pitch, and against the
 * real-time output shifted by the engine's latency. The remaining tests look into the engine's
 * voices, filters and note count after certain calls. An engine must be prepared before its first
 * note or block.
 */
#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine_test;
using Kind = NoteEvent::Kind;

namespace
{
struct OfflineLengthCase
{
    float lengthMs;
    double sampleRate;
    size_t expectedSamples;
};

class OfflineLengthTest : public testing::TestWithParam<OfflineLengthCase>
{
};

TEST_P(OfflineLengthTest, RendersTheKickPlusTwentyMilliseconds)
{
    // The size must be the same with and without processing, so the delay of the effects may not
    // lengthen the buffer.
    const auto c = GetParam();
    KickParams p;
    p.len = c.lengthMs;
    EXPECT_EQ(renderKickToBuffer(p, c.sampleRate, true).size(), c.expectedSamples);
    EXPECT_EQ(renderKickToBuffer(p, c.sampleRate, false).size(), c.expectedSamples);
}

// The size is (length + 20 ms) x rate: 440 ms at 44100 Hz are 19404 samples, and 70 ms at 48000 Hz
// are 3360.
INSTANTIATE_TEST_SUITE_P(Table, OfflineLengthTest,
                         testing::Values(OfflineLengthCase{420.0f, 44100.0, 19404},
                                         OfflineLengthCase{420.0f, 24000.0, 10560},
                                         OfflineLengthCase{50.0f, 48000.0, 3360},
                                         OfflineLengthCase{3000.0f, 22050.0, 66591}));

struct LatencyCase
{
    double sampleRate;
    int lookahead, latency;
};

class LatencyTest : public testing::TestWithParam<LatencyCase>
{
};

TEST_P(LatencyTest, IsTheOversamplerPlusTheLimiterDelay)
{
    const auto c = GetParam();
    KickEngine engine;
    engine.prepare(c.sampleRate, 512);
    EXPECT_EQ(engine.lookahead, c.lookahead);
    // The oversampler's delay is counted in samples, so it is the same at each rate.
    EXPECT_NEAR(engine.getOversamplerLatency(), 4.43, 0.01);
    EXPECT_EQ(engine.getLatencySamples(), c.latency);
}

// The lookahead is 2 ms, held between 16 and 512 samples: 96 at 48000 Hz, but 16 instead of 8 at
// 4000 Hz and 512 instead of 768 at 384000 Hz. The latency adds 4 for the oversampler and takes
// away 1, so 96 gives 99.
INSTANTIATE_TEST_SUITE_P(Table, LatencyTest,
                         testing::Values(LatencyCase{48000.0, 96, 99}, LatencyCase{44100.0, 88, 91},
                                         LatencyCase{96000.0, 192, 195}, LatencyCase{24000.0, 48, 51},
                                         LatencyCase{192000.0, 384, 387}, LatencyCase{4000.0, 16, 19},
                                         LatencyCase{384000.0, 512, 515}));

// The offline kick is the real-time kick without the chain's delay, whatever the block size, up to the
// voice's end; after it, the tails are only faded. (The oversampler snaps its filter states below 1e-8 to
// zero once per block, so the tails may differ there.)
TEST(OfflineRender, IsTheRealTimeKickWithoutTheDelay)
{
    KickParams p;
    p.cb_on = true;
    p.eq_lo = 3.0f;
    p.eq_hi = -2.0f;
    const double sr = 44100.0;
    const auto offline = renderKickToBuffer(p, sr, true);
    const size_t voiceEnd = msToSample(p.len + KickVoice::endAfterLengthMs, sr);
    for (const int blockSize : {1, 7, 64, 512, 4096})
    {
        // Each block size gets a new engine, so no voice or filter state passes from one run to
        // the next.
        KickEngine engine;
        engine.prepare(sr, 512);
        const int note = 33; // 55 Hz, the note that the offline render derives from nota
        const int delay = engine.getLatencySamples();
        // The live render is longer by the delay, so that live[i + delay] exists for the last
        // offline sample.
        const auto live = render(engine, p, (int)offline.size() + delay, blockSize, {{0, Kind::on, note}});
        for (size_t i = 0; i < offline.size(); ++i)
        {
            const float realTime = live[i + (size_t)delay];
            if (i <= voiceEnd)
                ASSERT_NEAR(offline[i], realTime, 1e-7) << "block " << blockSize << " sample " << i;
            else
                ASSERT_LE(std::abs(offline[i]), std::abs(realTime) + 1e-7f)
                    << "block " << blockSize << " sample " << i;
        }
    }
}

TEST(OfflineRender, WithoutProcessingOnlyTheLevelApplies)
{
    KickParams p;
    p.eq_lo = 6.0f;
    p.drive = 0.9f;
    p.cthr = -30.0f;
    p.level = -12.0f;
    const auto plain = renderKickToBuffer(p, 24000.0, false);
    KickParams bare = withNeutralChain(p);
    // The neutral record has its level at 0 dB, so the level has to be set again afterwards.
    bare.level = -12.0f;
    const auto expected = renderKickToBuffer(bare, 24000.0, true);
    EXPECT_EQ(plain, expected);
    // This shows that the settings above do change the processed kick; without it the equality
    // would prove little.
    EXPECT_NE(plain, renderKickToBuffer(p, 24000.0, true));
}

TEST(OfflineRender, UsesTheGivenUserSamples)
{
    KickParams p;
    p.clickOnly = true;
    // There are two slots and only the first is filled.
    std::vector<float> samples[2] = {std::vector<float>(4000, 0.5f), {}};
    const auto withSample = renderKickToBuffer(p, 24000.0, false, &samples);
    const auto builtIn = renderKickToBuffer(p, 24000.0, false);
    EXPECT_NE(withSample, builtIn);
    EXPECT_GT(peakBetween(withSample, 0, withSample.size()), 0.1f);
}

// The pitch measured from the rendered kick: the sweep starts at pf0 and ends on the key-tracked note.
struct OfflinePitchCase
{
    bool keytrk;
    float nota, tone;
    double expectedNoteHz;
};

class OfflinePitchTest : public testing::TestWithParam<OfflinePitchCase>
{
};

TEST_P(OfflinePitchTest, SweepStartsAtPf0AndEndsOnTheNote)
{
    const auto c = GetParam();
    KickParams p;
    p.pf0 = 1500.0f;
    p.pc1 = 1.0f; // a slow start, so the first periods are at pf0
    p.pt1 = 40.0f;
    p.pf1 = 300.0f;
    p.pt2 = 90.0f;
    p.nota = c.nota;
    p.pf2 = c.nota; // the last segment is flat: from 90 ms on the body sits on the note
    p.keytrk = c.keytrk;
    p.tone = c.tone;
    p.punch = 0.0f;
    p.ca_on = false;
    p.len = 600.0f;
    p.hold = 500.0f;
    const double sr = 48000.0;
    const auto kick = renderKickToBuffer(p, sr, false);
    // Key tracking and tone shift the whole sweep, not only its end. For a nota of 60 that lands
    // on 61.7354 the ratio is 1.029, so the sweep starts at 1543 Hz instead of 1500.
    const double ratio = c.expectedNoteHz / c.nota;

    // The first window holds only about six periods and the pitch is already starting to move, so
    // 1 % is allowed. The second lies on the flat part and has to be within 0.2 %.
    EXPECT_NEAR(zeroCrossingFrequency(kick, sr, 0.1, 4.0), 1500.0 * ratio, 0.01 * 1500.0 * ratio);
    EXPECT_NEAR(zeroCrossingFrequency(kick, sr, 150.0, 550.0), c.expectedNoteHz, 0.002 * c.expectedNoteHz);
}

// The tone counts in semitones: 3 of them raise 55 Hz by 2^(3/12) to 65.4 Hz. It applies with
// keytrk on or off, while the move to the nearest tempered note happens only with keytrk on.
INSTANTIATE_TEST_SUITE_P(Table, OfflinePitchTest,
                         testing::Values(OfflinePitchCase{true, 55.0f, 0.0f, 55.0},
                                         // not a tempered note: the kick lands on the nearest one, B1
                                         OfflinePitchCase{true, 60.0f, 0.0f, 61.7354},
                                         OfflinePitchCase{true, 58.27f, 0.0f, 58.2705},
                                         OfflinePitchCase{true, 55.0f, 3.0f, 55.0 * std::pow(2.0, 0.25)},
                                         OfflinePitchCase{false, 60.0f, 0.0f, 60.0},
                                         OfflinePitchCase{false, 60.0f, -5.0f,
                                                          60.0 * std::pow(2.0, -5.0 / 12.0)}));

// The default kick: its measured pitch falls from near pf0 through the sweep and settles on the note.
TEST(OfflineRender, DefaultKickFallsFromItsStartPitchToTheNote)
{
    KickParams p;
    // The high rate keeps the error of the half period below small, as it is counted in whole
    // samples.
    const double sr = 192000.0;
    const auto kick = renderKickToBuffer(p, sr, false);
    // The first half period: the sweep has hardly begun.
    size_t firstDown = 1;
    // Looks for the first step from above zero to zero or below, which ends the first half wave.
    // Without such a step the loop stops at the end of the buffer.
    while (firstDown < kick.size() && !(kick[firstDown - 1] > 0.0f && kick[firstDown] <= 0.0f))
        ++firstDown;
    const double halfPeriodMs = firstDown * 1000.0 / sr; // the render keeps the whole attack
    // Half a period of 2 ms would mean 0.5 / 2 x 1000 = 250 Hz. The 15 % of room is there because
    // the pitch already falls during this half wave.
    EXPECT_GT(0.5 / halfPeriodMs * 1000.0, 0.85 * p.pf0);
    EXPECT_NEAR(zeroCrossingFrequency(kick, sr, 120.0, 380.0), p.nota, 0.002 * p.nota);
    // Between 6 and 30 ms the average must lie between the sweep's later two pitches, so a kick
    // that jumped straight to the note would fail.
    const double middle = zeroCrossingFrequency(kick, sr, 6.0, 30.0);
    EXPECT_GT(middle, 1.2 * p.pf2);
    EXPECT_LT(middle, p.pf1);
}

TEST(KickEngine, BlocksLongerThanThePreparedMaximumRenderInChunks)
{
    KickParams p;
    p.cb_on = true;
    p.dist_type = 3;
    KickEngine small, large;
    small.prepare(48000.0, 64);
    large.prepare(48000.0, 64);
    const auto reference = render(small, p, 20000, 64, {{0, Kind::on}});
    // 8192 is 128 x 64, so both engines work through the same chunks of 64. This allows an exact
    // comparison although the oversampler treats its states once per block.
    const auto chunked = render(large, p, 20000, 8192, {{0, Kind::on}});
    EXPECT_EQ(chunked, reference);
}

TEST(KickEngine, WritesTheSameSamplesToBothChannels)
{
    KickParams p;
    p.cb_on = true;
    KickEngine engine;
    engine.prepare(48000.0, 512);
    engine.noteOn(36, 0.8f, p);
    std::vector<float> left(512), right(512);
    float peak = 0.0f;
    for (int block = 0; block < 40; ++block)
    {
        engine.renderBlock(left.data(), right.data(), 512, p);
        ASSERT_EQ(left, right);
        peak = std::max(peak, peakBetween(left, 0, 512));
    }
    // Without this check two silent channels would pass as equal.
    EXPECT_GT(peak, 0.1f);
}

// Two filter settings that a weighted sum of the values cannot tell apart must still redesign the filters.
struct FilterChangeCase
{
    // The lambdas in the table capture nothing, so they convert to plain function pointers.
    const char* name;
    void (*before)(KickParams&);
    void (*after)(KickParams&);
};

void PrintTo(const FilterChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class FilterChangeTest : public testing::TestWithParam<FilterChangeCase>
{
};

TEST_P(FilterChangeTest, EveryChangedFilterSettingIsDesignedOnTheNextBlock)
{
    KickParams p;
    GetParam().before(p);
    KickEngine engine;
    engine.prepare(48000.0, 512);
    engine.noteOn(33, 1.0f, p);
    std::vector<float> out(256);
    // The first block runs with the old settings, so the engine already has filters designed for
    // them and must notice the change by itself on the second block. The right channel may be
    // null.
    engine.renderBlock(out.data(), nullptr, 256, p);
    GetParam().after(p);
    engine.renderBlock(out.data(), nullptr, 256, p);

    Biquad expected[2], low, lowMid, highMid, high, tone;
    designLowPass(expected[0], 48000.0, p.ca_filt, 0.8);
    designLowPass(expected[1], 48000.0, p.cb_filt, 0.8);
    designShelf(low, 48000.0, 60.0, p.eq_lo, false);
    designPeak(lowMid, 48000.0, 250.0, 0.8, p.eq_lm);
    designPeak(highMid, 48000.0, 2500.0, 0.8, p.eq_hm);
    designShelf(high, 48000.0, 8000.0, p.eq_hi, true);
    designLowPass(tone, 48000.0, p.dtone, 0.7071);
    // Only the coefficients are compared, because the states depend on the signal. Exact equality
    // is right here, as the expected filters come from the same design functions.
    const auto sameDesign = [](const Biquad& a, const Biquad& b)
    { return a.b0 == b.b0 && a.b1 == b.b1 && a.b2 == b.b2 && a.a1 == b.a1 && a.a2 == b.a2; };
    // All voices are checked, not only the one that sounds, since a later note may start on any of
    // them.
    for (const auto& voice : engine.voices)
        for (int k = 0; k < 2; ++k)
            EXPECT_TRUE(sameDesign(voice.clickFilter[k], expected[k])) << "click filter " << k;
    EXPECT_TRUE(sameDesign(engine.chain.equaliser.low, low));
    EXPECT_TRUE(sameDesign(engine.chain.equaliser.lowMid, lowMid));
    EXPECT_TRUE(sameDesign(engine.chain.equaliser.highMid, highMid));
    EXPECT_TRUE(sameDesign(engine.chain.equaliser.high, high));
    EXPECT_TRUE(sameDesign(engine.chain.distortion.toneFilter, tone));
}

// In the first case a sum with weights 1 and 3 would not notice the change: 9000 + 27000 and 3000
// + 33000 are both 36000.
INSTANTIATE_TEST_SUITE_P(
    Table, FilterChangeTest,
    testing::Values(FilterChangeCase{"click filters 9000 and 9000 to 3000 and 11000",
                                     [](KickParams& p) { p.ca_filt = p.cb_filt = 9000.0f; },
                                     [](KickParams& p)
                                     {
                                         p.ca_filt = 3000.0f;
                                         p.cb_filt = 11000.0f;
                                     }},
                    FilterChangeCase{"low shelf traded for the low-mid peak",
                                     [](KickParams& p) { p.eq_lm = 1.3f; }, // 2.7 x 1.3 = 1.3 x 2.7
                                     [](KickParams& p)
                                     {
                                         p.eq_lm = 0.0f;
                                         p.eq_lo = 2.7f;
                                     }},
                    FilterChangeCase{"tone moved by 1 Hz", [](KickParams&) {},
                                     [](KickParams& p) { p.dtone += 1.0f; }}));

// A sample rate far below the usual ones puts the 8000 Hz shelf beyond Nyquist.
class LowSampleRateTest : public testing::TestWithParam<double>
{
};

TEST_P(LowSampleRateTest, FullEqualiserStaysFinite)
{
    KickParams p;
    p.eq_lo = p.eq_lm = p.eq_hm = p.eq_hi = 12.0f;
    // The limiter is off so that it cannot hide a filter that grows without bound.
    p.lim_on = false;
    KickEngine engine;
    const double sr = GetParam();
    engine.prepare(sr, 512);
    const auto out = render(engine, p, (int)sr, 512, {{0, Kind::on}});
    for (const float sample : out)
        ASSERT_TRUE(std::isfinite(sample));
    // A filter can grow for the whole second and still be finite, which this bound catches. The
    // next line rules out silence.
    EXPECT_LT(peakBetween(out, 0, out.size()), 20.0f);
    EXPECT_GT(peakBetween(out, 0, out.size()), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Rates, LowSampleRateTest, testing::Values(8000.0, 11025.0, 16000.0));

TEST(KickEngine, PreparingWhileAKickSoundsLetsItContinue)
{
    const KickParams p;
    KickEngine engine;
    engine.prepare(48000.0, 512);
    engine.noteOn(33, 1.0f, p);
    std::vector<float> out(4800);
    engine.renderBlock(out.data(), nullptr, 4800, p);
    // The voice's position is kept in milliseconds, so it stays valid when the sample rate
    // changes.
    const double timeBefore = engine.voices[0].timeMs;
    engine.prepare(44100.0, 512);
    EXPECT_TRUE(engine.voices[0].active);
    EXPECT_EQ(engine.voices[0].timeMs, timeBefore);
    engine.renderBlock(out.data(), nullptr, 4800, p);
    // The first 200 samples are left out, which is more than the delay of 91 samples at 44100 Hz.
    EXPECT_GT(peakBetween(out, 200, 4800), 0.05f);
    // The count stays at 1, so preparing again did not start the kick a second time.
    EXPECT_EQ(engine.triggerCount.load(), 1);
}

TEST(KickEngine, AllNotesOffFadesEveryVoiceWithinFourMilliseconds)
{
    KickParams p;
    p.m808 = true;
    KickEngine engine;
    engine.prepare(48000.0, 512);
    render(engine, p, 4800, 512, {{0, Kind::on, 33}});
    engine.allNotesOff();
    // 4 ms at 48000 Hz are 192 samples; one more lets the voice pass the end of its fade.
    std::vector<float> out(193);
    engine.renderBlock(out.data(), nullptr, 193, p);
    EXPECT_FALSE(engine.anyVoiceActive());
    EXPECT_EQ(engine.heldNotes, 0);
}

TEST(KickEngine, NoteOffReleasesOnlyItsNoteUntilNoNoteIsHeld)
{
    KickParams p;
    p.m808 = true;
    KickEngine engine;
    engine.prepare(48000.0, 512);
    engine.noteOn(33, 1.0f, p);
    engine.noteOn(45, 1.0f, p); // glides voice 0, now on note 45
    EXPECT_EQ(engine.heldNotes, 2);
    // One of the two notes is still held, so the gate has to stay open.
    engine.noteOff(33);
    EXPECT_TRUE(engine.voices[0].gate) << "note 45 is still held";
    engine.noteOff(45);
    EXPECT_FALSE(engine.voices[0].gate);
    // A note-off without a held note must not take the count below 0, or a later note would be
    // counted wrongly.
    engine.noteOff(45);
    EXPECT_EQ(engine.heldNotes, 0);
}
} // namespace
