#include "processor/BomboProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
const juce::StringArray nudgedIds{"pf0",      "pt1",    "pf1",     "pc1",     "pt2",  "pc2",
                                  "len",      "punch",  "body",    "sub",     "harm", "drive",
                                  "ca_pitch", "ca_len", "ca_filt", "cb_pitch"};

std::map<juce::String, float> normalisedValues(BomboProcessor& processor)
{
    std::map<juce::String, float> values;
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter))
            values[ranged->getParameterID()] = ranged->getValue();
    return values;
}

// Half a step in the normalised domain: the most that snapping a stepped parameter can add to a nudge.
float halfStep(BomboProcessor& processor, const juce::String& id)
{
    const auto& range = processor.parameters.getParameter(id)->getNormalisableRange();
    return range.interval > 0.0f ? 0.5f * range.interval / (range.end - range.start) : 0.0f;
}

// Parameters store their real value as a float. At the bottom of a strongly skewed range one float step
// of the real value spans thousandths of the normalised range (pf1 at 40 Hz: about 0.007), so a nudge that
// lands there reads back rounded by up to that much.
float storageStep(BomboProcessor& processor, const juce::String& id, float normalised)
{
    const auto& range = processor.parameters.getParameter(id)->getNormalisableRange();
    const float real = range.convertFrom0to1(normalised);
    const float up = range.convertTo0to1(std::nextafter(real, range.end)) - normalised;
    const float down = normalised - range.convertTo0to1(std::nextafter(real, range.start));
    return std::max(std::abs(up), std::abs(down));
}
} // namespace

TEST(Randomise, NudgesOnlyTheListedParametersByAtMostEightPercent)
{
    BomboProcessor processor;
    // Some values at the ends of their ranges, where the nudge must be clamped.
    processor.setParameterValue("pf0", 12000.0f);
    processor.setParameterValue("len", 50.0f);
    processor.setParameterValue("ca_pitch", 24.0f);
    processor.setParameterValue("sub", 0.0f);

    std::map<juce::String, int> changes;
    int typeChanges = 0;
    const int calls = 200;
    for (int call = 0; call < calls; ++call)
    {
        const auto before = normalisedValues(processor);
        processor.randomise();
        const auto after = normalisedValues(processor);
        for (const auto& [id, value] : after)
        {
            const float change = std::abs(value - before.at(id));
            if (id == "ca_type")
            {
                typeChanges += change > 0.0f ? 1 : 0;
                continue;
            }
            if (!nudgedIds.contains(id))
            {
                ASSERT_EQ(value, before.at(id)) << id << " must never change";
                continue;
            }
            ASSERT_LE(change, 0.08f + halfStep(processor, id) + storageStep(processor, id, value) + 1.0e-5f)
                << id;
            ASSERT_GE(value, 0.0f) << id;
            ASSERT_LE(value, 1.0f) << id;
            changes[id] += change > 0.0f ? 1 : 0;
        }
    }

    // The generator is seeded afresh on every call, so these bounds leave room for chance: a value held at
    // the end of its range still moves on about half of the calls, and a fixed seed is not to be had.
    for (const auto& id : nudgedIds)
        EXPECT_GT(changes[id], calls / 4) << id << " is hardly ever nudged";
    // A new type about one time in three, one time in twelve the same one: 0.35 * 11/12 of the calls.
    EXPECT_GT(typeChanges, calls * 10 / 100);
    EXPECT_LT(typeChanges, calls * 60 / 100);
}

TEST(Randomise, OneUndoRestoresEverythingAndRedoBringsTheVariationBack)
{
    BomboProcessor processor;
    processor.presetManager->loadFactoryPreset(2);
    const auto presetName = processor.presetManager->currentName;
    const auto before = normalisedValues(processor);
    const auto undoDepth = processor.undoStack.size();

    // Enough calls that the click type changes at least once as well.
    for (int call = 0; call < 12; ++call)
    {
        processor.randomise();
        EXPECT_EQ(processor.undoStack.size(), undoDepth + 1);
        const auto varied = normalisedValues(processor);
        EXPECT_NE(varied, before);
        EXPECT_EQ(processor.presetManager->currentName, presetName);

        processor.undo();
        EXPECT_EQ(normalisedValues(processor), before);
        // The snapshot holds real values, so a value that randomise left between two floats in the real
        // domain comes back within a rounding step of the normalised one.
        processor.redo();
        for (const auto& [id, value] : normalisedValues(processor))
            EXPECT_NEAR(value, varied.at(id), 1.0e-6f) << id;
        processor.undo();
        EXPECT_EQ(normalisedValues(processor), before);
    }
}
