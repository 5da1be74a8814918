#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// MP3 files decoded by libmpg123, behind JUCE's reader interface so that callers see a reader like any
// other. JUCE's own MP3 decoder reads out of bounds on broken frames and reads memory it never wrote,
// so the same file could decode differently on each load; libmpg123 is made for outside streams.
// Reading only: the program writes no MP3.
class Mpg123AudioFormat : public juce::AudioFormat
{
public:
    // Its readers cover the first `secondsRead` seconds of a stream (positive): an MP3 without a frame
    // count in its first frame tells its length only to a walk through all its frames, so the length is
    // looked for no further. A reader's length is the stream's when it is shorter, else that many seconds.
    explicit Mpg123AudioFormat(double secondsRead);

    juce::Array<int> getPossibleSampleRates() override;
    juce::Array<int> getPossibleBitDepths() override;
    bool canDoStereo() override { return true; }
    bool canDoMono() override { return true; }
    bool isCompressed() override { return true; }

    // Null for a stream in which libmpg123 finds no MPEG audio frame or no length.
    juce::AudioFormatReader* createReaderFor(juce::InputStream* sourceStream,
                                             bool deleteStreamIfOpeningFails) override;
    juce::AudioFormatWriter* createWriterFor(juce::OutputStream*, double, unsigned int, int,
                                             const juce::StringPairArray&, int) override
    {
        return nullptr;
    }

private:
    double secondsRead;
};
