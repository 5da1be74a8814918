// The vectorised loops have an AVX2 + FMA build and a plain one; both must compute the same values, up to
// the rounding that fused multiply-adds save.
#include "engine/CpuDispatch.h"
#include "engine/Compressor.h"
#include "engine/FastAsin.h"
#include "engine/FastExp.h"
#include "engine/FastSine.h"
#include "engine/FastTanh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace
{
// Runs the same computation with the plain builds forced and with the dispatch as the CPU chooses.
template <typename T> std::pair<T, T> plainAndDispatched(const std::function<T()>& compute)
{
    forcePlainBuildsForTesting(true);
    T plain = compute();
    forcePlainBuildsForTesting(false);
    return {plain, compute()};
}

std::vector<double> randomValues(size_t count, double low, double high)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> distribution(low, high);
    std::vector<double> values(count);
    for (auto& v : values)
        v = distribution(random);
    return values;
}

// A decaying 60 Hz tone with a loud start, as the compressor and the drive stage meet it.
std::vector<float> kickLikeSignal(size_t count)
{
    std::vector<float> signal(count);
    for (size_t i = 0; i < count; ++i)
        signal[i] = (float)(1.6 * std::exp(-(double)i / 6000.0) * std::sin(2.0 * M_PI * 60.0 * i / 48000.0));
    return signal;
}

TEST(CpuDispatch, ForcingThePlainBuildsTurnsTheFastPathOff)
{
    forcePlainBuildsForTesting(true);
    EXPECT_FALSE(cpuHasAvx2AndFma());
    forcePlainBuildsForTesting(false);
}

TEST(CpuDispatch, SineBuildsAgree)
{
    // Whole turns of phase, as the voice passes them, plus a few runaway ones the fallback takes.
    auto phases = randomValues(4099, -40.0, 40.0);
    phases[5] = 1.0e9;
    phases[6] = NAN;
    const auto [plain, fast] = plainAndDispatched<std::vector<double>>(
        [&]
        {
            std::vector<double> out(phases.size());
            sineOfBlock(phases.data(), out.data(), phases.size(), 2.0 * M_PI);
            return out;
        });
    for (size_t i = 0; i < phases.size(); ++i)
    {
        if (std::isnan(phases[i]))
        {
            EXPECT_TRUE(std::isnan(plain[i]) && std::isnan(fast[i]));
            continue;
        }
        ASSERT_NEAR(plain[i], fast[i], 1e-15) << "phase " << phases[i];
        ASSERT_NEAR(plain[i], std::sin(2.0 * M_PI * phases[i]), 1e-9) << "phase " << phases[i];
    }
}

TEST(CpuDispatch, ExpBuildsAgree)
{
    auto arguments = randomValues(4099, -12.0, 12.0);
    arguments[9] = -800.0; // the library's
    const auto [plain, fast] = plainAndDispatched<std::vector<double>>(
        [&]
        {
            std::vector<double> out(arguments.size());
            expOfBlock(arguments.data(), out.data(), arguments.size());
            return out;
        });
    for (size_t i = 0; i < arguments.size(); ++i)
        ASSERT_NEAR(plain[i], fast[i], 1e-15 * plain[i]) << "e^" << arguments[i];
    if (cpuHasAvx2AndFma())
        EXPECT_NE(plain, fast);
}

TEST(CpuDispatch, AsinBuildsAgree)
{
    const auto values = randomValues(4099, -1.0, 1.0);
    const auto [plain, fast] = plainAndDispatched<std::vector<double>>(
        [&]
        {
            std::vector<double> out(values.size());
            asinOfBlock(values.data(), out.data(), values.size());
            return out;
        });
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_NEAR(plain[i], fast[i], 1e-15) << "asin " << values[i];
    if (cpuHasAvx2AndFma())
        EXPECT_NE(plain, fast);
}

TEST(CpuDispatch, TanhBuildsAgree)
{
    const auto values = randomValues(4099, -30.0, 30.0);
    const auto [plain, fast] = plainAndDispatched<std::vector<double>>(
        [&]
        {
            auto out = values;
            tanhInPlace(out.data(), out.size());
            return out;
        });
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_NEAR(plain[i], fast[i], 1e-15) << "x " << values[i];
    // Fused multiply-adds round differently somewhere: the switch really ran the other build.
    if (cpuHasAvx2AndFma())
        EXPECT_NE(plain, fast);
}

TEST(CpuDispatch, TuboCurveBuildsAgree)
{
    const auto input = kickLikeSignal(4099);
    const auto [plain, fast] = plainAndDispatched<std::vector<float>>(
        [&]
        {
            auto out = input;
            std::vector<double> scratch(out.size());
            tuboCurveInPlace(out.data(), scratch.data(), out.size(), 6.0, 0.8,
                             std::tanh(6.25) - std::tanh(0.25));
            return out;
        });
    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_LE(std::abs(plain[i] - fast[i]), 1.0e-6f * std::abs(plain[i]) + 1.0e-30f) << "sample " << i;
}

TEST(CpuDispatch, CompressorGainBuildsAgree)
{
    KickParams params;
    params.comp_on = true;
    params.cthr = -24.0f;
    params.crat = 8.0f;
    const auto input = kickLikeSignal(48000);
    const auto [plain, fast] = plainAndDispatched<std::vector<float>>(
        [&]
        {
            auto out = input;
            Compressor compressor;
            for (size_t start = 0; start < out.size(); start += 512)
                compressor.process(out.data() + start, (int)std::min<size_t>(512, out.size() - start),
                                   48000.0, params, false);
            return out;
        });
    double reduced = 0.0;
    for (size_t i = 0; i < input.size(); ++i)
    {
        ASSERT_LE(std::abs(plain[i] - fast[i]), 1.0e-6f * std::abs(plain[i]) + 1.0e-30f) << "sample " << i;
        reduced = std::max(reduced, (double)std::abs(input[i]) - std::abs(plain[i]));
    }
    EXPECT_GT(reduced, 0.1); // the reduced gain was in use, not only the make-up gain
}
} // namespace
