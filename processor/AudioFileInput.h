#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

// The one door through which audio files from outside (click samples, tracks for key detection) are
// opened: WAV, AIFF, FLAC, Ogg Vorbis and MP3 (decoded by libmpg123). Returns null for anything that is
// not a readable sound file: missing, empty, a folder, over 1 GiB, an unknown or corrupt format, a header
// with an impossible rate, no channels or more than 64, an uncompressed sample size other than 8, 16, 24
// or 32 bits, an uncompressed file whose header promises more frames than its bytes hold, or a WAV or AIFF
// header that JUCE's readers would take gigabytes or seconds to read (WavHeaderCheck.h, AiffHeaderCheck.h).
// Callers read at most the first `secondsRead` seconds (positive): an MP3's length, which only a walk
// through all its frames tells, is looked for no further, so a longer MP3 reports that many seconds.
// Callers still bound what they read by what they need, never by the header's length alone.
std::unique_ptr<juce::AudioFormatReader> openAudioFileReader(const juce::File& file, double secondsRead);

// Rates beyond this are not audio a producer would load; they only come from broken headers.
constexpr double highestAudioFileRate = 768000.0;
