/*
 * Feeds synthetic signals through the effects chain and compares the output or the meters with
 * values worked out by hand. The two equaliser tests drive the equaliser directly, in place and
 * without delay. The other tests start from neutral parameters, set up one effect and go through
 * runChain, which prepares a new chain for each run so that no filter or envelope state is carried
 * over. Tests that compare sample by sample shift the output by bypassedChainDelay, because the
 * chain keeps its delay even while the distortion and the limiter are off.
 */
#include "EngineTestHelpers.h"

#include "engine/EffectsChain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace engine_test;

namespace
{
constexpr double sr = 48000.0;
constexpr double pi = 3.14159265358979323846;

// The phase comes from the sample index and starts at 0, so the latency test can read the delay
// straight from the phase of the output.
std::vector<float> sine(double frequency, double amplitude, int length)
{
    std::vector<float> signal((size_t)length);
    for (int i = 0; i < length; ++i)
        signal[(size_t)i] = (float)(amplitude * std::sin(2.0 * pi * frequency * i / sr));
    return signal;
}

// The fixed seed gives the same sequence on each call, so a failing comparison can be repeated.
std::vector<float> noise(double amplitude, int length, unsigned seed = 5)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    std::vector<float> signal((size_t)length);
    for (auto& s : signal)
        s = (float)amplitude * value(random);
    return signal;
}

struct ChainRun
{
    std::vector<float> left, right;
    EffectsChain::Meters meters;
};

// Runs the signal through a freshly prepared chain in blocks of 512.
ChainRun runChain(std::vector<float> signal, const KickParams& p)
{
    EffectsChain chain;
    chain.prepare(sr, 512);
    // The parameters do not change during a run, so one design before the first block is enough.
    chain.designFilters(p);
    ChainRun run{std::vector<float>(signal.size()), std::vector<float>(signal.size()), {}};
    for (size_t offset = 0; offset < signal.size(); offset += 512)
    {
        // The last block may be shorter: 4800 samples make nine blocks of 512 and one of 192.
        const int n = (int)std::min<size_t>(512, signal.size() - offset);
        const auto meters =
            chain.process(signal.data() + offset, run.left.data() + offset, run.right.data() + offset, n, p);
        // The meters are gathered in two ways: the compressor's reduction is the largest of the
        // run, while the limiter's reduction and the block peak are overwritten and so describe
        // the last block only. A test that reads the limiter's meter needs an input that is steady
        // until the end.
        run.meters.compGainReductionDb = std::max(run.meters.compGainReductionDb, meters.compGainReductionDb);
        run.meters.limiterGainReductionDb = meters.limiterGainReductionDb;
        run.meters.blockPeak = meters.blockPeak;
    }
    return run;
}

// Delay through the chain with the distortion skipped: the limiter's lookahead - 1 plus the bypassed
// distortion's whole-sample stand-in for the oversampler.
int bypassedChainDelay()
{
    EffectsChain chain;
    chain.prepare(sr, 512);
    // At 48000 Hz this is 4 (4.43 rounded) + 96 - 1 = 99 samples. The rate and block size must be
    // those of runChain, or the comparisons would be shifted wrongly.
    return (int)std::lround(chain.getOversamplerLatency()) + chain.getLookahead() - 1;
}

TEST(Equaliser, AllGainsAtZeroLeaveTheSignalBitIdentical)
{
    KickParams p;
    Equaliser equaliser;
    equaliser.design(sr, p);
    auto signal = noise(0.8, 4096);
    // Processing works in place, so the original has to be copied first. The comparison is exact:
    // with all gains at zero not even the last bit may change.
    const auto original = signal;
    equaliser.process(signal.data(), (int)signal.size(), p);
    EXPECT_EQ(signal, original);

    p.eq_hi = 0.01f; // any non-zero gain switches the sections in
    equaliser.design(sr, p);
    equaliser.process(signal.data(), (int)signal.size(), p);
    EXPECT_NE(signal, original);
}

// The second call follows without a new design, so it is the gain in p that decides whether the
// stage is skipped. A stage that still ran on the noise would move z1, and one that was reset
// would clear it.
TEST(Equaliser, SkippedStageKeepsItsFilterStates)
{
    KickParams p;
    p.eq_lo = 6.0f;
    Equaliser equaliser;
    equaliser.design(sr, p);
    auto signal = noise(0.5, 256);
    equaliser.process(signal.data(), 256, p);
    const double z1 = equaliser.low.z1;
    p.eq_lo = 0.0f;
    equaliser.process(signal.data(), 256, p);
    EXPECT_EQ(equaliser.low.z1, z1);
}

struct DistortionBypassCase
{
    bool on;
    float mix, outputDb;
    bool changesTheSignal;
};

class DistortionBypassTest : public testing::TestWithParam<DistortionBypassCase>
{
};

