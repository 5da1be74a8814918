#include "processor/KeyDetection.h"
#include "processor/AudioFileInput.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <complex>
#include <vector>

namespace
{
constexpr int fftOrder = 13;
constexpr int frameLength = 1 << fftOrder; // 8192
constexpr int hop = frameLength / 2;
constexpr int firstBin = 3, lastBin = frameLength / 2 - 2; // 3 .. 4094
constexpr double lowestHz = 80.0, highestHz = 4000.0;
constexpr double longestSeconds = 90.0;
// A frame whose RMS level lies below -70 dBFS holds no music worth a key: the noise floors of 16-bit audio
// lie near -92 dBFS (one-bit dither), -96 dBFS (TPDF dither) and -83 dBFS (strongly noise-shaped), while
// music sits around -20 to -8 dBFS and even a pianissimo passage peaking at -50 dBFS has frames near -58.
// Each frame counts alike however quiet, so without a floor a near-silent file would give the noise's key.
constexpr double quietestFrameRms = 3.1622776601683794e-4;

// Krumhansl-Kessler probe-tone ratings, tonic first.
constexpr double majorRatings[12] = {6.35, 2.23, 3.48, 2.33, 4.38, 4.09, 2.52, 5.19, 2.39, 3.66, 2.29, 2.88};
constexpr double minorRatings[12] = {6.33, 2.68, 3.52, 5.38, 2.60, 3.53, 2.54, 4.75, 3.98, 2.69, 3.34, 3.17};
// Belongs to the ratings after their mean is removed: 164.6799 - 12 * 3.4825 * 3.4825 = 19.146225.
// Change a rating and this has to be worked out again, or the scores are no longer correlations.
constexpr double majorSumOfSquares = 19.146225;
constexpr double minorSumOfSquares = 16.007091666666668;

// Correlation compares deviations from the mean, so the mean is taken out once here instead of for
// every tonic.
PitchClassProfile meanRemoved(const double (&ratings)[12])
{
    double mean = 0.0;
    for (double r : ratings)
        mean += r;
    mean /= 12.0;
    PitchClassProfile profile{};
    for (int i = 0; i < 12; ++i)
        profile[(size_t)i] = ratings[i] - mean;
    return profile;
}

// What each examined bin adds to the chroma depends on the bin only, so it is worked out once per file.
struct BinWeight
{
    int bin;
    int pitchClass;
    double weight; // 1 / (1 + 4 |p - q|), less for bins between two notes
};

std::vector<BinWeight> binWeightsFor(double sampleRate)
{
    std::vector<BinWeight> bins;
    for (int k = firstBin; k <= lastBin; ++k)
    {
        // At 44100 Hz, bin 82 lies at about 441.4 Hz, which makes p about 69.06: note 69, pitch
        // class 9 (A), with a weight of about 0.82.
        const double f = k * sampleRate / frameLength;
        if (f < lowestHz || f > highestHz)
            continue;
        const double p = 12.0 * std::log2(std::max(f, 1.0) / 440.0) + 69.0;
        const int nearest = (int)std::nearbyint(p); // halves to even
        const int pitchClass = ((nearest % 12) + 12) % 12;
        // The two roundings can differ only when p is exactly halfway between notes. The distance
        // is 0.5 either way, so the weight is the minimum, 1/3.
        const double q = std::round(p); // halves away from zero
        bins.push_back({k, pitchClass, 1.0 / (1.0 + 4.0 * std::abs(p - q))});
    }
    return bins;
}

// Adds one analysed frame (magnitudes in work[0..8191]) to the accumulated profile.
void addFrame(const float* magnitudes, const std::vector<BinWeight>& bins, PitchClassProfile& accumulated)
{
    PitchClassProfile chroma{};
    for (const auto& b : bins)
    {
        const float m = magnitudes[b.bin];
        // Only local peaks count, which keeps the slopes around a strong partial from leaking into
        // nearby pitch classes. Equal neighbours pass the test too.
        if (magnitudes[b.bin - 1] <= m && magnitudes[b.bin + 1] <= m)
            chroma[(size_t)b.pitchClass] += (double)m * (double)m * b.weight;
    }
    double largest = 0.0;
    for (double c : chroma)
        largest = std::max(largest, c);
    // Scaling by the frame's own maximum stops loud passages from outweighing quiet ones, and the
    // root lifts weaker notes: a class at a quarter of the largest adds 0.5. A silent frame adds
    // nothing and avoids 0 / 0.
    if (largest > 0.0)
        for (size_t j = 0; j < 12; ++j)
            accumulated[j] += std::sqrt(chroma[j] / largest);
}

// The magnitudes |X_k| of the 8192-point transform of one real, windowed frame, for a band of bins only:
// the frame is packed into 4096 complex points (even samples real, odd imaginary), transformed, and the
// two interleaved half-transforms separated again, which halves the work of a full complex transform.
class HalfLengthRealFft
{
public:
    HalfLengthRealFft(int firstNeededBin, int lastNeededBin)
        : fft(fftOrder - 1), first(firstNeededBin), last(lastNeededBin), packed((size_t)half),
          spectrum((size_t)half), twiddles((size_t)half)
    {
        // The rotation that joins the transform of the odd samples to that of the even ones.
        for (int k = 0; k < half; ++k)
            twiddles[(size_t)k] = std::polar(1.0, -juce::MathConstants<double>::twoPi * k / frameLength);
    }

