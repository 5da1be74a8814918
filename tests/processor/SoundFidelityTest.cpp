// The factory kicks measured as a mixing engineer hears them: no click when an 808 legato note lands on a
// releasing voice, no DC offset, and the onset exactly at the latency that the host compensates.
#include "engine/ClickBank.h"
#include "engine/KickVoice.h"
#include "engine/NoteNumbers.h"
#include "engine/OfflineRender.h"
#include "processor/BomboProcessor.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <vector>

namespace
{
constexpr int blockSize = 512;

KickParams loadPreset(BomboProcessor& processor, const juce::String& name)
{
    const auto& presets = processor.presetManager->factoryPresets;
    for (size_t i = 0; i < presets.size(); ++i)
        if (presets[i].name == name)
            processor.presetManager->loadFactoryPreset((int)i);
    EXPECT_EQ(processor.presetManager->currentName, name);
    return processor.readKickParams();
}

struct MidiEvent
{
    int sample;
    int note;
    bool on;
};

// The processor's left output for numSamples, with the events at their sample positions.
std::vector<float> renderLive(BomboProcessor& processor, int numSamples, const std::vector<MidiEvent>& events)
{
    std::vector<float> out;
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    for (int start = 0; start < numSamples; start += blockSize)
    {
        midi.clear();
        for (const auto& event : events)
            if (event.sample >= start && event.sample < start + blockSize)
                midi.addEvent(event.on ? juce::MidiMessage::noteOn(1, event.note, (juce::uint8)127)
                                       : juce::MidiMessage::noteOff(1, event.note),
                              event.sample - start);
        buffer.clear();
        processor.processBlock(buffer, midi);
        out.insert(out.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + blockSize);
    }
    out.resize((size_t)numSamples);
    return out;
}

double largestStep(const std::vector<float>& signal, size_t from, size_t to)
{
    double largest = 0.0;
    for (size_t i = std::max<size_t>(from, 1); i < std::min(to, signal.size()); ++i)
        largest = std::max(largest, std::abs((double)signal[i] - (double)signal[i - 1]));
    return largest;
}

size_t at(double ms, double sampleRate)
{
    return (size_t)std::llround(ms * sampleRate / 1000.0);
}

// The kick as its voice plays it, before any delay of the chain.
std::vector<float> voiceAlone(const KickParams& p, double sampleRate, int note, int length)
{
    KickVoice voice;
    voice.prepareClickFilters(sampleRate, p);
    voice.start(note, 1.0f, p, false);
    const auto& bank = clickBankAt48k();
    const std::vector<float>* sources[2] = {&bank[(size_t)p.ca_type], &bank[(size_t)p.cb_type]};
    std::vector<float> out((size_t)length, 0.0f);
    voice.render(out.data(), length, p, sampleRate, sources);
    return out;
}

float peakOf(const std::vector<float>& signal)
{
    float peak = 0.0f;
    for (float s : signal)
        peak = std::max(peak, std::abs(s));
    return peak;
}

// First sample that reaches 1 % of the signal's peak.
int onset(const std::vector<float>& signal)
{
    const float peak = peakOf(signal);
    for (size_t i = 0; i < signal.size(); ++i)
        if (std::abs(signal[i]) >= 0.01f * peak)
            return (int)i;
    return -1;
}

// Hold A, play B legato, release B, and play C legato while the voice releases: the level climbs back to the
// held level without a click.
TEST(SoundFidelity, Legato808OnAReleasingVoiceDoesNotClick)
{
    constexpr double sr = 48000.0;
    BomboProcessor processor;
    loadPreset(processor, "Drill - Slide 808");
    processor.prepareToPlay(sr, blockSize);
    const size_t latency = (size_t)processor.getLatencySamples();
    const auto out = renderLive(processor, (int)at(1600.0, sr),
                                {{(int)at(10.0, sr), 31, true},
                                 {(int)at(210.0, sr), 36, true},
                                 {(int)at(410.0, sr), 36, false},
                                 {(int)at(1010.0, sr), 38, true}});
    const auto step = [&](double fromMs, double toMs)
    { return largestStep(out, latency + at(fromMs, sr), latency + at(toMs, sr)); };

    // The rest of the kick after its first fast sweep (pt1 = 6 ms), held, then releasing from about 596 ms.
    const double elsewhere = step(20.0, 1005.0);
    const double aroundTheEvent = step(1005.0, 1030.0);
    EXPECT_LE(aroundTheEvent, elsewhere);

    // The legato note really lifts a faded tail back to the held level (the clipping curve flattens the
    // levels somewhat).
    const auto peak = [&](double fromMs, double toMs)
    {
        float result = 0.0f;
        for (size_t i = latency + at(fromMs, sr); i < latency + at(toMs, sr); ++i)
            result = std::max(result, std::abs(out[i]));
        return result;
    };
    const float held = peak(560.0, 595.0);
    EXPECT_LT(peak(950.0, 1005.0), 0.5f * held);
    EXPECT_NEAR(peak(1030.0, 1100.0), held, 0.2f * held);
}
struct LatencyCase
{
    double sampleRate;
    bool distortionOn;
};

void PrintTo(const LatencyCase& c, std::ostream* os)
{
    *os << c.sampleRate << " Hz, distortion " << (c.distortionOn ? "on" : "off");
}

class KickOnsetTest : public testing::TestWithParam<LatencyCase>
{
};

// The host delays everything else by the reported latency; the kick must start exactly that late, whatever
// the distortion switch, or it lands early against the rest of the mix.
TEST_P(KickOnsetTest, KickStartsAtTheReportedLatency)
{
    const auto c = GetParam();
    BomboProcessor processor;
    processor.setParameterValue("dist_on", c.distortionOn ? 1.0f : 0.0f);
    processor.setParameterValue("dtone", 20000.0f); // the tone low-pass adds a delay of its own
    processor.prepareToPlay(c.sampleRate, blockSize);
    const int latency = processor.getLatencySamples();
    const int length = latency + (int)at(50.0, c.sampleRate);
    const int kickOnset = onset(renderLive(processor, length, {{0, 36, true}}));
    const int voiceOnset = onset(voiceAlone(processor.readKickParams(), c.sampleRate, 36, length));
    ASSERT_GE(voiceOnset, 0);
    if (c.distortionOn) // the oversampler's own delay is 4.43 samples, reported as 4
        EXPECT_NEAR(kickOnset - voiceOnset, latency, 1);
    else
        EXPECT_EQ(kickOnset - voiceOnset, latency);
}

INSTANTIATE_TEST_SUITE_P(Rates, KickOnsetTest,
                         testing::Values(LatencyCase{44100.0, false}, LatencyCase{44100.0, true},
                                         LatencyCase{48000.0, false}, LatencyCase{48000.0, true},
                                         LatencyCase{96000.0, false}, LatencyCase{96000.0, true}));

// An offline kick without processing is the voice at the output level from its very first sample.
TEST(SoundFidelity, OfflineRenderKeepsTheWholeAttack)
{
    KickParams p;
    p.level = -6.0f;
    const double sr = 44100.0;
    const auto offline = renderKickToBuffer(p, sr, false);
    const auto voice = voiceAlone(p, sr, 33, (int)offline.size()); // 33 plays nota = 55 Hz
    const float gain = std::pow(10.0f, p.level / 20.0f);
    for (size_t i = 0; i < 64; ++i)
        ASSERT_NEAR(offline[i], voice[i] * gain, 1e-6f) << i;
}

// Energy of the kick in third-octave bands from 20 Hz to 20 kHz, in dB.
std::vector<double> bandLevels(const std::vector<float>& kick, double sampleRate)
{
    int order = 1;
    while ((1 << order) < (int)kick.size())
        ++order;
    juce::dsp::FFT fft(order);
    std::vector<float> data((size_t)(2 << order), 0.0f);
    std::copy(kick.begin(), kick.end(), data.begin());
    fft.performFrequencyOnlyForwardTransform(data.data());

    std::vector<double> levels;
    const double binHz = sampleRate / (double)(1 << order);
    for (double low = 20.0; low < 19999.0; low *= std::pow(2.0, 1.0 / 3.0))
    {
        const double high = low * std::pow(2.0, 1.0 / 3.0);
        double energy = 1e-30;
        for (auto bin = (size_t)std::ceil(low / binHz); (double)bin * binHz < high; ++bin)
            energy += (double)data[bin] * data[bin];
        levels.push_back(10.0 * std::log10(energy));
    }
    return levels;
}

juce::File spectraFile()
{
    return juce::File(BOMBO_TESTS_DIR).getChildFile("processor/reference/factory_preset_spectra.txt");
}

// Every factory kick, offline at 48 kHz without compressor and limiter: one line per preset, its name, a tab
// and its band levels.
juce::StringArray factorySpectra()
{
    BomboProcessor processor;
    juce::StringArray lines;
    for (const auto& preset : processor.presetManager->factoryPresets)
    {
        KickParams p = loadPreset(processor, preset.name);
        p.comp_on = p.lim_on = false;
        const auto levels = bandLevels(renderKickToBuffer(p, 48000.0, true), 48000.0);
        juce::StringArray values;
        for (double level : levels)
            values.add(juce::String(level, 3));
        lines.add(preset.name + "\t" + values.joinIntoString(" "));
    }
    return lines;
}

// The asymmetric TUBO curve leaves a DC offset; what follows the shaper removes it, at every rate.
TEST(SoundFidelity, NoFactoryKickCarriesADcOffset)
{
    BomboProcessor processor;
    for (const auto& preset : processor.presetManager->factoryPresets)
        for (const double sr : {44100.0, 48000.0, 96000.0})
        {
            const auto kick = renderKickToBuffer(loadPreset(processor, preset.name), sr, true);
            double sum = 0.0;
            for (float s : kick)
                sum += s;
            const double meanDb = 20.0 * std::log10(std::abs(sum / (double)kick.size()) + 1e-12);
            EXPECT_LT(meanDb, -60.0) << preset.name << " at " << sr << " Hz";
        }
}

// Removing the offset leaves the sound: every band above 20 Hz within 0.5 dB of the kicks as they were with
// the offset. Compared before the compressor and limiter, which answer the regained headroom with up to
// 0.75 dB more level; and only bands within 40 dB of a kick's loudest one, since in fainter ones of the
// lowest octave the offset's own spectrum (a pulse as long as the kick) weighs as much as the kick.
TEST(SoundFidelity, FactoryKickSpectraStayWithinHalfADecibel)
{
    juce::StringArray stored;
    spectraFile().readLines(stored);
    stored.removeEmptyStrings();
    const auto current = factorySpectra();
    ASSERT_EQ(stored.size(), current.size()) << spectraFile().getFullPathName();
    for (int i = 0; i < current.size(); ++i)
    {
        const auto name = current[i].upToFirstOccurrenceOf("\t", false, false);
        ASSERT_EQ(stored[i].upToFirstOccurrenceOf("\t", false, false), name);
        const auto before =
            juce::StringArray::fromTokens(stored[i].fromFirstOccurrenceOf("\t", false, false), " ", "");
        const auto now =
            juce::StringArray::fromTokens(current[i].fromFirstOccurrenceOf("\t", false, false), " ", "");
        ASSERT_EQ(before.size(), now.size());
        double loudest = -1e9;
        for (const auto& level : before)
            loudest = std::max(loudest, level.getDoubleValue());
        for (int band = 0; band < now.size(); ++band)
            if (before[band].getDoubleValue() > loudest - 40.0)
                EXPECT_NEAR(now[band].getDoubleValue(), before[band].getDoubleValue(), 0.5)
                    << name << ", band " << band << " (from " << 20.0 * std::pow(2.0, band / 3.0) << " Hz)";
    }
}

// Stores the spectra that the test above compares with. The stored ones come from the engine just before
// its DC blocker went in; rewrite them only when the sound is meant to change.
TEST(SoundFidelity, DISABLED_WriteFactorySpectra)
{
    ASSERT_TRUE(spectraFile().getParentDirectory().createDirectory());
    ASSERT_TRUE(spectraFile().replaceWithText(factorySpectra().joinIntoString("\n") + "\n"));
}
} // namespace