// A skipped distortion must give back the input bit for bit, only later. The tone cutoff of 800 Hz
// and the output gain are set so that either of them would show if it were still applied.
TEST_P(DistortionBypassTest, OffOrNoMixAppliesNeitherCurveToneNorOutputGain)
{
    const auto c = GetParam();
    KickParams p = withNeutralChain(KickParams{});
    p.dist_on = c.on;
    p.dmix = c.mix;
    p.dout = c.outputDb;
    p.dtone = 800.0f;
    const auto input = sine(200.0, 0.5, 4096);
    const auto out = runChain(input, p).left;
    const size_t delay = (size_t)bypassedChainDelay();
    // One flag covers the whole signal, because a case that changes it only has to differ
    // somewhere, not at each sample.
    bool same = true;
    for (size_t i = 0; i + delay < out.size(); ++i)
        same = same && out[i + delay] == input[i];
    EXPECT_EQ(!same, c.changesTheSignal);
}

// The mix rows enclose the switching point: 0.001 still counts as no mix, 0.002 is processed. The
// three bypassed rows carry an output gain of 6 or -6 dB that must have no effect; the last has 0
// dB, so its change cannot come from the gain.
INSTANTIATE_TEST_SUITE_P(Table, DistortionBypassTest,
                         testing::Values(DistortionBypassCase{false, 1.0f, 6.0f, false},
                                         DistortionBypassCase{true, 0.001f, 6.0f, false},
                                         DistortionBypassCase{true, 0.0f, -6.0f, false},
                                         DistortionBypassCase{true, 0.002f, 0.0f, true}));

// Amplitude of the component at `frequency` over the second half of the signal.
double amplitudeAt(const std::vector<float>& signal, double frequency)
{
    // Correlating with both sine and cosine makes the result independent of the phase, and so of
    // the chain's delay. A sine of amplitude A over N samples sums to about A x N / 2, which the
    // factor 2 / N undoes. The window should hold whole periods: 24000 samples are 50 periods of
    // 100 Hz. The first half is left out so that the filters have settled.
    double s = 0.0, c = 0.0;
    const size_t from = signal.size() / 2;
    for (size_t i = from; i < signal.size(); ++i)
    {
        s += signal[i] * std::sin(2.0 * pi * frequency * (double)i / sr);
        c += signal[i] * std::cos(2.0 * pi * frequency * (double)i / sr);
    }
    return 2.0 * std::hypot(s, c) / (double)(signal.size() - from);
}

TEST(Distortion, FullClipAtFullDriveTurnsASineIntoASquare)
{
    KickParams p = withNeutralChain(KickParams{});
    p.dist_on = true;
    p.dist_type = 1;
    p.drive = 1.0f; // g = 31: everything above 1/31 becomes +-1
    p.dmix = 1.0f;
    p.dtone = 20000.0f;
    const auto out = runChain(sine(100.0, 0.5, 48000), p).left;
    // Fundamental of a square wave of height 1 is 4 / pi; the short linear zone near zero lowers it slightly.
    EXPECT_NEAR(amplitudeAt(out, 100.0), 4.0 / pi, 0.02);
    // The third harmonic of a square wave is a third of the fundamental, 0.424 against 1.273. This
    // tells a square wave from a sine that has merely become louder.
    EXPECT_NEAR(amplitudeAt(out, 300.0), 4.0 / (3.0 * pi), 0.02);
}

class DistortionSilenceTest : public testing::TestWithParam<int>
{
};

// A curve with an offset inside, such as tanh(g x + 0.25), must take away its own value at zero.
// The comparison is exact, so even a tiny remainder would fail.
TEST_P(DistortionSilenceTest, EveryCurveKeepsSilenceSilent)
{
    KickParams p = withNeutralChain(KickParams{});
    p.dist_on = true;
    p.dist_type = GetParam();
    p.drive = 0.8f;
    p.dmix = 1.0f;
    const auto out = runChain(std::vector<float>(4096, 0.0f), p).left;
    EXPECT_EQ(peakBetween(out, 0, out.size()), 0.0f);
}

// Type 7 selects no curve, so the path around the curves is covered too.
INSTANTIATE_TEST_SUITE_P(Types, DistortionSilenceTest, testing::Values(0, 1, 2, 3, 7));

