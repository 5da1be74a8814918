/*
 * Turns the start of an audio file into a mono click at 48 kHz with its peak at 1. One pass mixes
 * the first two channels and resamples by linear interpolation, and a second scales the result.
 * The caller's vector is replaced only at the very end, so a failure leaves it as it was.
 */
#include "processor/ClickSampleDecoder.h"
#include "processor/AudioFileInput.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
constexpr double clickSourceRate = 48000.0;
constexpr juce::int64 minimumFrames = 16;
constexpr double secondsUsed = 1.0;
} // namespace

bool decodeClickSample(const juce::File& file, std::vector<float>& sample)
{
    const auto reader = openAudioFileReader(file, secondsUsed);
    if (reader == nullptr || reader->lengthInSamples < minimumFrames)
        return false;
    const double sampleRate = reader->sampleRate;

    // Bounded by the rate check above, whatever length the header claims.
    const int frames = (int)std::min(reader->lengthInSamples, (juce::int64)(secondsUsed * sampleRate));
    // A very low rate can fail here after passing the length check: at 10 Hz, one second is just
    // 10 frames.
    if (frames < minimumFrames)
        return false;
    const int channels = (int)std::min(reader->numChannels, 2u);

    juce::AudioBuffer<float> source(channels, frames);
    if (!reader->read(source.getArrayOfWritePointers(), channels, 0, frames))
        return false;

    const float* left = source.getReadPointer(0);
    // For a mono file this is the left channel again, so the check below needs no special case.
    const float* right = source.getReadPointer(channels - 1);
    for (int i = 0; i < frames; ++i)
        if (!std::isfinite(left[i]) || !std::isfinite(right[i]))
            return false;

    auto mono = [&](int j) { return channels == 2 ? (left[j] + right[j]) * 0.5f : left[j]; };

    const double ratio = sampleRate / clickSourceRate;
    // frames * 48000 / rate rather than frames / ratio: the same length, without a whole-number length
    // such as 48000 coming out as 47999.999...
    const auto outLength = (size_t)((double)frames * clickSourceRate / sampleRate);
    std::vector<float> out(outLength, 0.0f);
    float peak = 0.0f;
    for (size_t i = 0; i < outLength; ++i)
    {
        const double position = (double)i * ratio;
        const int i0 = (int)position;
        const double fraction = position - i0;
        const int a = std::min(i0, frames - 1);
        // Upsampling reaches past the last frame: with 44100 frames at 44.1 kHz, output 47999
        // falls at 44099.08 and would need frame 44100.
        const int b = std::min(i0 + 1, frames - 1);
        out[i] = (float)((1.0 - fraction) * mono(a) + fraction * mono(b));
        peak = std::max(peak, std::abs(out[i]));
    }

    // A silent file skips the division by zero and still succeeds, as all zeros.
    if (peak > 0.0f)
        for (auto& value : out)
            value /= peak;

    sample = std::move(out);
    return true;
}
