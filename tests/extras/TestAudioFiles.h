#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace extras_test
{
// Value of channel c at frame i.
using SampleSource = std::function<float(int channel, int frame)>;

inline float sine(int frame, double rate, double hz = 440.0)
{
    return (float)std::sin(juce::MathConstants<double>::twoPi * hz * frame / rate);
}

// Writes an audio file with one of JUCE's writers (the format follows the extension), with the metadata
// given, which JUCE's WAV and AIFF writers turn into chunks.
inline juce::File writeAudioFile(const juce::File& file, double rate, int channels, int frames,
                                 const SampleSource& source, int bits = 24,
                                 const juce::StringPairArray& metadata = {})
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
        format->createWriterFor(stream.get(), rate, (unsigned int)channels, bits, metadata, 0));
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

// One MPEG-1 layer III frame of silence (44100 Hz, stereo, 128 kbit/s): a header followed by zero side
// information and zero main data.
inline std::vector<unsigned char> silentMp3Frame()
{
    std::vector<unsigned char> frame(144 * 128000 / 44100, 0); // 417 bytes, no padding
    const unsigned char header[] = {0xff, 0xfb, 0x90, 0x00};
    std::copy(header, header + 4, frame.begin());
    return frame;
}

// A genuine MP3 stream of silent frames.
inline juce::File writeSilentMp3(const juce::File& file, int numFrames)
{
    const auto frame = silentMp3Frame();
    juce::MemoryOutputStream out;
    for (int f = 0; f < numFrames; ++f)
        out.write(frame.data(), frame.size());
    file.replaceWithData(out.getData(), out.getDataSize());
    return file;
}

// The same silent frames as a stream of any length that is made up as it is read, so that a test can
// hand a decoder hundreds of megabytes without writing them; it counts the bytes read from it.
class SilentMp3Stream : public juce::InputStream
{
public:
    explicit SilentMp3Stream(juce::int64 numFrames) : total(numFrames * (juce::int64)frame.size()) {}

    juce::int64 getTotalLength() override { return total; }
    bool isExhausted() override { return position >= total; }
    juce::int64 getPosition() override { return position; }
    bool setPosition(juce::int64 newPosition) override
    {
        position = juce::jlimit<juce::int64>(0, total, newPosition);
        return true;
    }

    int read(void* destination, int maxBytes) override
    {
        const auto count = (int)std::min<juce::int64>(std::max(0, maxBytes), total - position);
        auto* out = static_cast<unsigned char*>(destination);
        for (int i = 0; i < count; ++i)
            out[i] = frame[(size_t)((position + i) % (juce::int64)frame.size())];
        position += count;
        bytesRead += count;
        return count;
    }

    juce::int64 bytesRead = 0;

private:
    const std::vector<unsigned char> frame = silentMp3Frame();
    juce::int64 total;
    juce::int64 position = 0;
};

// A WAV or AIFF file put together chunk by chunk, for headers that lie about their chunks: numbers go in
// the format's byte order, and a chunk's length is what it holds unless the caller claims another.
class ChunkFileBuilder
{
public:
    static ChunkFileBuilder wav() { return ChunkFileBuilder("RIFF", "WAVE", false); }
    static ChunkFileBuilder aiff() { return ChunkFileBuilder("FORM", "AIFF", true); }

    ChunkFileBuilder& begin(const char* name, juce::int64 claimedLength = -1)
    {
        text(name);
        open.push_back({bytes.size(), claimedLength});
        return u32(0);
    }

    ChunkFileBuilder& end()
    {
        const auto [lengthAt, claimed] = open.back();
        open.pop_back();
        const auto length = bytes.size() - lengthAt - 4;
        put(lengthAt, (juce::uint32)(claimed >= 0 ? claimed : (juce::int64)length));
        if ((length & 1) != 0)
            bytes.push_back(0);
        return *this;
    }

    ChunkFileBuilder& chunk(const char* name, int zeroBytes, juce::int64 claimedLength = -1)
    {
        return begin(name, claimedLength).zeros(zeroBytes).end();
    }

    ChunkFileBuilder& text(const char* characters)
    {
        for (const char* c = characters; *c != 0; ++c)
            bytes.push_back((unsigned char)*c);
        return *this;
    }

    ChunkFileBuilder& u8(int value)
    {
        bytes.push_back((unsigned char)value);
        return *this;
    }

    ChunkFileBuilder& u16(juce::uint32 value) { return number(value, 2); }
    ChunkFileBuilder& u32(juce::uint32 value) { return number(value, 4); }

    ChunkFileBuilder& zeros(int count)
    {
        bytes.insert(bytes.end(), (size_t)count, 0);
        return *this;
    }

    // A 16-bit PCM format chunk at 48000 Hz, and a sound data chunk of that many frames of a quiet ramp.
    ChunkFileBuilder& pcmFormat(int channels, int frames)
    {
        const auto c = (juce::uint32)channels;
        if (bigEndian) // the rate as an 80-bit float
            return begin("COMM")
                .u16(c)
                .u32((juce::uint32)frames)
                .u16(16)
                .u16(0x400e)
                .u32(0xbb800000)
                .zeros(4)
                .end();
        return begin("fmt ").u16(1).u16(c).u32(48000).u32(96000 * c).u16(2 * c).u16(16).end();
    }

    ChunkFileBuilder& pcmData(int channels, int frames)
    {
        if (bigEndian)
            begin("SSND").u32(0).u32(0);
        else
            begin("data");
        for (int i = 0; i < frames * channels; ++i)
            u16((juce::uint32)(i * 64));
        return end();
    }

    // The form's size is what follows it, unless the caller claims another.
    juce::File writeTo(const juce::File& file, juce::int64 claimedFormBytes = -1)
    {
        put(4, (juce::uint32)(claimedFormBytes >= 0 ? claimedFormBytes : (juce::int64)bytes.size() - 8));
        file.replaceWithData(bytes.data(), bytes.size());
        return file;
    }

private:
    ChunkFileBuilder(const char* form, const char* type, bool isBigEndian) : bigEndian(isBigEndian)
    {
        text(form).u32(0).text(type);
    }

    ChunkFileBuilder& number(juce::uint32 value, int count)
    {
        bytes.resize(bytes.size() + (size_t)count);
        write(bytes.size() - (size_t)count, value, count);
        return *this;
    }

    void put(size_t at, juce::uint32 value) { write(at, value, 4); }

    void write(size_t at, juce::uint32 value, int count)
    {
        for (int i = 0; i < count; ++i)
            bytes[at + (size_t)i] = (unsigned char)((value >> (8 * (bigEndian ? count - 1 - i : i))) & 0xff);
    }

    bool bigEndian;
    std::vector<unsigned char> bytes;
    std::vector<std::pair<size_t, juce::int64>> open; // where each open chunk's length goes, and its claim
};
} // namespace extras_test
