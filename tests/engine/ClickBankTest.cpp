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
} // namespace
