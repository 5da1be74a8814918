/*
 * Holds the engine's own oversampler against JUCE's, bit for bit, through both directions and with
 * changing block lengths. A second test checks that its filter states reach rest after an impulse.
 * In both, processUp comes before processDown, which takes no input of its own and works on the
 * buffer that processUp returned.
 */
#include "engine/HalfBandOversampler.h"

#include "engine/CpuDispatch.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{
// Comparing bytes is stricter than comparing values: 0.0 and -0.0 count as different.
bool sameBits(const float* a, const float* b, size_t count)
{
    return std::memcmp(a, b, count * sizeof(float)) == 0;
}

class HalfBandOversamplerBuildTest : public testing::TestWithParam<bool>
{
protected:
    // The switch belongs to no object, so it is set before the oversampler is prepared and put
    // back afterwards. Otherwise the tests that follow would keep running the plain build.
    void SetUp() override { forcePlainBuildsForTesting(GetParam()); }
    void TearDown() override { forcePlainBuildsForTesting(false); }
};

// Loud noise, a quiet stretch near the states' snapping threshold, silence, then noise again; in blocks of
// changing length. The oversampled signal is changed in place between the two directions, as the
// distortion does. Both builds, the plain one and the one the CPU chooses.
TEST_P(HalfBandOversamplerBuildTest, MatchesJuceOversamplingBitForBit)
{
    constexpr int maximumBlock = 512;
    using JuceOversampling = juce::dsp::Oversampling<float>;
    // One channel and two doublings, so n input samples become 4 n.
    JuceOversampling reference(1, 2, JuceOversampling::filterHalfBandPolyphaseIIR, true, false);
    reference.initProcessing(maximumBlock);
    HalfBandOversampler own;
    own.prepare(maximumBlock);
    ASSERT_EQ(own.getLatencyInSamples(), (double)reference.getLatencyInSamples());

    std::mt19937 random(3);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    const int lengths[] = {512, 1, 300, 17, 512, 64};
    const float levels[] = {0.9f, 1e-7f, 0.0f, 0.0f, 0.5f, 2e-9f};
    // Twelve rounds go through both tables twice, so the loud block also meets the states left by
    // the quiet end of the first pass.
    for (int round = 0; round < 12; ++round)
    {
        const int n = lengths[round % 6];
        std::vector<float> input((size_t)n);
        for (auto& x : input)
            x = levels[round % 6] * value(random);

        // JUCE writes the downsampled result back into the block, so it works on a copy of the
        // input.
        auto juceSamples = input;
        float* channels[] = {juceSamples.data()};
        juce::dsp::AudioBlock<float> block(channels, 1, (size_t)n);
        auto up = reference.processSamplesUp(block);
        float* ownUp = own.processUp(input.data(), n);
        ASSERT_TRUE(sameBits(up.getChannelPointer(0), ownUp, (size_t)n * 4)) << "round " << round;

        for (int i = 0; i < n * 4; ++i)
        {
            // The change is not linear, so it adds new harmonics for the downward filters to
            // remove.
            up.getChannelPointer(0)[i] *= std::abs(up.getChannelPointer(0)[i]) + 0.5f;
            ownUp[i] *= std::abs(ownUp[i]) + 0.5f;
        }
        reference.processSamplesDown(block);
        std::vector<float> ownOut((size_t)n);
        own.processDown(ownOut.data(), n);
        ASSERT_TRUE(sameBits(juceSamples.data(), ownOut.data(), (size_t)n)) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, HalfBandOversamplerBuildTest, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "plain" : "dispatched"; });

TEST(HalfBandOversampler, ComesToRestInSilence)
{
    HalfBandOversampler oversampler;
    oversampler.prepare(256);
    EXPECT_TRUE(oversampler.isAtRest());
    std::vector<float> block(256, 0.0f), out(256);
    block[10] = 1.0f;
    oversampler.processUp(block.data(), 256);
    oversampler.processDown(out.data(), 256);
    EXPECT_FALSE(oversampler.isAtRest());
    block[10] = 0.0f;
    // At most eight silent blocks, 2048 samples, are allowed. A decaying filter only comes fully
    // to rest because tiny states are set to zero.
    for (int i = 0; i < 8 && !oversampler.isAtRest(); ++i)
    {
        oversampler.processUp(block.data(), 256);
        oversampler.processDown(out.data(), 256);
    }
    EXPECT_TRUE(oversampler.isAtRest());
}
} // namespace
