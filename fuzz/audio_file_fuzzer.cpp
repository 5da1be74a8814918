// The audio file door: any bytes as a file of each extension the program opens, through the shared
// reader and the click sample decoder. Beyond crashes, hangs and over-reads, a finding is a file that
// decodes differently on a second load.
#include "FuzzSupport.h"
#include "processor/AudioFileInput.h"
#include "processor/ClickSampleDecoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Enough for the frames read below at the common rates.
constexpr double secondsRead = 2.0;

// What the program reads from a file, all channels, in blocks of an odd size and then once more from a
// position within it; bounded so that a header's length or channel count cannot make it big.
std::vector<float> readThroughReader(const juce::File& file)
{
    std::vector<float> everything;
    const auto reader = openAudioFileReader(file, secondsRead);
    if (reader == nullptr)
        return everything;
    const int channels = (int)reader->numChannels;
    const int frames = (int)std::min<juce::int64>(reader->lengthInSamples, 65536 / channels);
    constexpr int blockFrames = 997;
    juce::AudioBuffer<float> block(channels, blockFrames);
    for (int start = 0; start < frames; start += blockFrames)
    {
        const int count = std::min(blockFrames, frames - start);
        if (!reader->read(block.getArrayOfWritePointers(), channels, start, count))
            break;
        for (int c = 0; c < channels; ++c)
            everything.insert(everything.end(), block.getReadPointer(c), block.getReadPointer(c) + count);
    }
    if (frames > 1 && reader->read(block.getArrayOfWritePointers(), channels, frames / 2, 1))
        for (int c = 0; c < channels; ++c)
            everything.push_back(block.getSample(c, 0));
    return everything;
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    bombo_fuzz::startJuce();
    static const juce::File folder = bombo_fuzz::scratchFolder().getChildFile("audio");
    folder.createDirectory();

    for (const char* extension : {".wav", ".aif", ".aiff", ".flac", ".ogg", ".mp3"})
    {
        const auto file = folder.getChildFile(juce::String("input") + extension);
        if (!file.replaceWithData(data, size))
            bombo_fuzz::fail("cannot write the input file");

        std::vector<float> first, second;
        const bool loadedFirst = decodeClickSample(file, first);
        const bool loadedSecond = decodeClickSample(file, second);
        if (loadedFirst != loadedSecond || !sameBits(first, second))
            bombo_fuzz::fail("a click sample decodes differently on a second load");

        if (!sameBits(readThroughReader(file), readThroughReader(file)))
            bombo_fuzz::fail("a file reads differently through a second reader");
    }
    return 0;
}
