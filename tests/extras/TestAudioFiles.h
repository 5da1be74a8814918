#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <functional>
#include <memory>

namespace extras_test
{
// Value of channel c at frame i.
using SampleSource = std::function<float(int channel, int frame)>;

inline float sine(int frame, double rate, double hz = 440.0)
{
    return (float)std::sin(juce::MathConstants<double>::twoPi * hz * frame / rate);
}

// Writes an audio file with one of JUCE's writers (the format follows the extension).
inline juce::File writeAudioFile(const juce::File& file, double rate, int channels, int frames,
                                 const SampleSource& source, int bits = 24)
{
    std::unique_ptr<juce::AudioFormat> format;
    const auto extension = file.getFileExtension().toLowerCase();
    if (extension == ".flac")
        format = std::make_unique<juce::FlacAudioFormat>();
    else if (extension == ".aif" || extension == ".aiff")
        format = std::make_unique<juce::AiffAudioFormat>();
    else
        format = std::make_unique<juce::WavAudioFormat>();

    juce::AudioBuffer<float> audio(channels, frames);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            audio.setSample(c, i, source(c, i));

    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    std::unique_ptr<juce::AudioFormatWriter> writer(
        format->createWriterFor(stream.get(), rate, (unsigned int)channels, bits, {}, 0));
    if (writer != nullptr)
    {
        stream.release();
        writer->writeFromAudioSampleBuffer(audio, 0, frames);
    }
    return file;
}

inline void putLittleEndian(juce::MemoryOutputStream& out, juce::uint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.writeByte((char)((value >> (8 * i)) & 0xff));
}

// A plain 16-bit PCM WAV header whose fields are whatever the caller says, followed by dataBytes of
// silence: for headers that lie about their rate or length.
inline juce::File writeRawWav(const juce::File& file, juce::uint32 rate, int channels,
                              juce::uint32 claimedDataBytes, int dataBytes)
{
    juce::MemoryOutputStream out;
    out.write("RIFF", 4);
    putLittleEndian(out, 36 + claimedDataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, (juce::uint32)channels, 2);
    putLittleEndian(out, rate, 4);
    putLittleEndian(out, rate * (juce::uint32)channels * 2, 4);
    putLittleEndian(out, (juce::uint32)channels * 2, 2);
    putLittleEndian(out, 16, 2);
    out.write("data", 4);
    putLittleEndian(out, claimedDataBytes, 4);
    for (int i = 0; i < dataBytes; ++i)
        out.writeByte(0);
    file.replaceWithData(out.getData(), out.getDataSize());
    return file;
}

// A WAVE_FORMAT_EXTENSIBLE header of 16-bit PCM for any channel count, with silent frames: JUCE's own
// writer makes channel types that do not exist beyond a couple of hundred channels.
inline juce::File writeRawExtensibleWav(const juce::File& file, juce::uint32 rate, int channels, int frames)
{
    const auto blockAlign = (juce::uint32)channels * 2;
    const auto dataBytes = blockAlign * (juce::uint32)frames;
    juce::MemoryOutputStream out;
    out.write("RIFF", 4);
    putLittleEndian(out, 4 + 8 + 40 + 8 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLittleEndian(out, 40, 4);
    putLittleEndian(out, 0xfffe, 2);
    putLittleEndian(out, (juce::uint32)channels, 2);
    putLittleEndian(out, rate, 4);
    putLittleEndian(out, rate * blockAlign, 4);
    putLittleEndian(out, blockAlign, 2);
    putLittleEndian(out, 16, 2);
    putLittleEndian(out, 22, 2); // extension size
    putLittleEndian(out, 16, 2); // valid bits
    putLittleEndian(out, 0, 4);  // no speaker positions
    const unsigned char pcmSubFormat[] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                          0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71};
    out.write(pcmSubFormat, sizeof(pcmSubFormat));
    out.write("data", 4);
    putLittleEndian(out, dataBytes, 4);
    for (juce::uint32 i = 0; i < dataBytes; ++i)
        out.writeByte(0);
    file.replaceWithData(out.getData(), out.getDataSize());
    return file;
}

inline juce::File writeRandomBytes(const juce::File& file, int bytes, juce::int64 seed)
{
    juce::Random random(seed);
    juce::MemoryBlock block((size_t)bytes);
    for (size_t i = 0; i < block.getSize(); ++i)
        block[i] = (char)random.nextInt(256);
    file.replaceWithData(block.getData(), block.getSize());
    return file;
}

// A genuine MPEG-1 layer III stream of silent frames (44100 Hz, stereo, 128 kbit/s): every frame is a
// header followed by zero side information and zero main data, which decodes to silence.
inline juce::File writeSilentMp3(const juce::File& file, int numFrames)
{
    juce::MemoryOutputStream out;
    const int frameBytes = 144 * 128000 / 44100; // 417, no padding
    for (int f = 0; f < numFrames; ++f)
    {
        const unsigned char header[] = {0xff, 0xfb, 0x90, 0x00};
        out.write(header, 4);
        for (int i = 4; i < frameBytes; ++i)
            out.writeByte(0);
    }
    file.replaceWithData(out.getData(), out.getDataSize());
    return file;
}
} // namespace extras_test
