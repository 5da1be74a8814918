#include "processor/BomboProcessor.h"
#include "processor/ExportFolder.h"
#include "processor/TemporarySibling.h"
#include "processor/Utf8Text.h"
#include "processor/ValueTexts.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace
{
constexpr double exportSampleRate = 44100.0;
constexpr int exportChannels = 2;
constexpr int exportBitsPerSample = 24;

bool writeWav(const juce::File& file, const juce::AudioBuffer<float>& audio)
{
    auto stream = std::make_unique<juce::FileOutputStream>(file, 32768);
    if (!stream->openedOk())
        return false;

    juce::WavAudioFormat wav;
    auto* const rawStream = stream.get();
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(
        rawStream, exportSampleRate, (unsigned int)exportChannels, exportBitsPerSample, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release(); // the writer owns it now

    // The stream's buffer hides write errors until it is flushed, so flush while its status can be seen.
    const bool written =
        writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples()) && writer->flush();
    rawStream->flush();
    return written && rawStream->getStatus().wasOk();
}

bool holdsWholeExport(const juce::File& file, int numFrames)
{
    juce::WavAudioFormat wav;
    const std::unique_ptr<juce::AudioFormatReader> reader(
        wav.createReaderFor(file.createInputStream().release(), true));
    return reader != nullptr && reader->sampleRate == exportSampleRate &&
           reader->numChannels == (unsigned int)exportChannels &&
           reader->bitsPerSample == exportBitsPerSample && reader->lengthInSamples == numFrames &&
           file.getSize() >= (juce::int64)numFrames * exportChannels * exportBitsPerSample / 8;
}

// The whole file is written and checked beside the target, then moved over it in one step: an old
// export is never appended to or left half-replaced, and a failed write leaves nothing behind.
bool replaceWithWav(const juce::File& target, const juce::AudioBuffer<float>& audio)
{
    const juce::TemporaryFile temporary(target, makeTemporarySibling(target));
    return writeWav(temporary.getFile(), audio) &&
           holdsWholeExport(temporary.getFile(), audio.getNumSamples()) &&
           temporary.overwriteTargetFileWithTemporary();
}
} // namespace

juce::File BomboProcessor::exportKickToWav()
{
    const KickParams params = readKickParams();
    // The message thread is the only writer of these, so no lock is needed to read them here.
    const std::vector<float> samples[2] = {userSamples[0], userSamples[1]};
    const auto mono = renderKickToBuffer(params, exportSampleRate, true, &samples);
    if (mono.empty())
        return {};

    const auto folder = findExportFolder();
    if (folder == juce::File())
        return {};
    // A name that came from a preset file or a state may be longer than a saved one; cut like a saved
    // one, it leaves a file name that fits.
    const auto presetName = firstUtf8Bytes(presetManager->currentName, PresetManager::largestPresetNameBytes);
    const auto name = juce::File::createLegalFileName("BOMBO " + presetName + " " +
                                                      noteNameFromFrequency(params.nota) + ".wav");
    const auto target = folder.getChildFile(name);

    juce::AudioBuffer<float> audio(exportChannels, (int)mono.size());
    for (int channel = 0; channel < exportChannels; ++channel)
        audio.copyFrom(channel, 0, mono.data(), (int)mono.size());

    // Nothing broken is ever offered to drag out.
    return replaceWithWav(target, audio) ? target : juce::File();
}
