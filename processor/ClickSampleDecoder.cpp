#include "processor/ClickSampleDecoder.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
constexpr double clickSourceRate = 48000.0;
constexpr juce::int64 minimumFrames = 16;
// Rates beyond this are not audio a producer would drop on a click; they only come from broken headers.
constexpr double highestSampleRate = 768000.0;
// Only the first second is used; anything this big is not a one-shot, and MP3 and some FLAC files are
// scanned whole just to find their length.
constexpr juce::int64 largestFileBytes = juce::int64(1) << 30;

bool isCompressedFormat(juce::AudioFormatManager& formats, const juce::AudioFormatReader& reader)
{
    for (int i = 0; i < formats.getNumKnownFormats(); ++i)
        if (auto* format = formats.getKnownFormat(i); format->getFormatName() == reader.getFormatName())
            return format->isCompressed();
    return true;
}

// An uncompressed file whose header promises more frames than its bytes can hold has been cut short (or
// lies): JUCE would pad the missing part with silence, so refuse it instead.
bool claimsMoreThanFileHolds(juce::AudioFormatManager& formats, const juce::AudioFormatReader& reader,
                             juce::int64 fileBytes)
{
    if (isCompressedFormat(formats, reader))
        return false;
    const auto bytesPerFrame = (juce::int64)reader.numChannels * (juce::int64)reader.bitsPerSample / 8;
    return bytesPerFrame <= 0 || reader.lengthInSamples > fileBytes / bytesPerFrame;
}
} // namespace

bool decodeClickSample(const juce::File& file, std::vector<float>& sample)
{
    if (!file.existsAsFile())
        return false;
    const auto fileBytes = file.getSize();
    if (fileBytes <= 0 || fileBytes > largestFileBytes)
        return false;

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    if (reader == nullptr)
        return false;

    const double sampleRate = reader->sampleRate;
    if (!std::isfinite(sampleRate) || sampleRate <= 0.0 || sampleRate > highestSampleRate)
        return false;
    if (reader->numChannels < 1 || reader->lengthInSamples < minimumFrames)
        return false;
    if (claimsMoreThanFileHolds(formats, *reader, fileBytes))
        return false;

    // Bounded by the rate check above, whatever length the header claims.
    const int frames = (int)std::min(reader->lengthInSamples, (juce::int64)sampleRate);
    if (frames < minimumFrames)
        return false;
    const int channels = (int)std::min(reader->numChannels, 2u);

    juce::AudioBuffer<float> source(channels, frames);
    if (!reader->read(source.getArrayOfWritePointers(), channels, 0, frames))
        return false;

    const float* left = source.getReadPointer(0);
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
        const int b = std::min(i0 + 1, frames - 1);
        out[i] = (float)((1.0 - fraction) * mono(a) + fraction * mono(b));
        peak = std::max(peak, std::abs(out[i]));
    }

    if (peak > 0.0f)
        for (auto& value : out)
            value /= peak;

    sample = std::move(out);
    return true;
}
