#include "processor/AudioFileInput.h"
#include "processor/AiffHeaderCheck.h"
#include "processor/Mpg123AudioFormat.h"
#include "processor/WavHeaderCheck.h"

#include <cmath>

namespace
{
// Nothing this big is a click or a track worth analysing.
constexpr juce::int64 largestFileBytes = juce::int64(1) << 30;

// JUCE's WAV and AIFF readers loop forever on a frame wider than their read buffer (2881 channels of
// 16-bit audio); no sound a producer loads has anywhere near this many, and only two are ever used.
constexpr unsigned int mostChannels = 64;

void registerFormats(juce::AudioFormatManager& formats, double secondsRead)
{
    formats.registerFormat(new juce::WavAudioFormat(), true);
    formats.registerFormat(new juce::AiffAudioFormat(), false);
    formats.registerFormat(new juce::FlacAudioFormat(), false);
    formats.registerFormat(new juce::OggVorbisAudioFormat(), false);
    formats.registerFormat(new Mpg123AudioFormat(secondsRead), false);
}

bool isCompressedFormat(juce::AudioFormatManager& formats, const juce::AudioFormatReader& reader)
{
    for (int i = 0; i < formats.getNumKnownFormats(); ++i)
        if (auto* format = formats.getKnownFormat(i); format->getFormatName() == reader.getFormatName())
            return format->isCompressed();
    return true;
}

// JUCE's WAV and AIFF readers decode 8, 16, 24 and 32 bits; for any other size they leave the caller's
// buffer as it was, so a file would sound of whatever memory held before.
bool hasSampleSizeJuceDecodes(juce::AudioFormatManager& formats, const juce::AudioFormatReader& reader)
{
    if (isCompressedFormat(formats, reader))
        return true;
    const auto bits = reader.bitsPerSample;
    return bits == 8 || bits == 16 || bits == 24 || bits == 32;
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

std::unique_ptr<juce::AudioFormatReader> openAudioFileReader(const juce::File& file, double secondsRead)
{
    if (!file.existsAsFile())
        return nullptr;
    const auto fileBytes = file.getSize();
    if (fileBytes <= 0 || fileBytes > largestFileBytes)
        return nullptr;

    if (auto stream = file.createInputStream();
        stream == nullptr || !isSaneWavHeader(*stream, mostChannels) || !isSaneAiffHeader(*stream))
        return nullptr;

    juce::AudioFormatManager formats;
    registerFormats(formats, secondsRead);
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    if (reader == nullptr)
        return nullptr;

    const double sampleRate = reader->sampleRate;
    if (!std::isfinite(sampleRate) || sampleRate <= 0.0 || sampleRate > highestAudioFileRate)
        return nullptr;
    if (reader->numChannels < 1 || reader->numChannels > mostChannels || reader->lengthInSamples < 0)
        return nullptr;
    if (!hasSampleSizeJuceDecodes(formats, *reader) || claimsMoreThanFileHolds(formats, *reader, fileBytes))
        return nullptr;
    return reader;
}
