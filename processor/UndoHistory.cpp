#include "processor/BomboProcessor.h"

// Undo, redo and A/B all rest on one kind of snapshot: the whole parameter tree written out as XML text.
// Only parameter values come back from a snapshot; the preset name, click samples and theme stay.

namespace
{
constexpr size_t maximumUndoSteps = 60;

juce::String takeSnapshot(juce::AudioProcessorValueTreeState& parameters)
{
    if (auto xml = parameters.copyState().createXml())
        return xml->toString();
    return {};
}

void restoreSnapshot(juce::AudioProcessorValueTreeState& parameters, const juce::String& snapshot)
{
    if (auto xml = juce::parseXML(snapshot))
        parameters.replaceState(juce::ValueTree::fromXml(*xml));
}
} // namespace

void BomboProcessor::pushUndoState()
{
    redoStack.clear();
    const auto snapshot = takeSnapshot(parameters);
    if (snapshot.isEmpty())
        return;
    undoStack.push_back(snapshot);
    if (undoStack.size() > maximumUndoSteps)
        undoStack.erase(undoStack.begin());
}

void BomboProcessor::undo()
{
    if (undoStack.empty())
        return;
    const auto current = takeSnapshot(parameters);
    if (current.isNotEmpty())
        redoStack.push_back(current);
    restoreSnapshot(parameters, undoStack.back());
    undoStack.pop_back();
}

void BomboProcessor::redo()
{
    if (redoStack.empty())
        return;
    const auto current = takeSnapshot(parameters);
    if (current.isNotEmpty())
        undoStack.push_back(current);
    restoreSnapshot(parameters, redoStack.back());
    redoStack.pop_back();
}

void BomboProcessor::toggleAB()
{
    const auto current = takeSnapshot(parameters);
    abSlots[abIndex] = current;
    abIndex = 1 - abIndex;
    // The first switch into a slot that was never used copies the current sound, so nothing changes.
    if (abSlots[abIndex].isNotEmpty())
        restoreSnapshot(parameters, abSlots[abIndex]);
    else
        abSlots[abIndex] = current;
}
