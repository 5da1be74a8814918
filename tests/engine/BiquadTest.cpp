/*
 * Checks the low-pass, peak and shelf designs by running signals through the filters instead of
 * inspecting their coefficients. A table pairs each design with a frequency and the gain expected
 * there, and measuredGain() finds the real gain with a test tone. The remaining tests cover exact
 * identity at 0 dB, the filter state surviving a redesign, and stability when the requested
 * frequency is too high for the sample rate.
 */
#include "engine/Biquad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace
{
constexpr double pi = 3.14159265358979323846;

double dbToGain(double db)
{
    return std::pow(10.0, db / 20.0);
}

// Steady-state gain of the filter for a sine at `frequency` (0 = DC, sampleRate / 2 = Nyquist), measured by
// running the signal through it.
double measuredGain(Biquad filter, double sampleRate, double frequency)
{
    // The first second lets the start-up transient die away, and only the next one is measured.
    // One second holds a whole number of periods for every integer frequency, so the sine and
    // cosine sums don't leak into each other. The filter arrives by value, so the caller's state
    // is untouched.
    const int settle = (int)sampleRate, measure = (int)sampleRate;
    double sinSum = 0.0, cosSum = 0.0;
    for (int i = 0; i < settle + measure; ++i)
    {
        const double phase = 2.0 * pi * frequency * i / sampleRate;
        // At Nyquist the samples simply alternate between 1 and -1, which is written out to avoid
        // the rounding of a cosine at large phases.
        const double x = frequency >= sampleRate / 2.0 ? (i % 2 == 0 ? 1.0 : -1.0) : std::cos(phase);
        const double y = filter.process(x);
        if (i >= settle)
        {
            if (frequency == 0.0 || frequency >= sampleRate / 2.0)
                cosSum += y * x;
            else
            {
                cosSum += y * std::cos(phase);
                sinSum += y * std::sin(phase);
            }
        }
    }
    // The mean of a squared cosine is 1/2, hence the factor 2. At DC and Nyquist the squared input
    // is 1 on every sample, so the plain mean is already the gain.
    const double scale = (frequency == 0.0 || frequency >= sampleRate / 2.0) ? 1.0 / measure : 2.0 / measure;
    return std::hypot(cosSum, sinSum) * scale;
}

struct ResponseCase
{
    const char* name;
    std::function<void(Biquad&)> design;
    double sampleRate, frequency, expectedGain;
};

void PrintTo(const ResponseCase& c, std::ostream* os)
{
    *os << c.name << " at " << c.frequency << " Hz";
}

class DesignResponseTest : public testing::TestWithParam<ResponseCase>
{
};

TEST_P(DesignResponseTest, MatchesTheCookbookResponse)
{
    const auto& c = GetParam();
    Biquad filter;
    c.design(filter);
    // The tolerance is 0.2 % of the expected gain. The added 1e-6 is what leaves room where the
    // expected gain is 0, as for the low-pass at Nyquist.
    EXPECT_NEAR(measuredGain(filter, c.sampleRate, c.frequency), c.expectedGain,
                2e-3 * c.expectedGain + 1e-6);
}

const auto lowPass1k = [](Biquad& f) { designLowPass(f, 48000.0, 1000.0, 0.8); };
// 20000 Hz lies above 0.45 x 44100 = 19845 Hz, so the table expects the gain Q at 19845 Hz, the
// highest frequency the design may use.
const auto lowPassTooHigh = [](Biquad& f) { designLowPass(f, 44100.0, 20000.0, 0.7071); };
// The table looks for the gain Q at 20 Hz, not at 5 Hz: cutoffs below 20 Hz are raised to it.
const auto lowPassTooLow = [](Biquad& f) { designLowPass(f, 44100.0, 5.0, 0.8); };
const auto peakUp = [](Biquad& f) { designPeak(f, 48000.0, 250.0, 0.8, 6.0); };
const auto peakDown = [](Biquad& f) { designPeak(f, 48000.0, 2500.0, 0.8, -12.0); };
const auto lowShelf = [](Biquad& f) { designShelf(f, 48000.0, 60.0, 12.0, false); };
const auto highShelf = [](Biquad& f) { designShelf(f, 48000.0, 8000.0, -6.0, true); };
// At 11025 Hz the 8000 Hz shelf lies above the Nyquist margin and is designed at 0.45 x 11025 Hz.
const auto highShelfLowRate = [](Biquad& f) { designShelf(f, 11025.0, 8000.0, 12.0, true); };
// The limit here is 0.45 x 4000 = 1800 Hz, where the table expects the full 12 dB.
const auto peakLowRate = [](Biquad& f) { designPeak(f, 4000.0, 2500.0, 0.8, 12.0); };

// A shelf has half its decibels at its corner frequency: the +12 dB low shelf gives +6 dB at 60 Hz
// and the -6 dB high shelf -3 dB at 8000 Hz.
INSTANTIATE_TEST_SUITE_P(
    Table, DesignResponseTest,
    testing::Values(
        ResponseCase{"low-pass", lowPass1k, 48000.0, 0.0, 1.0},
        ResponseCase{"low-pass", lowPass1k, 48000.0, 1000.0, 0.8}, // gain Q at the cutoff
        ResponseCase{"low-pass", lowPass1k, 48000.0, 24000.0, 0.0},
        ResponseCase{"low-pass 20 kHz", lowPassTooHigh, 44100.0, 19845.0, 0.7071},
        ResponseCase{"low-pass 5 Hz", lowPassTooLow, 44100.0, 20.0, 0.8},
        ResponseCase{"peak +6", peakUp, 48000.0, 250.0, dbToGain(6.0)},
        ResponseCase{"peak +6", peakUp, 48000.0, 0.0, 1.0},
        ResponseCase{"peak +6", peakUp, 48000.0, 24000.0, 1.0},
        ResponseCase{"peak -12", peakDown, 48000.0, 2500.0, dbToGain(-12.0)},
        ResponseCase{"low shelf +12", lowShelf, 48000.0, 0.0, dbToGain(12.0)},
        ResponseCase{"low shelf +12", lowShelf, 48000.0, 60.0, dbToGain(6.0)},
        ResponseCase{"low shelf +12", lowShelf, 48000.0, 24000.0, 1.0},
        ResponseCase{"high shelf -6", highShelf, 48000.0, 0.0, 1.0},
        ResponseCase{"high shelf -6", highShelf, 48000.0, 8000.0, dbToGain(-3.0)},
        ResponseCase{"high shelf -6", highShelf, 48000.0, 24000.0, dbToGain(-6.0)},
        ResponseCase{"high shelf at 11025", highShelfLowRate, 11025.0, 0.0, 1.0},
        ResponseCase{"high shelf at 11025", highShelfLowRate, 11025.0, 0.45 * 11025.0, dbToGain(6.0)},
        ResponseCase{"high shelf at 11025", highShelfLowRate, 11025.0, 11025.0 / 2.0, dbToGain(12.0)},
        ResponseCase{"peak at 4000", peakLowRate, 4000.0, 1800.0, dbToGain(12.0)}));

TEST(Biquad, NewFilterIsTheIdentity)
{
    Biquad filter;
    for (double x : {1.0, -0.25, 0.0, 3.5})
        EXPECT_EQ(filter.process(x), x);
}

TEST(Biquad, ZeroDecibelShelvesAndPeaksAreTheIdentity)
{
    const std::function<void(Biquad&)> designs[] = {
        [](Biquad& f) { designShelf(f, 44100.0, 60.0, 0.0, false); },
        [](Biquad& f) { designShelf(f, 44100.0, 8000.0, 0.0, true); },
        [](Biquad& f) { designPeak(f, 44100.0, 250.0, 0.8, 0.0); },
        [](Biquad& f) { designPeak(f, 44100.0, 2500.0, 0.8, 0.0); },
    };
    std::mt19937 random(3);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    for (const auto& design : designs)
    {
        Biquad filter;
        design(filter);
        // With b0 = 1 and equal numerator and denominator coefficients the transfer function is
        // exactly 1. The noise loop then demands bit-equal output, so not even a rounding residue
        // may build up in the state.
        EXPECT_EQ(filter.b0, 1.0);
        EXPECT_EQ(filter.b1, filter.a1);
        EXPECT_EQ(filter.b2, filter.a2);
        for (int i = 0; i < 1000; ++i)
        {
            const double x = noise(random);
            ASSERT_EQ(filter.process(x), x);
        }
    }
}

TEST(Biquad, RedesignKeepsTheRunningState)
{
    Biquad filter;
    designPeak(filter, 48000.0, 250.0, 0.8, 6.0);
    for (int i = 0; i < 100; ++i)
        filter.process(std::sin(0.05 * i));
    // After 100 samples of a sine the states hold signal, so a design function that cleared them
    // would be caught. Clearing them in mid-sound would make the output jump.
    const double z1 = filter.z1, z2 = filter.z2;
    designPeak(filter, 48000.0, 250.0, 0.8, -3.0);
    EXPECT_EQ(filter.z1, z1);
    EXPECT_EQ(filter.z2, z2);
}

// A shelf or peak above the Nyquist margin used to design poles outside the unit circle.
TEST(Biquad, EveryDesignStaysStableAtLowSampleRates)
{
    const std::function<void(Biquad&, double)> designs[] = {
        [](Biquad& f, double sr) { designShelf(f, sr, 8000.0, 12.0, true); },
        [](Biquad& f, double sr) { designShelf(f, sr, 8000.0, -12.0, true); },
        [](Biquad& f, double sr) { designPeak(f, sr, 2500.0, 0.8, 12.0); },
        [](Biquad& f, double sr) { designLowPass(f, sr, 20000.0, 0.7071); },
    };
    // The Nyquist frequencies are 2000, 4000, 5512.5 and 8000 Hz, so the shelf and the low-pass
    // are out of range at every rate, the 2500 Hz peak only at the lowest.
    for (double sampleRate : {4000.0, 8000.0, 11025.0, 16000.0})
        for (const auto& design : designs)
        {
            Biquad filter;
            design(filter, sampleRate);
            double tail = 0.0;
            for (int i = 0; i < 20000; ++i)
            {
                // The input is a single impulse. A stable filter's response has decayed by the
                // last 1000 samples, while a pole on or outside the unit circle would keep it
                // ringing or growing.
                const double y = filter.process(i == 0 ? 1.0 : 0.0);
                ASSERT_TRUE(std::isfinite(y));
                if (i >= 19000)
                    tail = std::max(tail, std::abs(y));
            }
            EXPECT_LT(tail, 1e-9) << "at " << sampleRate << " Hz";
        }
}
} // namespace