    // Writes out[first] to out[last] only and leaves the rest alone. The bins asked for must lie
    // within 0 to 4095.
    void magnitudes(const float* frame, const float* window, float* out)
    {
        for (int n = 0; n < half; ++n)
            packed[(size_t)n] = {frame[2 * n] * window[2 * n], frame[2 * n + 1] * window[2 * n + 1]};
        fft.perform(packed.data(), spectrum.data(), false);
        for (int k = first; k <= last; ++k)
        {
            const std::complex<double> z(spectrum[(size_t)k]);
            // For real input, the conjugate of the mirrored bin separates the even and odd parts.
            // The modulo maps bin 0 onto itself instead of onto index 4096.
            const std::complex<double> mirror =
                std::conj(std::complex<double>(spectrum[(size_t)((half - k) % half)]));
            const auto even = 0.5 * (z + mirror);
            const auto odd = std::complex<double>(0.0, -0.5) * (z - mirror);
            out[k] = (float)std::abs(even + twiddles[(size_t)k] * odd);
        }
    }

private:
    static constexpr int half = frameLength / 2;
    juce::dsp::FFT fft;
    int first, last;
    std::vector<juce::dsp::Complex<float>> packed, spectrum;
    std::vector<std::complex<double>> twiddles;
};

float finiteOrSilence(float x)
{
    return std::isfinite(x) ? x : 0.0f;
}

bool isLoudEnough(const std::vector<float>& frame)
{
    double sumOfSquares = 0.0;
    for (float x : frame)
        sumOfSquares += (double)x * (double)x;
    return sumOfSquares >= quietestFrameRms * quietestFrameRms * (double)frame.size();
}
} // namespace

