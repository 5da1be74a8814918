/*
 * Sets the kick's note from the musical key of an audio file. A file picked in the asynchronous
 * chooser reaches applyDetectedKey, which stores the key's description as the status text shown in
 * the left column and writes the matching frequency to the "nota" parameter.
 */
#include "processor/KeyDetection.h"
#include "editor/Content.h"
#include "processor/BomboProcessor.h"

#include <cmath>

namespace bui
{
void Content::applyDetectedKey(const juce::File& file)
{
    int key = 0;
    bool minor = false;
    if (!detectKey(file, key, minor))
    {
        processor->keyStatusText = "no se pudo leer";
        repaint();
        return;
    }

    processor->keyStatusText = describeKey(key, minor);
    // Equal temperament around MIDI 69 = 440 Hz: note 33 gives 440 x 2^(-36/12) = 55 Hz.
    const double noteHz = 440.0 * std::pow(2.0, (kickNoteForKey(key) - 69) / 12.0);
    // Pushed before the write so undo returns to the previous note; an unreadable file has already
    // returned and adds no undo step.
    processor->pushUndoState();
    processor->setParameterValue("nota", (float)noteHz);
    repaint();
    repaintAll();
}

void Content::chooseKeyTrack()
{
    fileChooser = std::make_unique<juce::FileChooser>("Elige tu beat o tu tema para sacar la tonalidad",
                                                      juce::File(), "*.wav;*.aif;*.aiff;*.flac;*.mp3", true);
    // The call returns before a file is picked, so the chooser lives in a member; a local one
    // would be destroyed here and take the dialog with it.
    fileChooser->launchAsync(
        juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
        [panel = juce::Component::SafePointer<Content>(this)](const juce::FileChooser& chooser)
        {
            const auto file = chooser.getResult();
            // The panel may be deleted while the dialog is open, which nulls the pointer;
            // cancelling yields an empty File.
            if (panel != nullptr && file != juce::File() && file.existsAsFile())
                panel->applyDetectedKey(file);
        });
}
} // namespace bui