TEST(Distortion, BitCrushesAtQuarterDriveInStepsOf1Over4096)
{
    KickParams p = withNeutralChain(KickParams{});
    p.dist_on = true;
    p.dist_type = 3;
    p.drive = 0.25f;
    p.dmix = 1.0f;
    p.dtone = 20000.0f;
    // A very quiet sine lies below half a step: it is quantised to silence.
    const auto quiet = runChain(sine(100.0, 0.4 / 4096.0, 8192), p).left;
    // The input peaks at about 1e-4, a hundred times this limit, so the sine must really be
    // rounded away and not just weakened.
    EXPECT_LT(peakBetween(quiet, 0, quiet.size()), 1e-6f);
    // One and a half steps survive.
    const auto louder = runChain(sine(100.0, 1.5 / 4096.0, 8192), p).left;
    // The peak of 1.5 steps is rounded to at least one whole step. The limit of half a step leaves
    // room for what the filters take away, and the first 4096 samples are skipped to let them
    // settle.
    EXPECT_GT(peakBetween(louder, 4096, louder.size()), 0.5f / 4096.0f);
}

struct CompressorCase
{
    bool on;
    double amplitude;
    bool reduces;
};

class CompressorTest : public testing::TestWithParam<CompressorCase>
{
};

// With a threshold of -14 dB and a ratio of 4, a peak at 0 dBFS is 14 dB over, of which 1 - 1/4 is
// removed: 10.5 dB. The tolerance of 1 dB allows for an envelope that does not quite follow the
// peak.
TEST_P(CompressorTest, ReducesOnlyAboveTheThresholdAndOnlyWhenOn)
{
    const auto c = GetParam();
    KickParams p = withNeutralChain(KickParams{});
    p.comp_on = c.on;
    p.cthr = -14.0f;
    p.crat = 4.0f;
    const auto input = sine(100.0, c.amplitude, 24000);
    const auto run = runChain(input, p);
    if (!c.reduces)
        EXPECT_EQ(run.meters.compGainReductionDb, 0.0f);
    else
        // Envelope near the peak of 0 dBFS: 0.75 x 14 dB.
        EXPECT_NEAR(run.meters.compGainReductionDb, 0.75 * 14.0, 1.0);
    if (!c.on)
    {
        const size_t delay = (size_t)bypassedChainDelay();
        for (size_t i = 0; i + delay < input.size(); ++i)
            ASSERT_EQ(run.left[i + delay], input[i]) << "no make-up gain when off";
    }
}

// An amplitude of 0.1 is -20 dBFS, 6 dB below the threshold. The row that is off uses full
// amplitude, which would be reduced if the compressor were on.
INSTANTIATE_TEST_SUITE_P(Table, CompressorTest,
                         testing::Values(CompressorCase{false, 1.0, false}, CompressorCase{true, 0.1, false},
                                         CompressorCase{true, 1.0, true}));

TEST(Compressor, BelowTheThresholdOnlyTheMakeUpGainApplies)
{
    KickParams p = withNeutralChain(KickParams{});
    p.comp_on = true;
    p.cthr = -14.0f;
    p.crat = 4.0f;
    const auto input = sine(100.0, 0.05, 4800); // -26 dBFS peak
    const auto out = runChain(input, p).left;
    // This is 4.2 dB or a factor of 1.622, so the sine of 0.05 comes out with a peak near 0.081.
    const double makeUp = std::pow(10.0, 0.4 * 0.75 * 14.0 / 20.0); // 40 % of 0.75 x 14 dB
    const size_t delay = (size_t)bypassedChainDelay();
    // The loop begins with the first sample, so the make-up gain has to apply in full at once,
    // without fading in.
    for (size_t i = 0; i + delay < input.size(); ++i)
        ASSERT_NEAR(out[i + delay], input[i] * makeUp, 1e-6) << i;
}

