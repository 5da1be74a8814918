#pragma once

#include "editor/CurvePlot.h"
#include "engine/KickParams.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// The handles of the four curve editors as data: one table per editor, read by its painter, by the hit
// test and by the drag. Positions and drag rules are plain functions of the parameters and the pointer.
namespace bui::curves
{
enum class HandleLook
{
    circle,  // a point: moves with the pointer
    diamond, // a shape or length: relative or horizontal drag
    none     // the whole plot is the handle (DRIVE)
};

// Where the handles are drawn: the plot, the visible time span and the parameter values.
struct HandleFrame
{
    Plot plot;
    double spanMs;
    const KickParams& params;
};

// The pointer of a drag step, with what the press recorded.
struct DragPointer
{
    Plot plot;
    float x, y;
    double timeMs;      // x on the span frozen at the press
    double frequencyHz; // y on the frequency axis, snapped when SNAP is on
    float startY, startValue;
    float sensitivity; // 1, or 0.25 with Shift
};

// What one drag step sets, in order. A normalised value goes to the host as it stands (the drive).
struct HandleValues
{
    struct Value
    {
        const char* parameterID;
        float value;
        bool normalised;
    };
    std::array<Value, 2> values{};
    int count = 0;
};

struct Handle
{
    int id;
    HandleLook look;
    // The parameters whose change gestures a press begins: string literals, so they outlive any press.
    std::array<const char*, 2> gestureIDs;
    const char* valueParameterID; // what a double click edits
    juce::Point<float> (*position)(const HandleFrame&);
    HandleValues (*drag)(const DragPointer&, const KickParams&);
    // The value that a relative drag starts from; null for the absolute handles.
    float (*startValue)(const KickParams&);
    int row; // the CLICK editor's row (0 A, 1 B); 0 elsewhere
};

// The handles of one editor in the order the hit test tries them (the first hit wins), and the order in
// which its painter draws them (indices into the handles).
struct HandleTable
{
    const Handle* handles;
    int count;
    const int* paintOrder;

    const Handle* begin() const noexcept { return handles; }
    const Handle* end() const noexcept { return handles + count; }
};

// The table of tab 0 PITCH, 1 VOLUMEN, 2 CLICK, any other value DRIVE.
const HandleTable& handleTableForTab(int tab) noexcept;

// The handle with that id in any table, or null.
const Handle* findHandle(int id) noexcept;

// A point handle is hit strictly within this distance of its centre (design pixels).
inline constexpr float hitRadius = 14.0f;

// The first handle of the table under the press, or null.
const Handle* hitTest(const HandleTable& table, const HandleFrame& frame, juce::Point<float> press) noexcept;
} // namespace bui::curves
