#include "processor/Mpg123AudioFormat.h"

#include <mpg123.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
const char* const mp3FormatName = "MP3 file";
// Frames decoded at a time: four MPEG frames of the longest kind.
constexpr size_t decodeBlockFrames = 4608;

// libmpg123 reads through these from the JUCE stream that the reader owns.
ssize_t readFromStream(void* handle, void* buffer, size_t bytes)
{
    // JUCE takes the byte count as an int, so a larger request is cut to INT_MAX; a short read is
    // normal for the caller.
    auto* stream = static_cast<juce::InputStream*>(handle);
    return (ssize_t)stream->read(buffer, (int)std::min(bytes, (size_t)INT_MAX));
}

// Follows the lseek contract that libmpg123 expects: the new absolute position on success, -1 on
// failure.
off_t seekInStream(void* handle, off_t offset, int whence)
{
    auto* stream = static_cast<juce::InputStream*>(handle);
    juce::int64 base = 0;
    if (whence == SEEK_CUR)
        base = stream->getPosition();
    else if (whence == SEEK_END)
    {
        // JUCE reports an unknown length as a negative number, and without a length there is no
        // end to seek from.
        base = stream->getTotalLength();
        if (base < 0)
            return -1;
    }
    else if (whence != SEEK_SET)
        return -1;
    const juce::int64 target = base + (juce::int64)offset;
    if (target < 0 || !stream->setPosition(target))
        return -1;
    return (off_t)stream->getPosition();
}

struct HandleDeleter
{
    void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};
using Mpg123Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

class Mpg123Reader : public juce::AudioFormatReader
{
public:
    // The decoder must arrive opened, fixed to float output and rewound to frame 0, because
    // `position` starts at 0 and the first read may not seek.
    Mpg123Reader(juce::InputStream* stream, Mpg123Handle decoderToUse, long rate, int channels,
                 juce::int64 frames)
        : juce::AudioFormatReader(stream, mp3FormatName), decoder(std::move(decoderToUse))
    {
        sampleRate = (double)rate;
        numChannels = (unsigned int)channels;
        lengthInSamples = frames;
        // With the floating point flag set, JUCE treats the int channel buffers as float storage,
        // which is why readSamples casts them.
        bitsPerSample = 32;
        usesFloatingPointData = true;
    }

    ~Mpg123Reader() override
    {
        // The decoder reads through the stream, which the base class deletes after this.
        decoder.reset();
    }

    bool readSamples(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                     juce::int64 startSampleInFile, int numSamples) override
    {
        // Takes numSamples by reference: it clears the destination and shortens the count when the
        // request runs past the end. With 1000 frames in the file, a read of 200 from 900 goes on
        // with 100; a read from beyond the end leaves zero or less.
        clearSamplesBeyondAvailableLength(destChannels, numDestChannels, startOffsetInDestBuffer,
                                          startSampleInFile, numSamples, lengthInSamples);
        if (numSamples <= 0)
            return true;
        // Consecutive reads carry on from the buffer; seeking each time would throw away decoded
        // frames.
        if (startSampleInFile != position && !seekTo(startSampleInFile))
            return false;

        int written = 0;
        while (written < numSamples)
        {
            if (pendingOffset == pending.size() && !decodeMore())
                break;
            // Counted in whole frames: 9216 stereo floats with an offset of 1000 leave 4108
            // frames.
            const size_t available = (pending.size() - pendingOffset) / numChannels;
            const int count = (int)std::min(available, (size_t)(numSamples - written));
            for (int channel = 0; channel < numDestChannels; ++channel)
            {
                // A null entry is a channel the caller does not want; its samples are skipped, but
                // the position still moves on.
                if (destChannels[channel] == nullptr)
                    continue;
                auto* dest =
                    reinterpret_cast<float*>(destChannels[channel]) + startOffsetInDestBuffer + written;
                if (channel >= (int)numChannels)
                {
                    // The file has no such channel, for example the second one of a mono file.
                    std::fill(dest, dest + count, 0.0f);
                    continue;
                }
                for (int i = 0; i < count; ++i)
                    dest[i] = pending[pendingOffset + (size_t)i * numChannels + (size_t)channel];
            }
            pendingOffset += (size_t)count * numChannels;
            written += count;
            // Counts only frames really delivered, so after an early end the next consecutive read
            // no longer matches and seeks afresh.
            position += count;
        }

        // A stream that ends before its scanned length (a read error, a change of stream) ends in silence.
        for (int channel = 0; channel < numDestChannels; ++channel)
            if (destChannels[channel] != nullptr)
            {
                auto* dest = reinterpret_cast<float*>(destChannels[channel]) + startOffsetInDestBuffer;
                std::fill(dest + written, dest + numSamples, 0.0f);
            }
        return true;
    }

private:
    bool seekTo(juce::int64 frame)
    {
        // The buffered frames belong to the old position and must not be served after the jump.
        pending.clear();
        pendingOffset = 0;
        if (mpg123_seek(decoder.get(), (off_t)frame, SEEK_SET) < 0)
            return false;
        position = frame;
        return true;
    }

    // The next block of interleaved float frames into `pending`; false at the end of the stream.
    bool decodeMore()
    {
        // Back to full size, since the previous block may have been shrunk to what was decoded.
        pending.resize(decodeBlockFrames * numChannels);
        pendingOffset = 0;
        // A new-format notice after a seek comes with no frames; the format was fixed on opening, so
        // anything but the same format again ends the stream.
        for (int attempt = 0; attempt < 4; ++attempt)
        {
            size_t bytes = 0;
            const int result =
                mpg123_read(decoder.get(), pending.data(), pending.size() * sizeof(float), &bytes);
            // Looked at before the result code, so that frames arriving together with an
            // end-of-stream result are still played.
            const size_t frames = bytes / sizeof(float) / numChannels;
            if (frames > 0)
            {
                pending.resize(frames * numChannels);
                return true;
            }
            if (result != MPG123_NEW_FORMAT || !formatIsUnchanged())
                break;
        }
        // Empty buffer and zero offset keep the "nothing pending" test in readSamples true.
        pending.clear();
        return false;
    }