struct LimiterCase
{
    const char* name;
    std::vector<float> input;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay beside
// LimiterCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const LimiterCase& c, std::ostream* os)
{
    *os << c.name;
}

class LimiterCeilingTest : public testing::TestWithParam<LimiterCase>
{
};

TEST_P(LimiterCeilingTest, NoOutputSampleExceedsTheCeiling)
{
    KickParams p = withNeutralChain(KickParams{});
    p.lim_on = true;
    const auto run = runChain(GetParam().input, p);
    const float peak = peakBetween(run.left, 0, run.left.size());
    // The upper bound has no tolerance, since the ceiling is a hard promise. The lower bound makes
    // sure that the limiter does not keep it by turning the signal down too far.
    EXPECT_LE(peak, Limiter::ceiling);
    EXPECT_GT(peak, 0.9f * Limiter::ceiling);
    EXPECT_EQ(run.left, run.right);
}

// The jump from silence to an amplitude of 8 needs the gain to be down before the burst leaves the
// lookahead. The 3000 zeros after it let the delayed end of the burst come out.
std::vector<float> burstAfterSilence()
{
    auto signal = std::vector<float>(2000, 0.0f);
    const auto hot = sine(3000.0, 8.0, 3000);
    signal.insert(signal.end(), hot.begin(), hot.end());
    signal.resize(8000, 0.0f);
    return signal;
}

// Everything around the spike stays at 0.1, so the test's lower bound of 0.9 x the ceiling is met
// only if the spike itself comes out just under the ceiling.
std::vector<float> singleSpike()
{
    std::vector<float> signal(4000, 0.1f);
    signal[1234] = 50.0f;
    return signal;
}

INSTANTIATE_TEST_SUITE_P(Table, LimiterCeilingTest,
                         testing::Values(LimiterCase{"sine of amplitude 2", sine(100.0, 2.0, 48000)},
                                         LimiterCase{"hot noise", noise(10.0, 48000)},
                                         LimiterCase{"burst after silence", burstAfterSilence()},
                                         LimiterCase{"one spike", singleSpike()},
                                         // ceiling / x rounds up: times x it is one float step over
                                         LimiterCase{"steady level of 1.00099981",
                                                     std::vector<float>(4000, 1.00099981f)}));

TEST(Limiter, OffItDelaysTheSignalUnchanged)
{
    KickParams p = withNeutralChain(KickParams{});
    p.lim_on = false;
    // Amplitudes up to 3 lie far above the ceiling, so any limiting left over would show.
    const auto input = noise(3.0, 9000);
    const auto out = runChain(input, p).left;
    const size_t delay = (size_t)bypassedChainDelay();
    EXPECT_EQ(delay, 99u); // 95 of the limiter, 4 of the skipped distortion
    // The delay lines start empty, so exact zeros come out before the first input sample.
    for (size_t i = 0; i < delay; ++i)
        ASSERT_EQ(out[i], 0.0f);
    for (size_t i = 0; i + delay < input.size(); ++i)
        ASSERT_EQ(out[i + delay], input[i]) << i;
}

TEST(Limiter, GainReductionMeterStopsAt120Decibels)
{
    KickParams p = withNeutralChain(KickParams{});
    p.lim_on = true;
    // 1e8 is about 160 dB above the ceiling, and the meter shows 120. The next input is twice the
    // ceiling and gives 6.02 dB; the last lies below it and must give exactly 0. 2048 samples are
    // four full blocks, so the meter is read from the last one, when the gain has settled.
    EXPECT_NEAR(runChain(std::vector<float>(2048, 1e8f), p).meters.limiterGainReductionDb, 120.0f, 1e-3f);
    EXPECT_NEAR(runChain(std::vector<float>(2048, 0.966f * 2.0f), p).meters.limiterGainReductionDb,
                20.0f * std::log10(2.0f), 1e-3f);
    EXPECT_EQ(runChain(std::vector<float>(2048, 0.5f), p).meters.limiterGainReductionDb, 0.0f);
}

// The reported latency is the real delay through the chain: a low sine through the oversampled distortion
// (with a curve that changes nothing) comes out delayed by the oversampler's and the limiter's delay, plus
// a fraction of a sample for the tone low-pass at 20 kHz, less the DC blocker's phase lead.
TEST(EffectsChain, LowFrequenciesArriveAfterTheReportedLatency)
{
    KickParams p = withNeutralChain(KickParams{});
    p.dist_on = true;
    p.dist_type = 7; // no curve: only the oversampler's filters
    p.dmix = 1.0f;
    p.dtone = 20000.0f;
    const double frequency = 50.0;
    const auto out = runChain(sine(frequency, 0.5, 48000), p).left;
    double s = 0.0, c = 0.0;
    for (size_t i = 24000; i < out.size(); ++i)
    {
        s += out[i] * std::sin(2.0 * pi * frequency * (double)i / sr);
        c += out[i] * std::cos(2.0 * pi * frequency * (double)i / sr);
    }
    // An output sin(w (i - d)) gives s in proportion to cos(w d) and c to -sin(w d), so the
    // negated angle is w d. The result is unambiguous up to half a period, 480 samples at 50 Hz,
    // and the expected delay of about 100 is well inside.
    const double delaySamples = -std::atan2(c, s) / (2.0 * pi * frequency) * sr;

    KickEngine engine;
    engine.prepare(sr, 512);
    EXPECT_EQ(engine.getLatencySamples(), 99);
    // The DC blocker, a second-order Butterworth high-pass, leads a 50 Hz sine by about 8 degrees.
    const double ratio = frequency / Distortion::dcBlockerHz;
    // This is the phase of s^2 / (s^2 + sqrt(2) s + 1) at s = j x ratio. Eight degrees of a
    // 960-sample period are about 21 samples, far more than the tolerance, so the lead has to be
    // added back to the measured delay.
    const double blockerLead = std::atan2(std::sqrt(2.0) * ratio, ratio * ratio - 1.0);
    const double blockerLeadSamples = blockerLead / (2.0 * pi * frequency) * sr;
    EXPECT_NEAR(delaySamples + blockerLeadSamples,
                engine.getOversamplerLatency() + engine.lookahead - 1 + 0.3, 0.3);
}
} // namespace
