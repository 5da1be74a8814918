/*
 * Turns mouse input on the curve area into parameter changes. A press finds the handle under the
 * pointer, begins its gestures and stores the start value; each drag then passes the pointer in
 * plot units to the handle's own drag rule and writes the values it returns. The handle tables
 * hold the rules, so this code is the same for all four editors.
 */
#include "editor/Content.h"
#include "editor/CurveHandles.h"
#include "processor/BomboProcessor.h"

namespace bui
{
int Content::curveHandleAt(juce::Point<float> p) const
{
    const KickParams params = processor->readKickParams();
    const auto* handle =
        curves::hitTest(curves::handleTableForTab(curveTab), {plot(), visibleSpanMs(), params}, p);
    return handle != nullptr ? handle->id : -1;
}

bool Content::curveMouseDown(juce::Point<float> p)
{
    const auto* handle = curves::findHandle(curveHandleAt(p));
    if (handle == nullptr)
        return false;

    // From here on visibleSpanMs returns frozenSpanMs. Neither that nor dragStartY is set here, so
    // both must be valid before the first drag.
    dragHandle = handle->id;
    std::vector<const char*> ids;
    for (const char* id : handle->gestureIDs)
        if (id != nullptr)
            ids.push_back(id);
    beginHandleGestures(std::move(ids));
    dragStartValue = handle->startValue != nullptr ? handle->startValue(processor->readKickParams()) : 0.0f;
    return true;
}

void Content::curveMouseDrag(const juce::MouseEvent& event)
{
    const auto* handle = curves::findHandle(dragHandle);
    if (handle == nullptr)
        return;

    const KickParams params = processor->readKickParams();
    const auto position = event.position;
    // Time and frequency are already converted, the latter snapped if SNAP is on. Shift scales by
    // a quarter for fine moves.
    const curves::DragPointer pointer{plot(),
                                      position.x,
                                      position.y,
                                      xToTime(position.x),
                                      snapFrequency(yToFrequency(position.y)),
                                      dragStartY,
                                      dragStartValue,
                                      event.mods.isShiftDown() ? 0.25f : 1.0f};
    const auto values = handle->drag(pointer, params);
    // Normalised values go to the host as they are; the others are in real units and need the
    // range conversion.
    for (int i = 0; i < values.count; ++i)
    {
        const auto& v = values.values[(size_t)i];
        if (!v.normalised)
            setHandleValue(v.parameterID, v.value);
        else if (auto* parameter = processor->parameters.getParameter(v.parameterID))
            parameter->setValueNotifyingHost(v.value);
    }
    repaint();
}

const char* Content::valueParameterForHandle(int handle) const
{
    const auto* found = curves::findHandle(handle);
    return found != nullptr ? found->valueParameterID : "drive";
}

void Content::beginHandleGestures(std::vector<const char*> ids)
{
    // Kept so that the same gestures can be ended on release. Only the pointers are stored, so the
    // id strings must outlive the press.
    gestureParamIds = std::move(ids);
    for (const char* id : gestureParamIds)
        if (auto* parameter = processor->parameters.getParameter(id))
            parameter->beginChangeGesture();
}

void Content::setHandleValue(const char* id, float value)
{
    if (auto* parameter = processor->parameters.getParameter(id))
    {
        const auto& range = parameter->getNormalisableRange();
        // Snaps in real units first, so the host receives a value the parameter can actually take.
        parameter->setValueNotifyingHost(range.convertTo0to1(range.snapToLegalValue(value)));
    }
}
} // namespace bui