namespace
{
// An exported one-shot that stops on a non-zero sample clicks where a DAW stops playing it. The offset that
// the DC blocker gives back after the kick is the loudest thing past `len`.
TEST(SoundFidelity, EveryOfflineKickEndsOnSilenceWithoutAStep)
{
    BomboProcessor processor;
    for (const auto& preset : processor.presetManager->factoryPresets)
        for (const double sr : {44100.0, 48000.0, 96000.0})
        {
            const KickParams p = loadPreset(processor, preset.name);
            const auto kick = renderKickToBuffer(p, sr, true);
            ASSERT_FALSE(kick.empty());
            EXPECT_EQ(kick.back(), 0.0f) << preset.name << " at " << sr << " Hz";
            const size_t tailStart = kick.size() - at(20.0, sr);
            EXPECT_LE(largestStep(kick, tailStart, kick.size()), largestStep(kick, 0, tailStart))
                << preset.name << " at " << sr << " Hz";
        }
}

// The limiter's ceiling is a promise about every output sample, also where the gain arithmetic rounds up
// (the plain kick at 44.1 kHz reached one float step above it).
TEST(SoundFidelity, LimiterCeilingHoldsExactly)
{
    constexpr double sr = 44100.0;
    BomboProcessor processor;
    const KickParams p = loadPreset(processor, "Init");
    ASSERT_TRUE(p.lim_on);
    ASSERT_EQ(midiNoteFromFrequency(p.nota), 33); // the offline kick plays its own note at full velocity
    const float offlinePeak = peakOf(renderKickToBuffer(p, sr, true));
    EXPECT_LE(offlinePeak, 0.966f) << std::setprecision(9) << offlinePeak;

    processor.prepareToPlay(sr, blockSize);
    const float livePeak = peakOf(renderLive(processor, (int)at(500.0, sr), {{0, 33, true}}));
    EXPECT_LE(livePeak, 0.966f) << std::setprecision(9) << livePeak;
    EXPECT_GT(livePeak, 0.9f); // the limiter is at work here
}
} // namespace
