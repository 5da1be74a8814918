// Reference renders: kicks rendered by the engine, stored in reference/ and regenerated only when the
// sound is meant to change. A change meant to keep the sound (a faster formula, a refactor) must stay
// within -100 dB of them. To regenerate them:
//   bombo_tests_engine --gtest_also_run_disabled_tests --gtest_filter='*WriteReferenceRenders'
#include "EngineTestHelpers.h"
#include "engine/CpuDispatch.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace engine_test;
using Kind = NoteEvent::Kind;

namespace
{
// The name is both the stem of the reference file and the suffix of the test's name, so it must be
// unique and hold only letters, digits and underscores. Renaming a scene cuts it off from its
// stored file.
struct ReferenceScene
{
    const char* name;
    std::function<std::vector<float>()> render;
};

// GoogleTest finds this by argument-dependent lookup; without it, a failure would print the scene
// as raw bytes.
void PrintTo(const ReferenceScene& scene, std::ostream* os)
{
    *os << scene.name;
}

// Fields not set here keep the defaults of KickParams, so changing a default can also move the
// renders built on this set.
KickParams everyEffect()
{
    KickParams p;
    p.cb_on = true;
    p.cb_type = 6;
    p.eq_lo = 4.0f;
    p.eq_lm = -3.0f;
    p.eq_hm = 2.5f;
    p.eq_hi = 3.0f;
    p.harm = 0.3f;
    p.character = 0.8f;
    p.drive = 0.5f;
    p.cthr = -24.0f;
    return p;
}

KickParams clipScene()
{
    KickParams p = everyEffect();
    p.dist_type = 1;
    p.drive = 0.7f;
    p.dmix = 1.0f;
    p.dtone = 4000.0f;
    p.crat = 10.0f;
    p.cthr = -30.0f;
    p.pc3 = -0.5f;
    p.pf2 = 90.0f;
    p.body = 0.6f;
    p.character = 0.5f;
    return p;
}

KickParams foldScene()
{
    KickParams p = everyEffect();
    p.dist_type = 2;
    p.drive = 0.6f;
    p.harm = 1.0f;
    p.character = 0.2f;
    p.body = -0.5f;
    p.eq_hi = 6.0f;
    p.len = 300.0f;
    return p;
}

KickParams bitScene()
{
    KickParams p = everyEffect();
    p.dist_type = 3;
    p.drive = 0.4f;
    p.character = 0.9f;
    p.ca_type = 5;
    p.ca_pitch = 12.0f;
    p.cb_type = 11;
    p.cb_pitch = -12.0f;
    p.cb_start = 5.0f;
    p.len = 300.0f;
    p.att = 3.0f;
    return p;
}

// At 24000 Hz the notes start at 0 and 0.15 s and end at 0.3 and 0.4 s, so they overlap and the
// first note-off comes while the second note is held. None of the later events falls on a multiple
// of the 256-frame block.
std::vector<float> live808()
{
    KickParams p = everyEffect();
    p.m808 = true;
    p.glide = 40.0f;
    KickEngine engine;
    engine.prepare(24000.0, 256);
    return render(engine, p, 19200, 256,
                  {{0, Kind::on, 33}, {3600, Kind::on, 40}, {7200, Kind::off, 33}, {9600, Kind::off, 40}});
}

// The second note starts at 0.1 s with no note-off before it. Blocks of 100 frames are shorter
// than the prepared 256.
std::vector<float> liveSteal()
{
    const KickParams p = everyEffect();
    KickEngine engine;
    engine.prepare(24000.0, 256);
    return render(engine, p, 9600, 100, {{0, Kind::on, 36, 0.9f}, {2400, Kind::on, 31, 0.6f}});
}

// A new scene needs its reference written before the comparing tests can pass.
const ReferenceScene scenes[] = {
    {"default_44100", [] { return renderKickToBuffer(KickParams{}, 44100.0, true); }},
    {"every_effect_24000", [] { return renderKickToBuffer(everyEffect(), 24000.0, true); }},
    {"clip_24000", [] { return renderKickToBuffer(clipScene(), 24000.0, true); }},
    {"fold_24000", [] { return renderKickToBuffer(foldScene(), 24000.0, true); }},
    {"bit_24000", [] { return renderKickToBuffer(bitScene(), 24000.0, true); }},
    {"live_808_24000", live808},
    {"live_steal_24000", liveSteal},
};

juce::File referenceFile(const char* name)
{
    return juce::File(BOMBO_TESTS_DIR)
        .getChildFile("engine/reference")
        .getChildFile(juce::String(name) + ".f32");
}

class ReferenceRenderTest : public testing::TestWithParam<ReferenceScene>
{
};

// Error energy of the scene's render relative to its stored reference, in dB.
double errorDbAgainstReference(const ReferenceScene& scene)
{
    // A missing file leaves this empty, which ends in the size mismatch below. The checks are
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    juce::MemoryBlock data;
    EXPECT_TRUE(referenceFile(scene.name).loadFileAsData(data))
        << referenceFile(scene.name).getFullPathName();
    // The file is bare floats in the machine's byte order, with no header, so its size alone gives
    // the sample count.
    std::vector<float> reference(data.getSize() / sizeof(float));
    std::memcpy(reference.data(), data.getData(), reference.size() * sizeof(float));

    const auto out = scene.render();
    EXPECT_EQ(out.size(), reference.size());
    // 0 dB is far above the limit of -100, so a length mismatch also fails in the caller.
    if (out.size() != reference.size())
        return 0.0;
    double signal = 0.0, error = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        signal += (double)reference[i] * reference[i];
        error += ((double)out[i] - reference[i]) * ((double)out[i] - reference[i]);
    }
    // If reference and render were both silent, the error would be zero and the result -400, a
    // false pass; this check catches it.
    EXPECT_GT(signal, 0.0);
    // An error energy of 1e-10 times the signal's gives -100 dB, about 1e-5 in amplitude.
    // Identical renders would need the logarithm of zero, hence the fixed -400.
    return error > 0.0 ? 10.0 * std::log10(error / signal) : -400.0;
}

TEST_P(ReferenceRenderTest, StaysWithinMinus100DecibelsOfTheReference)
{
    const double errorDb = errorDbAgainstReference(GetParam());
    RecordProperty("errorDb", std::to_string(errorDb)); // the margin, in the XML report
    EXPECT_LT(errorDb, -100.0);
}

// CPUs without AVX2 and FMA run the plain builds of the vectorised loops; they must sound the same.
TEST_P(ReferenceRenderTest, PlainBuildsStayWithinMinus100DecibelsOfTheReference)
{
    // Switched before the scene builds its engine and back right after the render, so that later
    // tests do not run the plain builds too.
    forcePlainBuildsForTesting(true);
    const double errorDb = errorDbAgainstReference(GetParam());
    forcePlainBuildsForTesting(false);
    RecordProperty("errorDb", std::to_string(errorDb));
    EXPECT_LT(errorDb, -100.0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ReferenceRenderTest, testing::ValuesIn(scenes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReferenceRenders, DISABLED_WriteReferenceRenders)
{
    // The first failed write stops the loop, leaving the scenes after it with their old files.
    for (const auto& scene : scenes)
    {
        const auto out = scene.render();
        const auto file = referenceFile(scene.name);
        ASSERT_TRUE(file.getParentDirectory().createDirectory());
        ASSERT_TRUE(file.replaceWithData(out.data(), out.size() * sizeof(float)));
    }
}
} // namespace
