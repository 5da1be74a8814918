// The chain's shortcuts for silent and steady blocks must give what the full chain gives, bit for bit,
// through sound, silence long enough for every stage to come to rest, and sound again.
#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
struct SilentChainCase
{
    const char* name;
    bool distortionOn;
    int distortionType;
};

void PrintTo(const SilentChainCase& c, std::ostream* os)
{
    *os << c.name;
}

KickParams everyStageWorking(const SilentChainCase& c)
{
    KickParams p;
    p.dist_on = c.distortionOn;
    p.dist_type = c.distortionType;
    p.drive = 0.45f;
    p.dmix = 0.8f;
    p.eq_lo = 4.0f;
    p.eq_lm = -2.0f;
    p.eq_hm = 1.5f;
    p.eq_hi = 3.0f;
    p.cthr = -24.0f;
    p.level = 6.0f; // loud enough for the limiter to act
    p.cb_on = true;
    return p;
}

struct Rendered
{
    std::vector<float> left, right;
    std::vector<float> meters; // three per block
    bool cameToRest = false;
};

// A kick, silence until well after the chain has come to rest, a second kick with a different velocity,
// and its tail.
Rendered renderSoundSilenceSound(const KickParams& p, bool shortcuts)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 480;
    constexpr int secondKickBlock = 900; // 9 s
    constexpr int blocks = secondKickBlock + 150;
    KickEngine engine;
    engine.prepare(sampleRate, 512);
    engine.chain.shortcuts = shortcuts;

    Rendered out;
    out.left.resize((size_t)blocks * blockSize);
    out.right.resize(out.left.size());
    for (int block = 0; block < blocks; ++block)
    {
        if (block == 0)
            engine.noteOn(36, 1.0f, p);
        if (block == secondKickBlock)
            engine.noteOn(40, 0.7f, p);
        const size_t at = (size_t)block * blockSize;
        engine.renderBlock(out.left.data() + at, out.right.data() + at, blockSize, p);
        out.meters.insert(out.meters.end(),
                          {engine.compGainReductionDb, engine.limiterGainReductionDb, engine.blockPeak});
        if (block == secondKickBlock - 1)
            out.cameToRest =
                engine.chain.equaliser.isAtRest() && engine.chain.distortion.isOversamplerAtRest();
    }
    return out;
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

class SilentChainTest : public testing::TestWithParam<SilentChainCase>
{
};

TEST_P(SilentChainTest, ShortcutsGiveTheFullChainsOutputBitForBit)
{
    const KickParams p = everyStageWorking(GetParam());
    const auto full = renderSoundSilenceSound(p, false);
    const auto fast = renderSoundSilenceSound(p, true);
    ASSERT_TRUE(fast.cameToRest) << "the silence must be long enough for the shortcuts to be taken";
    EXPECT_TRUE(sameBits(full.left, fast.left));
    EXPECT_TRUE(sameBits(full.right, fast.right));
    EXPECT_TRUE(sameBits(full.meters, fast.meters));
    EXPECT_GT(engine_test::peakBetween(fast.left, 900 * 480, fast.left.size()), 0.1f) << "second kick sounds";
}

INSTANTIATE_TEST_SUITE_P(Distortion, SilentChainTest,
                         testing::Values(SilentChainCase{"tubo", true, 0}, SilentChainCase{"clip", true, 1},
                                         SilentChainCase{"fold", true, 2}, SilentChainCase{"bit", true, 3},
                                         SilentChainCase{"off", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
