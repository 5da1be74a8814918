#include "engine/ClickBank.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(ClickBank, HoldsTwelveQuarterSecondClicksWithPeakOneEndingOnZero)
{
    for (const double rate : {48000.0, 44100.0})
    {
        const ClickBank bank = generateClickBank(rate);
        ASSERT_EQ(bank.size(), 12u);
        for (size_t type = 0; type < bank.size(); ++type)
        {
            const auto& click = bank[type];
            ASSERT_EQ(click.size(), (size_t)(0.25 * rate)) << "type " << type;
            float peak = 0.0f;
            for (const float sample : click)
            {
                ASSERT_TRUE(std::isfinite(sample));
                peak = std::max(peak, std::abs(sample));
            }
            EXPECT_FLOAT_EQ(peak, 1.0f) << "type " << type;
            EXPECT_EQ(click.back(), 0.0f) << "type " << type;
            // The tail fade spans the last 256 samples.
            EXPECT_LT(std::abs(click[click.size() - 2]), std::abs(click[click.size() - 300]) + 1e-3f);
        }
    }
}

TEST(ClickBank, IsIdenticalOnEveryGeneration)
{
    const ClickBank first = generateClickBank(48000.0);
    EXPECT_EQ(first, generateClickBank(48000.0));
    EXPECT_EQ(first, clickBankAt48k());
    EXPECT_EQ(first[0].size(), 12000u);
}

// Every click starts sounding within its first millisecond: none is silent or delayed.
TEST(ClickBank, EveryClickStartsAtOnce)
{
    const ClickBank& bank = clickBankAt48k();
    for (size_t type = 0; type < bank.size(); ++type)
    {
        float early = 0.0f;
        for (size_t i = 0; i < 48; ++i)
            early = std::max(early, std::abs(bank[type][i]));
        EXPECT_GT(early, 0.05f) << "type " << type;
    }
}

// The tonal clicks carry no noise, so they change far less from sample to sample than the noise clicks.
TEST(ClickBank, ToneOnlyClicksAreSmootherThanNoiseClicks)
{
    const ClickBank& bank = clickBankAt48k();
    const auto roughness = [](const std::vector<float>& click)
    {
        double diff = 0.0, energy = 0.0;
        for (size_t i = 1; i < 2400; ++i)
        {
            diff += std::pow(click[i] - click[i - 1], 2.0);
            energy += std::pow(click[i], 2.0);
        }
        return diff / energy;
    };
    for (const int tonal : {2, 4, 7, 9, 10})  // Knock, Duro, Metal, Zap, Pop
        for (const int noisy : {1, 3, 5, 11}) // Snap, Tick, Air, Clap
            EXPECT_LT(roughness(bank[(size_t)tonal]), roughness(bank[(size_t)noisy]))
                << tonal << " vs " << noisy;
}

// Energy and lag-one autocorrelation of each click, from the bank as first built. Any change to a formula,
// to the seed or to the order in which the noise values are drawn shows here.
struct Fingerprint
{
    double energy, lagOne;
};

TEST(ClickBank, EveryClickKeepsItsFingerprint)
{
    const Fingerprint expected[] = {
        {79.1732758732, 76.2610591163},  {70.4975520406, 31.9666553627}, {145.770664208, 144.874203734},
        {11.0013026855, -1.30332822801}, {87.6669076519, 78.3182069761}, {155.680682757, 0.763064673914},
        {37.8720212363, 36.7216308879},  {142.394750211, 125.188018176}, {337.400762771, 337.144495331},
        {201.176960406, 179.872106694},  {105.015743345, 104.056836782}, {116.322335742, 54.3725710914},
    };
    const ClickBank& bank = clickBankAt48k();
    ASSERT_EQ(bank.size(), std::size(expected));
    for (size_t type = 0; type < bank.size(); ++type)
    {
        double energy = 0.0, lagOne = 0.0;
        for (size_t i = 0; i < bank[type].size(); ++i)
        {
            energy += (double)bank[type][i] * bank[type][i];
            if (i + 1 < bank[type].size())
                lagOne += (double)bank[type][i] * bank[type][i + 1];
        }
        EXPECT_NEAR(energy, expected[type].energy, 1e-6 * expected[type].energy) << "type " << type;
        EXPECT_NEAR(lagOne, expected[type].lagOne, 1e-6 * expected[type].energy) << "type " << type;
    }
}
} // namespace
