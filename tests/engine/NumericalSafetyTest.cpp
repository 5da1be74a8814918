// No NaN, Inf or denormal ever leaves the engine: every parameter at its minimum and at its maximum, alone
// and all together, and a few hundred random parameter sets, across sample rates and block sizes (blocks
// longer than the prepared maximum included). The renders are short so that the sweep stays fast.
#include "EngineTestHelpers.h"

#include "processor/BomboProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace engine_test;
using Kind = NoteEvent::Kind;

namespace
{
constexpr double sampleRates[] = {22050.0, 44100.0, 48000.0, 96000.0, 192000.0};
constexpr int blockSizes[] = {1, 7, 64, 512, 4096};
constexpr int preparedBlock = 512;

// Parameter sets built through the real parameter layout, so that the ranges are the program's own.
class ParameterSets
{
public:
    ParameterSets()
    {
        for (auto* parameter : processor.getParameters())
            parameters.push_back(parameter);
    }

    KickParams allAt(float normalised)
    {
        for (auto* parameter : parameters)
            parameter->setValueNotifyingHost(normalised);
        return processor.readKickParams();
    }

    KickParams oneAt(size_t index, float normalised)
    {
        for (auto* parameter : parameters)
            parameter->setValueNotifyingHost(parameter->getDefaultValue());
        parameters[index]->setValueNotifyingHost(normalised);
        return processor.readKickParams();
    }

    KickParams random(std::mt19937& generator)
    {
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (auto* parameter : parameters)
        {
            // Now and then an extreme, where faults live.
            const float pick = unit(generator);
            parameter->setValueNotifyingHost(pick < 0.1f ? 0.0f : pick > 0.9f ? 1.0f : unit(generator));
        }
        return processor.readKickParams();
    }

    size_t size() const { return parameters.size(); }

private:
    BomboProcessor processor;
    std::vector<juce::AudioProcessorParameter*> parameters;
};

bool isSafe(float sample)
{
    return std::isfinite(sample) && std::fpclassify(sample) != FP_SUBNORMAL;
}

// A short stretch with a steal, an 808 glide, note-offs and an all-notes-off, and a user click sample now
// and then.
::testing::AssertionResult rendersSafely(const KickParams& p, double sampleRate, int blockSize, int variant)
{
    KickEngine engine;
    engine.prepare(sampleRate, preparedBlock);
    if (variant % 3 == 1)
        engine.userSamples[0].assign(9 + (size_t)variant * 37 % 3000, variant % 2 == 0 ? 0.9f : -1.0f);
    if (variant % 5 == 2)
        engine.userSamples[1].assign(20000, 1.0f);

    const int length = (int)(0.12 * sampleRate);
    const int note = 12 + variant * 11 % 110;
    const std::vector<NoteEvent> events = {{0, Kind::on, note, 1.0f},
                                           {length / 4, Kind::on, note + 7, 0.3f},
                                           {length / 3, Kind::off, note},
                                           {length / 2, Kind::on, note - 5, 0.0f},
                                           {length * 2 / 3, Kind::off, note + 7},
                                           {length * 3 / 4, Kind::allOff}};
    const auto out = render(engine, p, length, blockSize, events);
    for (size_t i = 0; i < out.size(); ++i)
        if (!isSafe(out[i]))
            return ::testing::AssertionFailure() << "sample " << i << " is " << out[i] << " at " << sampleRate
                                                 << " Hz, block " << blockSize;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult offlineRendersSafely(const KickParams& p, double sampleRate)
{
    const auto out = renderKickToBuffer(p, sampleRate, true);
    for (size_t i = 0; i < out.size(); ++i)
        if (!isSafe(out[i]))
            return ::testing::AssertionFailure() << "offline sample " << i << " is " << out[i];
    return ::testing::AssertionSuccess();
}

KickParams shortened(KickParams p)
{
    // The offline render lasts the whole kick: keep the sweep's offline part short.
    p.len = std::min(p.len, 400.0f);
    return p;
}

TEST(NumericalSafety, EveryParameterAtBothEndsTogether)
{
    ParameterSets sets;
    for (const float end : {0.0f, 1.0f})
    {
        const KickParams p = sets.allAt(end);
        int variant = 0;
        for (const double rate : sampleRates)
            for (const int blockSize : blockSizes)
                EXPECT_TRUE(rendersSafely(p, rate, blockSize, variant++)) << "all at " << end;
        EXPECT_TRUE(offlineRendersSafely(shortened(p), 24000.0));
    }
}

TEST(NumericalSafety, EachParameterAloneAtBothEnds)
{
    ParameterSets sets;
    int variant = 0;
    for (size_t index = 0; index < sets.size(); ++index)
        for (const float end : {0.0f, 1.0f})
        {
            const KickParams p = sets.oneAt(index, end);
            const double rate = sampleRates[(size_t)variant % std::size(sampleRates)];
            const int blockSize = blockSizes[(size_t)(variant / 2) % std::size(blockSizes)];
            EXPECT_TRUE(rendersSafely(p, rate, blockSize, variant)) << "parameter " << index << " at " << end;
            ++variant;
        }
}

TEST(NumericalSafety, RandomParameterSets)
{
    ParameterSets sets;
    std::mt19937 generator(20240601);
    for (int variant = 0; variant < 300; ++variant)
    {
        const KickParams p = sets.random(generator);
        const double rate = sampleRates[(size_t)variant % std::size(sampleRates)];
        const int blockSize = blockSizes[(size_t)(variant / 5) % std::size(blockSizes)];
        EXPECT_TRUE(rendersSafely(p, rate, blockSize, variant)) << "set " << variant;
        if (variant % 10 == 0)
            EXPECT_TRUE(offlineRendersSafely(shortened(p), variant % 20 == 0 ? 24000.0 : 44100.0))
                << "set " << variant;
    }
}
} // namespace