    bool formatIsUnchanged()
    {
        long rate = 0;
        int channels = 0, encoding = 0;
        return mpg123_getformat(decoder.get(), &rate, &channels, &encoding) == MPG123_OK &&
               (double)rate == sampleRate && channels == (int)numChannels && encoding == MPG123_ENC_FLOAT_32;
    }

    Mpg123Handle decoder;
    std::vector<float> pending;
    // Counts floats, not frames, and so stays a multiple of numChannels.
    size_t pendingOffset = 0;
    juce::int64 position = 0;
};

// A decoder set up for outside files: no messages, float output, one MPEG stream only (a change of
// rate or channels mid-file ends it).
Mpg123Handle makeDecoder()
{
    int error = MPG123_OK;
    Mpg123Handle decoder(mpg123_new(nullptr, &error));
    if (decoder == nullptr || error != MPG123_OK)
        return nullptr;
    const long flags =
        MPG123_QUIET | MPG123_GAPLESS | MPG123_FORCE_FLOAT | MPG123_NO_FRANKENSTEIN | MPG123_SKIP_ID3V2;
    if (mpg123_param(decoder.get(), MPG123_FLAGS, flags, 0.0) != MPG123_OK)
        return nullptr;
    return decoder;
}

// A decoder reading `stream` from `start`, its output fixed to the rate and channels of the first frame
// (one or two channels): every later frame is decoded to these.
Mpg123Handle openDecoder(juce::InputStream& stream, juce::int64 start, long& rate, int& channels)
{
    auto decoder = makeDecoder();
    int encoding = 0;
    if (decoder == nullptr || !stream.setPosition(start) ||
        mpg123_replace_reader_handle(decoder.get(), readFromStream, seekInStream, nullptr) != MPG123_OK ||
        mpg123_open_handle(decoder.get(), &stream) != MPG123_OK ||
        mpg123_getformat(decoder.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        (channels != 1 && channels != 2) || mpg123_format_none(decoder.get()) != MPG123_OK ||
        mpg123_format(decoder.get(), rate, channels, MPG123_ENC_FLOAT_32) != MPG123_OK)
        return nullptr;
    return decoder;
}

// True when the decoder gives audio at frame `frame`: the seek there reads the frames before it only,
// not the rest of the file. What it decodes leaves traces in the decoder's state (the last bits of the
// samples decoded after a seek back differ), so the decoder is thrown away afterwards.
bool decodesAt(Mpg123Handle decoder, off_t frame, int channels)
{
    if (frame < 0 || mpg123_seek(decoder.get(), frame, SEEK_SET) != frame)
        return false;
    std::vector<float> block(decodeBlockFrames * (size_t)channels);
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        size_t bytes = 0;
        const int result = mpg123_read(decoder.get(), block.data(), block.size() * sizeof(float), &bytes);
        if (bytes > 0)
            return true;
        if (result != MPG123_NEW_FORMAT)
            break;
    }
    return false;
}
} // namespace

Mpg123AudioFormat::Mpg123AudioFormat(double secondsToRead)
    : juce::AudioFormat(mp3FormatName, ".mp3"), secondsRead(secondsToRead)
{
}

// The sample rates that MPEG-1, MPEG-2 and MPEG-2.5 audio define.
juce::Array<int> Mpg123AudioFormat::getPossibleSampleRates()
{
    return {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
}

// MP3 has no bit depth of its own; this is the width of the decoded floats.
juce::Array<int> Mpg123AudioFormat::getPossibleBitDepths()
{
    return {32};
}

juce::AudioFormatReader* Mpg123AudioFormat::createReaderFor(juce::InputStream* sourceStream,
                                                            bool deleteStreamIfOpeningFails)
{
    if (sourceStream == nullptr)
        return nullptr;
    const auto start = sourceStream->getPosition();
    Mpg123Handle decoder;
    auto refuse = [&]() -> juce::AudioFormatReader*
    {
        // The decoder reads through the stream: it goes first.
        decoder.reset();
        if (deleteStreamIfOpeningFails)
            delete sourceStream;
        return nullptr;
    };

    // Whether the stream holds all of what callers read, found by a decoder of its own.
    long rate = 0;
    int channels = 0;
    auto probe = openDecoder(*sourceStream, start, rate, channels);
    if (probe == nullptr)
        return refuse();
    const auto framesRead = (off_t)(secondsRead * (double)rate);
    const bool holdsFramesRead = decodesAt(std::move(probe), framesRead - 1, channels);

    long sameRate = 0;
    int sameChannels = 0;
    decoder = openDecoder(*sourceStream, start, sameRate, sameChannels);
    if (decoder == nullptr || sameRate != rate || sameChannels != channels)
        return refuse();

    // Only a stream that ends sooner is scanned to its end, for its exact length (less the encoder's
    // delay and padding that a frame count in its first frame tells).
    off_t frames = framesRead;
    if (!holdsFramesRead)
        frames = mpg123_scan(decoder.get()) == MPG123_OK ? mpg123_length(decoder.get()) : 0;
    if (frames <= 0 || mpg123_seek(decoder.get(), 0, SEEK_SET) != 0)
        return refuse();

    return new Mpg123Reader(sourceStream, std::move(decoder), rate, channels, (juce::int64)frames);
}
