#include "editor/Content.h"
#include "editor/FileDrop.h"
#include "processor/BomboProcessor.h"

namespace bui
{
namespace
{
constexpr int keyboardChannel = 1;
constexpr float keyboardVelocity = 0.9f;
constexpr int dragOutDistance = 8; // pixels the pointer must travel (more than) before the export starts

// Position along the slider as a normalised 0 to 1 value, clamped so that a drag past either end
// holds the limit: for a zone at x 100 and 200 wide, x 150 gives 0.25.
float sliderValueAt(const SliderZone& zone, float x)
{
    return juce::jlimit(0.0f, 1.0f, (x - zone.area.getX()) / zone.area.getWidth());
}
} // namespace

void Content::mouseDown(const juce::MouseEvent& event)
{
    const auto p = event.position;

    commitAndCloseValueEditor();

    // Anything a press before this one still holds is let go first, so nothing is left sounding.
    releasePress();
    exportArmed = false;

    if (const int note = keyboardNoteAt(p); note >= 0)
    {
        heldNote = note;
        processor->keyboardState.noteOn(keyboardChannel, note, keyboardVelocity);
        repaintKeyboard();
        return;
    }

    // PROBAR always looks the same; the key it lights is the timer's to repaint.
    if (layout::auditionButton.contains(p))
    {
        processor->audition(true);
        auditioning = true;
        return;
    }
    if (layout::dragOutExport.contains(p))
    {
        exportArmed = true;
        return;
    }

    if (const auto* zone = findSliderZone(p))
    {
        processor->pushUndoState();
        sliderDragParamId = zone->paramID;
        if (auto* parameter = processor->parameters.getParameter(sliderDragParamId))
        {
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost(sliderValueAt(*zone, p.x));
        }
        repaint();
        return;
    }

    if (curveArea.contains(p) && curveMouseDown(p))
    {
        processor->pushUndoState();
        frozenSpanMs = (double)processor->parameters.getRawParameterValue("len")->load() * 1.04;
        dragStartY = p.y;
        return;
    }

    if (const auto* zone = findHitZone(p))
    {
        // The callback may repaint (and so rebuild the zone list): call a copy.
        const auto onClick = zone->onClick;
        if (onClick)
            onClick(event);
    }
    repaint();
}

void Content::mouseDrag(const juce::MouseEvent& event)
{
    if (heldNote >= 0)
    {
        const int note = keyboardNoteAt(event.position);
        if (note >= 0 && note != heldNote)
        {
            processor->keyboardState.noteOff(keyboardChannel, heldNote, 0.0f);
            heldNote = note;
            processor->keyboardState.noteOn(keyboardChannel, note, keyboardVelocity);
            repaintKeyboard();
        }
        return;
    }

    if (exportArmed && event.getDistanceFromDragStart() > dragOutDistance)
    {
        exportArmed = false;
        // Only a file that was written whole is offered; a failed export starts no drag and shows nothing.
        const auto file = processor->exportKickToWav();
        if (file.existsAsFile() && startFileDrag)
            startFileDrag(file);
    }

    if (sliderDragParamId.isNotEmpty())
    {
        if (auto* parameter = processor->parameters.getParameter(sliderDragParamId))
            for (const auto& zone : sliderZones)
                if (zone.paramID == sliderDragParamId)
                    parameter->setValueNotifyingHost(sliderValueAt(zone, event.position.x));
        repaint();
    }

    if (dragHandle >= 0)
    {
        curveMouseDrag(event);
        repaint();
    }
}

void Content::mouseUp(const juce::MouseEvent&)
{
    // After a handle drag the axis follows the length again, and the preview's columns with it at once. A
    // released key changes only the keyboard, the audition nothing that is not the timer's to repaint.
    const bool endsHandleDrag = dragHandle >= 0;
    const bool endsKey = heldNote >= 0;
    const bool endsAudition = auditioning;
    releasePress();
    if (endsHandleDrag)
        refreshPreview();
    if (endsKey)
        repaintKeyboard();
    else if (!endsAudition)
        repaint();
}

// Members are reset only after they have been used to find what to end, so a second call with
// nothing held ends nothing.
void Content::releasePress()
{
    if (heldNote >= 0)
    {
        processor->keyboardState.noteOff(keyboardChannel, heldNote, 0.0f);
        heldNote = -1;
    }
    if (auditioning)
    {
        processor->audition(false);
        auditioning = false;
    }
    if (sliderDragParamId.isNotEmpty())
        if (auto* parameter = processor->parameters.getParameter(sliderDragParamId))
            parameter->endChangeGesture();
    if (dragHandle >= 0)
        for (const char* id : gestureParamIds)
            if (auto* parameter = processor->parameters.getParameter(id))
                parameter->endChangeGesture();
    gestureParamIds.clear();
    dragHandle = -1;
    sliderDragParamId.clear();
}

void Content::mouseDoubleClick(const juce::MouseEvent& event)
{
    const auto p = event.position;
    // The handle lookup begins no gesture: a double click only opens the field.
    if (const int handle = curveArea.contains(p) ? curveHandleAt(p) : -1; handle >= 0)
    {
        const char* id = valueParameterForHandle(handle);
        if (auto* parameter = processor->parameters.getParameter(id != nullptr ? id : "drive"))
            showValueEditor(*parameter, {(int)p.x - 70, (int)p.y + 14, 140, 28});
        return;
    }

    for (const auto& zone : sliderZones)
    {
        if (!zone.area.contains(p))
            continue;
        if (auto* parameter = processor->parameters.getParameter(zone.paramID))
        {
            const auto& a = zone.area;
            showValueEditor(*parameter, {juce::roundToInt(a.getX()), juce::roundToInt(a.getY()),
                                         juce::roundToInt(a.getWidth()), 28});
            return;
        }
    }
}

bool Content::isInterestedInFileDrag(const juce::StringArray&)
{
    // Every file drag is taken, and filesDropped ignores one without an audio file: JUCE 7's peer forgets
    // the component under the pointer only after a drop that was taken, so after a refused drop the next
    // drag straight onto the panel would find no target.
    return true;
}

void Content::filesDropped(const juce::StringArray& files, int x, int y)
{
    // Of several files, the first audio one counts (a text file dragged along with it is ignored); a drop
    // without one does nothing.
    const auto path = drop::firstAudioPath(files);
    if (path.isEmpty())
        return;
    const juce::File file(path);

    const auto target = drop::targetAt({(float)x, (float)y});
    if (target == drop::Target::keyDetection)
    {
        applyDetectedKey(file);
        return;
    }
    // A target other than key detection or clickA loads slot 1.
    processor->loadUserClick(target == drop::Target::clickA ? 0 : 1, file);
    lastPreviewHash = -1.0;
    repaintAll();
}
} // namespace bui