bool accumulatePitchClasses(const juce::File& file, PitchClassProfile& accumulated)
{
    const auto reader = openAudioFileReader(file, longestSeconds);
    if (reader == nullptr || reader->lengthInSamples < frameLength)
        return false;

    const double sampleRate = reader->sampleRate;
    const auto available = std::min(reader->lengthInSamples, (juce::int64)(longestSeconds * sampleRate));
    const int channels = (int)std::min(reader->numChannels, 2u);

    std::vector<float> window((size_t)frameLength);
    for (int i = 0; i < frameLength; ++i)
        window[(size_t)i] =
            (float)(0.5 - 0.5 * std::cos(juce::MathConstants<double>::twoPi * i / (frameLength - 1)));
    const auto bins = binWeightsFor(sampleRate);
    if (bins.empty())
        return false; // a rate so low that no bin lies in the band
    HalfLengthRealFft fft(bins.front().bin - 1, bins.back().bin + 1);

    // The mono mix of the current frame; each hop shifts it by half and reads the next half from the file.
    std::vector<float> frame((size_t)frameLength, 0.0f);
    std::vector<float> magnitudes((size_t)frameLength / 2, 0.0f);
    juce::AudioBuffer<float> chunk(channels, hop);
    auto readHalf = [&](juce::int64 start, float* destination)
    {
        if (!reader->read(chunk.getArrayOfWritePointers(), channels, start, hop))
            return false;
        const float* left = chunk.getReadPointer(0);
        const float* right = chunk.getReadPointer(channels - 1);
        for (int i = 0; i < hop; ++i)
            destination[i] = finiteOrSilence(channels == 2 ? (left[i] + right[i]) * 0.5f : left[i]);
        return true;
    };

    accumulated = {};
    for (juce::int64 start = 0; start + frameLength < available; start += hop)
    {
        if (start == 0)
        {
            if (!readHalf(0, frame.data()))
                return false;
        }
        else
        {
            std::copy(frame.begin() + hop, frame.end(), frame.begin());
        }
        if (!readHalf(start + hop, frame.data() + hop))
            return false;

        if (!isLoudEnough(frame))
            continue;
        fft.magnitudes(frame.data(), window.data(), magnitudes.data());
        addFrame(magnitudes.data(), bins, accumulated);
    }
    return true;
}

KeySearchResult searchKey(const PitchClassProfile& accumulated)
{
    static const PitchClassProfile major = meanRemoved(majorRatings);
    static const PitchClassProfile minor = meanRemoved(minorRatings);

    KeySearchResult best;
    for (int tonic = 0; tonic < 12; ++tonic)
    {
        PitchClassProfile x{};
        double mean = 0.0;
        // Rotates the profile so that the candidate tonic sits at index 0, as in the ratings. For
        // tonic 9, x[0] is A and x[3] is C.
        for (int j = 0; j < 12; ++j)
            mean += (x[(size_t)j] = accumulated[(size_t)((tonic + j) % 12)]);
        mean /= 12.0;

        double spread = 0.0, majorSum = 0.0, minorSum = 0.0;
        for (size_t j = 0; j < 12; ++j)
        {
            const double d = x[j] - mean;
            spread += d * d;
            majorSum += d * major[j];
            minorSum += d * minor[j];
        }
        // The correlation coefficient, from -1 to 1, so the level of the profile does not matter.
        // The tiny constant makes a flat profile score 0 instead of 0 / 0.
        const double majorScore = majorSum / std::sqrt(spread * majorSumOfSquares + 1e-12);
        const double minorScore = minorSum / std::sqrt(spread * minorSumOfSquares + 1e-12);
        // The starting score of -2 is below any correlation, so C major replaces it first. From
        // then on only a strictly better score wins, which makes the order of these tests the tie
        // rule.
        if (majorScore > best.score)
            best = {tonic, false, majorScore};
        if (minorScore > best.score)
            best = {tonic, true, minorScore};
    }
    return best;
}

bool detectKey(const juce::File& file, int& keyPitchClass, bool& minor)
{
    PitchClassProfile accumulated{};
    if (!accumulatePitchClasses(file, accumulated))
        return false;
    const auto found = searchKey(accumulated);
    keyPitchClass = found.key;
    minor = found.minor;
    // With no usable frame every score is 0: C major, but nothing found.
    return found.score > 0.0;
}

int kickNoteForKey(int keyPitchClass)
{
    auto hz = [](int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); };
    // Starts between 24 and 35; the double modulo also brings negative input into range, so -1
    // becomes 11.
    int midi = ((keyPitchClass % 12) + 12) % 12 + 24;
    // C to D# start below 40 Hz and move up an octave. D# is the tightest fit: note 27 is 38.89
    // Hz, and note 39 is 77.78 Hz, just under the upper limit.
    while (hz(midi) < 40.0)
        midi += 12;
    while (hz(midi) >= 78.0)
        midi -= 12;
    return midi;
}

juce::String describeKey(int keyPitchClass, bool minor)
{
    static const char* const names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return juce::String("tonalidad ") + names[((keyPitchClass % 12) + 12) % 12] +
           (minor ? " menor" : " mayor");
}
