/*
 * Tests how a voice turns a note into sound: pitch, velocity, clicks, the fade between kicks, and
 * the held notes of the 808 mode. Parameter sets with a neutral chain make the output a plain sum
 * of the voices, so renders can be added, scaled and subtracted. Times in the tests count from the
 * note, and the engine's latency is added before the output is read. Where the sound alone would
 * not tell, the voices' own fields are checked.
 */
#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine_test;
using Kind = NoteEvent::Kind;

namespace
{
// Has to equal prepareEngine's default rate, because the tests convert times with this value but
// prepare most engines with the default.
constexpr double sr = 48000.0;

// A kick whose sweep is easy to follow: it stays near 1000 Hz for its first milliseconds (slow bend), and
// from 80 ms on it sits on the note.
KickParams measurableSweep()
{
    KickParams p = withNeutralChain(KickParams{});
    p.pf0 = 1000.0f;
    p.pt1 = 40.0f;
    p.pf1 = 200.0f;
    p.pc1 = 1.0f;
    p.pt2 = 80.0f;
    p.pf2 = 55.0f;
    p.pc2 = 0.0f;
    p.nota = 55.0f;
    p.len = 500.0f;
    p.hold = 450.0f;
    // With punch and both clicks off, the zero crossings are those of the body's sweep alone.
    p.punch = 0.0f;
    p.ca_on = p.cb_on = false;
    return p;
}

struct KeyTrackCase
{
    bool keytrk;
    int note;
    float tone;
    double expectedRatio;
};

class KeyTrackingTest : public testing::TestWithParam<KeyTrackCase>
{
};

// One ratio must apply to the start and the end alike: note 45 is an octave above 33, so 1000 Hz
// becomes 2000 Hz and 55 Hz becomes 110 Hz.
TEST_P(KeyTrackingTest, ScalesTheWholeSweep)
{
    const auto c = GetParam();
    KickParams p = measurableSweep();
    p.keytrk = c.keytrk;
    p.tone = c.tone;
    KickEngine engine;
    prepareEngine(engine);
    const auto out = render(engine, p, (int)(0.5 * sr), 512, {{0, Kind::on, c.note}});
    // 99 samples at 48000 Hz, about 2.06 ms.
    const double delayMs = engine.getLatencySamples() * 1000.0 / sr;

    EXPECT_NEAR(zeroCrossingFrequency(out, sr, delayMs + 0.2, delayMs + 6.0), 1000.0 * c.expectedRatio,
                0.01 * 1000.0 * c.expectedRatio);
    EXPECT_NEAR(zeroCrossingFrequency(out, sr, delayMs + 100.0, delayMs + 450.0), 55.0 * c.expectedRatio,
                0.002 * 55.0 * c.expectedRatio);
}

INSTANTIATE_TEST_SUITE_P(Table, KeyTrackingTest,
                         testing::Values(KeyTrackCase{true, 33, 0.0f, 1.0}, // the note is nota: as set
                                         KeyTrackCase{true, 45, 0.0f, 2.0}, // an octave up
                                         KeyTrackCase{true, 38, 0.0f, std::pow(2.0, 5.0 / 12.0)},
                                         KeyTrackCase{true, 33, -12.0f, 0.5},
                                         KeyTrackCase{false, 45, 0.0f, 1.0}, // every note the same
                                         KeyTrackCase{false, 60, 7.0f, std::pow(2.0, 7.0 / 12.0)}));

struct VelocityCase
{
    float velocity, sensitivity;
    double expectedGain;
};

class VelocityTest : public testing::TestWithParam<VelocityCase>
{
};

// The gain is 1 - sensitivity x (1 - velocity): a velocity of 0.5 at a sensitivity of 0.3 gives 1
// - 0.15 = 0.85. At full velocity it is 1 for each sensitivity, which makes that render the
// reference. The chain must be neutral, as a compressor or distortion would not scale with its
// input.
TEST_P(VelocityTest, ScalesTheKickLevel)
{
    const auto c = GetParam();
    KickParams p = withNeutralChain(KickParams{});
    p.vel = c.sensitivity;
    p.cb_on = true;
    KickEngine full, scaled;
    prepareEngine(full);
    prepareEngine(scaled);
    const auto reference = render(full, p, 9600, 512, {{0, Kind::on, 33, 1.0f}});
    const auto out = render(scaled, p, 9600, 512, {{0, Kind::on, 33, c.velocity}});
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_NEAR(out[i], reference[i] * c.expectedGain, 1e-6) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(Table, VelocityTest,
                         testing::Values(VelocityCase{0.5f, 0.3f, 0.85}, VelocityCase{0.2f, 0.0f, 1.0},
                                         VelocityCase{0.0f, 1.0f, 0.0}, VelocityCase{0.25f, 1.0f, 0.25}));

// Renders the two kicks together and each by itself. Since the voices simply add up, the mix minus
// the second kick is what remains of the first.
TEST(KickVoice, ANewNoteFadesTheSoundingKickOutOverFourMilliseconds)
{
    const KickParams p = withNeutralChain(KickParams{});
    const int second = 4800, length = 9600, fadeSamples = (int)(0.004 * sr);
    KickEngine both, firstOnly, secondOnly;
    for (auto* e : {&both, &firstOnly, &secondOnly})
        prepareEngine(*e);
    const auto mixed = render(both, p, length, 512, {{0, Kind::on}, {second, Kind::on}});
    const auto old = render(firstOnly, p, length, 512, {{0, Kind::on}});
    const auto fresh = render(secondOnly, p, length, 512, {{second, Kind::on}});
    const int delay = both.getLatencySamples();

    for (int i = 0; i < length; ++i)
    {
        // Both the latency and the start of the second note are taken off, so 0 is the first
        // sample on which the second kick can be heard.
        const int sinceSecond = i - delay - second;
        if (sinceSecond < 0)
            ASSERT_EQ(mixed[(size_t)i], old[(size_t)i]) << i;
        else if (sinceSecond < fadeSamples)
            ASSERT_LE(std::abs(mixed[(size_t)i] - fresh[(size_t)i]),
                      std::abs(old[(size_t)i]) * (1.0 - (double)sinceSecond / fadeSamples) + 1e-6)
                << i;
        else
            ASSERT_EQ(mixed[(size_t)i], fresh[(size_t)i]) << "the old kick still sounds at " << i;
    }
    EXPECT_EQ(both.triggerCount.load(), 2);
}

// The notes come 1 ms apart, less than the 4 ms fade. The second note takes voice 1 and sets voice
// 0 fading; the third finds both in use, takes voice 0 back before its fade is over and sets voice
// 1 fading.
TEST(KickVoice, AThirdQuickNoteRestartsVoiceZeroWhileVoiceOneFades)
{
    const KickParams p;
    KickEngine engine;
    prepareEngine(engine);
    render(engine, p, 144, 64, {{0, Kind::on}, {48, Kind::on}, {96, Kind::on}});
    EXPECT_TRUE(engine.voices[0].active);
    EXPECT_EQ(engine.voices[0].fade, 0.0);
    // Voice 0 restarted at sample 96 and ran to 144, which is 48 samples or 1 ms.
    EXPECT_NEAR(engine.voices[0].timeMs, 1.0, 1e-9);
    EXPECT_TRUE(engine.voices[1].active);
    EXPECT_GT(engine.voices[1].fade, 0.0);
    EXPECT_EQ(engine.triggerCount.load(), 3);
}

struct UserSampleCase
{
    size_t length;
    bool replacesTheBuiltInClick;
};

class UserSampleTest : public testing::TestWithParam<UserSampleCase>
{
};

// Eight samples still leave the built-in click in place and nine replace it. The body is removed
// so that the comparison sees the click alone.
TEST_P(UserSampleTest, ReplacesTheClickOnlyWhenLongerThanEightSamples)
{
    const auto c = GetParam();
    KickParams p = withNeutralChain(KickParams{});
    p.clickOnly = true;
    KickEngine builtIn, user;
    prepareEngine(builtIn);
    prepareEngine(user);
    user.userSamples[0].assign(c.length, 0.5f);
    const auto expected = render(builtIn, p, 4800, 512, {{0, Kind::on}});
    const auto out = render(user, p, 4800, 512, {{0, Kind::on}});
    EXPECT_EQ(out != expected, c.replacesTheBuiltInClick);
}

INSTANTIATE_TEST_SUITE_P(Table, UserSampleTest,
                         testing::Values(UserSampleCase{0, false}, UserSampleCase{8, false},
                                         UserSampleCase{9, true}, UserSampleCase{2000, true}));

// A firstSoundMs later than silentFromMs marks a click that never sounds, and 400 ms is the whole
// length of the render.
struct ClickSpanCase
{
    float startMs, lengthMs, kickLengthMs;
    double firstSoundMs, silentFromMs;
};

class ClickSpanTest : public testing::TestWithParam<ClickSpanCase>
{
};

// The click stops at its start plus its length or 5 ms after the kick's length, whichever comes
// first: 10 + 300 = 310 ms against 50 + 5 = 55 ms gives 55. A start at 60 ms is past that end, so
// nothing is heard.
TEST_P(ClickSpanTest, SoundsFromItsStartUntilItOrTheKickEnds)
{
    const auto c = GetParam();
    KickParams p = withNeutralChain(KickParams{});
    p.clickOnly = true;
    p.ca_start = c.startMs;
    p.ca_len = c.lengthMs;
    p.len = c.kickLengthMs;
    p.ca_type = 8; // Thump: long enough to outlast every case
    KickEngine engine;
    prepareEngine(engine);
    const auto out = render(engine, p, (int)(0.4 * sr), 512, {{0, Kind::on}});
    const size_t delay = (size_t)engine.getLatencySamples();
    const size_t first = delay + msToSample(c.firstSoundMs, sr),
                 silent = delay + msToSample(c.silentFromMs, sr);

    EXPECT_EQ(peakBetween(out, 0, first), 0.0f);
    if (c.firstSoundMs < c.silentFromMs)
        EXPECT_GT(peakBetween(out, first, first + 48), 0.0f);
    // One sample of slack for the rounding of the end time.
    EXPECT_EQ(peakBetween(out, silent + 1, out.size()), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, ClickSpanTest,
                         testing::Values(ClickSpanCase{0.0f, 45.0f, 420.0f, 0.0, 45.0},
                                         ClickSpanCase{10.0f, 30.0f, 420.0f, 10.0, 40.0},
                                         // the click would outlast the kick: it stops when the kick ends
                                         ClickSpanCase{10.0f, 300.0f, 50.0f, 10.0, 55.0},
                                         ClickSpanCase{60.0f, 300.0f, 50.0f, 400.0, 0.0}));

struct ClickFadeCase
{
    float lengthMs;
    double fadeMs;
};

class ClickFadeTest : public testing::TestWithParam<ClickFadeCase>
{
};

// A constant sample of 1.0 turns the output into the fade curve itself. The fade lasts 3 ms for
// the click of 10 ms and 6 ms for both longer ones.
TEST_P(ClickFadeTest, TheLastMillisecondsFadeLinearlyToZero)
{
    const auto c = GetParam();
    KickParams p = withNeutralChain(KickParams{});
    p.clickOnly = true;
    p.ca_len = c.lengthMs;
    p.ca_lvl = 0.0f;
    p.ca_filt = 20000.0f;
    KickEngine engine;
    prepareEngine(engine);
    engine.userSamples[0].assign(48000, 1.0f); // DC: the low-pass passes it unchanged once settled
    const auto out = render(engine, p, (int)(0.2 * sr), 512, {{0, Kind::on}});
    const size_t delay = (size_t)engine.getLatencySamples();

    for (double fraction : {0.0, 0.25, 0.5, 0.75})
    {
        // For the 10 ms click a fraction of 0.25 falls at 10 - 3 x 0.75 = 7.75 ms, where 0.75 is
        // expected.
        const double t = c.lengthMs - c.fadeMs * (1.0 - fraction);
        EXPECT_NEAR(out[delay + msToSample(t, sr)], 1.0 - fraction, 0.02) << "at " << t << " ms";
    }
    // One millisecond before the fade begins the level must still be full, so the fade cannot
    // start early.
    EXPECT_NEAR(out[delay + msToSample(c.lengthMs - c.fadeMs - 1.0, sr)], 1.0, 0.01);
    EXPECT_EQ(peakBetween(out, delay + msToSample(c.lengthMs, sr) + 2, out.size()), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, ClickFadeTest,
                         testing::Values(ClickFadeCase{10.0f, 3.0}, ClickFadeCase{45.0f, 6.0},
                                         ClickFadeCase{100.0f, 6.0}));

// Clicks and body rendered apart must add up to the full kick. Punch is set in both renders, so if
// it leaked into the clicks it would be counted twice and the sum would be off.
TEST(KickVoice, ClickOnlyKeepsTheClicksExactlyAndRemovesTheBody)
{
    KickParams p = withNeutralChain(KickParams{});
    p.cb_on = true;
    p.punch = 12.0f;
    KickParams clicksOff = p, clicksOnly = p;
    clicksOff.ca_on = clicksOff.cb_on = false;
    clicksOnly.clickOnly = true;
    KickParams nothing = clicksOff;
    // With the clicks off and the body removed there is nothing left to sound.
    nothing.clickOnly = true;

    const auto renderWith = [](const KickParams& params)
    {
        KickEngine engine;
        prepareEngine(engine);
        return render(engine, params, 9600, 512, {{0, Kind::on}});
    };
    const auto full = renderWith(p), body = renderWith(clicksOff), clicks = renderWith(clicksOnly);
    for (size_t i = 0; i < full.size(); ++i)
        ASSERT_NEAR(clicks[i] + body[i], full[i], 1e-5) << i;
    EXPECT_GT(peakBetween(clicks, 0, clicks.size()), 0.1f);
    EXPECT_EQ(peakBetween(renderWith(nothing), 0, 9600), 0.0f);
}

// 808: the pitch at the hold point differs from the note, so the release's jump to the curve shows.
KickParams held808()
{
    KickParams p = withNeutralChain(KickParams{});
    p.m808 = true;
    p.pf2 = 110.0f;
    p.nota = 55.0f;
    p.ca_on = p.cb_on = false;
    return p; // hold point: 40.5 + 0.35 x 379.5 = 173.3 ms, where the pitch is 110 x 0.5^(83.3 / 330)
}

// While the note is held, the pitch stands at about 92.3 Hz, the curve's value at the hold point.
// The render runs to 3 s so that the release, which starts at 0.6 s, can fade out completely.
TEST(KickVoice808, AHeldNoteFreezesPitchAndLevelThenReleasesWithA150MsDecay)
{
    const KickParams p = held808();
    const double heldPitch = 110.0 * std::pow(0.5, (173.325 - 90.0) / 330.0);
    const int releaseAt = (int)(0.6 * sr);
    KickEngine engine;
    prepareEngine(engine);
    const auto out = render(engine, p, (int)(3.0 * sr), 512, {{0, Kind::on}, {releaseAt, Kind::off}});
    const double delayMs = engine.getLatencySamples() * 1000.0 / sr;
    // Both lambdas take times since the note-on and add the latency.
    const auto at = [&](double ms) { return msToSample(delayMs + ms, sr); };
    const auto pitch = [&](double fromMs, double toMs)
    { return zeroCrossingFrequency(out, sr, delayMs + fromMs, delayMs + toMs); };

    EXPECT_NEAR(pitch(200.0, 590.0), heldPitch, 0.002 * heldPitch);
    const float heldLevel = peakBetween(out, at(300.0), at(350.0));
    // The same level 240 ms later shows that the held note does not decay.
    EXPECT_NEAR(peakBetween(out, at(540.0), at(590.0)), heldLevel, 0.003 * heldLevel);

    // After the note-off the pitch follows the curve at the real time: past the kick's length, the note.
    EXPECT_NEAR(pitch(620.0, 900.0), 55.0, 0.2);
    // The window of 20 ms is longer than the 18.2 ms period at 55 Hz, so it contains a full swing.
    // It lies 145 to 165 ms after the note-off, which puts the level between exp(-1.1) = 0.333 and
    // exp(-0.967) = 0.380 of the held one.
    const double released = peakBetween(out, at(745.0), at(765.0)) / heldLevel;
    EXPECT_GT(released, std::exp(-165.0 / 150.0));
    EXPECT_LT(released, std::exp(-145.0 / 150.0));

    // The voice ends when the release level drops below 0.0001: about 1.38 s after the note-off.
    EXPECT_GT(peakBetween(out, at(600.0 + 1300.0), at(600.0 + 1340.0)), 0.0f);
    // 150 x ln(10000) is 1381.6 ms, so at 1390 ms the voice must be gone.
    EXPECT_EQ(peakBetween(out, at(600.0 + 1390.0), out.size()), 0.0f);
    EXPECT_FALSE(engine.anyVoiceActive());
}

struct GlideCase
{
    float glideMs;
    double afterMs, expectedRemaining;
};

class GlideTest : public testing::TestWithParam<GlideCase>
{
};

// The ratio approaches its target exponentially. After 21 ms with a glide of 60 ms, one time
// constant, 0.368 of the way from 1 to 2 remains and the ratio is about 1.632.
TEST_P(GlideTest, ASecondHeldNoteGlidesTheSoundingVoice)
{
    const auto c = GetParam();
    KickParams p = held808();
    p.glide = c.glideMs;
    KickEngine engine;
    prepareEngine(engine);
    // 200 ms is past the hold point at 173.3 ms, so the glide starts from a frozen pitch.
    const int second = (int)(0.2 * sr);
    render(engine, p, second + (int)std::lround(c.afterMs * sr / 1000.0), 64,
           {{0, Kind::on, 33}, {second, Kind::on, 45}});

    // A glide continues the sounding voice: it is not counted as a trigger and does not use voice
    // 1.
    EXPECT_EQ(engine.triggerCount.load(), 1);
    EXPECT_FALSE(engine.voices[1].active);
    const auto& voice = engine.voices[0];
    EXPECT_EQ(voice.targetRatio, 2.0);
    EXPECT_NEAR((voice.ratio - voice.targetRatio) / (1.0 - voice.targetRatio), c.expectedRemaining, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Table, GlideTest,
                         testing::Values(GlideCase{60.0f, 21.0, std::exp(-1.0)}, // time constant 0.35 x glide
                                         GlideCase{60.0f, 42.0, std::exp(-2.0)},
                                         GlideCase{200.0f, 70.0, std::exp(-1.0)},
                                         GlideCase{0.5f, 1.0, 0.0})); // at most 0.5 ms: the pitch jumps

// The note-off comes after 10 ms, well inside the kick, and also splits a block there. The samples
// must still be identical, since without the 808 mode a kick runs its full course.
TEST(KickVoice808, WithoutTheModeTheNoteOffChangesNothing)
{
    const KickParams p = withNeutralChain(KickParams{});
    KickEngine held, released;
    prepareEngine(held);
    prepareEngine(released);
    const auto a = render(held, p, 24000, 512, {{0, Kind::on}});
    const auto b = render(released, p, 24000, 512, {{0, Kind::on}, {480, Kind::off}});
    EXPECT_EQ(a, b);
}
} // namespace
