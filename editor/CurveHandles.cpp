/*
 * Describes every draggable handle of the four curve editors as a row of constant data, pairing a
 * function that places the handle with one that turns a pointer step into parameter values. A
 * press is matched to a row by hitTest within the table for the current tab, and findHandle gets
 * back to a row from its id alone. The row's drag function then works from what the press recorded
 * and the current parameters. Nothing here writes a parameter or keeps changing state: a drag only
 * returns ids and values for its caller to apply. Row order settles overlapping presses, while a
 * separate index array settles the painting order.
 */
#include "editor/CurveHandles.h"

#include <algorithm>

namespace bui::curves
{
namespace
{
using Point = juce::Point<float>;

HandleValues set(const char* id, double value)
{
    // Only the first slot is filled; the second keeps a null id, so readers must stop at count.
    HandleValues v;
    v.values[0] = {id, (float)value, false};
    v.count = 1;
    return v;
}

HandleValues set(const char* firstID, double first, const char* secondID, double second)
{
    // The values keep the order of the arguments, and a reader sees the second one only because
    // count is raised to 2.
    HandleValues v = set(firstID, first);
    v.values[1] = {secondID, (float)second, false};
    v.count = 2;
    return v;
}

// Shapes and the body: relative and vertical, 250 px over the whole -1 .. 1.
double bendFromDrag(const DragPointer& d)
{
    // Screen y grows downwards, so startY - y is positive for an upward drag. From 0, 50 px up
    // gives 50 * 0.008 = 0.4, or 0.1 at sensitivity 0.25. Each step starts again from the value at
    // the press, so rounding and clamping do not build up over a drag.
    return std::clamp((double)d.startValue + (double)(d.startY - d.y) * 0.008 * (double)d.sensitivity, -1.0,
                      1.0);
}

Point pitchPoint(const HandleFrame& f, double ms, double hz)
{
    return {timeToX(f.plot, f.spanMs, ms), frequencyToY(f.plot, hz)};
}

Point shapeDiamond(const HandleFrame& f, int segment)
{
    // The height is read from the sweep at the same time that gives x, so the diamond stays on the
    // curve when its bend changes.
    const double middle = PitchSweep::segmentMiddleMs(f.params, segment);
    return pitchPoint(f, middle, PitchSweep(f.params).at(middle));
}

// The CLICK rows: two halves of the plot, the handles a little above each row's middle.
float clickHandleY(const Plot& plot, int row)
{
    // With a plot 200 px high each row is 100 px, so row 0 sits at 50 - 32 = 18 px below the top
    // and row 1 at 118 px.
    const float rowHeight = 0.5f * plot.h;
    return plot.y0 + ((float)row + 0.5f) * rowHeight - 0.32f * rowHeight;
}

double clickPointerMs(const DragPointer& d)
{
    // The time is worked out again from x because timeMs belongs to the span of the kick, while
    // this editor has its own fixed axis.
    return clickXToTime(d.plot, d.x);
}

// clang-format off
const Handle pitchHandles[] = {
    {3, HandleLook::circle, {"len", "nota"}, "nota",
     [](const HandleFrame& f) { return pitchPoint(f, f.params.len, f.params.nota); },
     [](const DragPointer& d, const KickParams& p)
     { return set("len", std::max(d.timeMs, (double)p.pt2 + 10.0), "nota", d.frequencyHz); },
     nullptr, 0},
    {2, HandleLook::circle, {"pt2", "pf2"}, "pf2",
     [](const HandleFrame& f) { return pitchPoint(f, f.params.pt2, f.params.pf2); },
     [](const DragPointer& d, const KickParams& p)
     {
         // The bounds are tested by hand because std::clamp is undefined when its low bound
         // exceeds its high one, which would happen with len less than 6 ms after pt1. With pt1 at
         // 40 and len at 300, a pointer at 20 ms gives 41 and one at 400 ms gives 295.
         const double earliest = (double)p.pt1 + 1.0;
         return set("pt2", d.timeMs < earliest ? earliest : std::min(d.timeMs, (double)p.len - 5.0), "pf2",
                    d.frequencyHz);
     },
     nullptr, 0},
    {1, HandleLook::circle, {"pt1", "pf1"}, "pf1",
     [](const HandleFrame& f) { return pitchPoint(f, f.params.pt1, f.params.pf1); },
     [](const DragPointer& d, const KickParams& p)
     { return set("pt1", d.timeMs < 0.5 ? 0.5 : std::min(d.timeMs, (double)p.pt2 - 1.0), "pf1", d.frequencyHz); },
     nullptr, 0},
    {0, HandleLook::circle, {"pf0", nullptr}, "pf0",
     [](const HandleFrame& f) { return pitchPoint(f, 0.0, f.params.pf0); },
     [](const DragPointer& d, const KickParams&) { return set("pf0", d.frequencyHz); },
     nullptr, 0},
    {10, HandleLook::diamond, {"pc1", nullptr}, "pc1",
     [](const HandleFrame& f) { return shapeDiamond(f, 1); },
     [](const DragPointer& d, const KickParams&) { return set("pc1", bendFromDrag(d)); },
     [](const KickParams& p) { return p.pc1; }, 0},
    {11, HandleLook::diamond, {"pc2", nullptr}, "pc2",
     [](const HandleFrame& f) { return shapeDiamond(f, 2); },
     [](const DragPointer& d, const KickParams&) { return set("pc2", bendFromDrag(d)); },
     [](const KickParams& p) { return p.pc2; }, 0},
    {12, HandleLook::diamond, {"pc3", nullptr}, "pc3",
     [](const HandleFrame& f) { return shapeDiamond(f, 3); },
     [](const DragPointer& d, const KickParams&) { return set("pc3", bendFromDrag(d)); },
     [](const KickParams& p) { return p.pc3; }, 0},
};
// Diamonds under the points: the points are drawn last, in time order.
const int pitchPaintOrder[] = {4, 5, 6, 3, 2, 1, 0};

// The hold handle is drawn at att + hold, so its drag subtracts att: a pointer at 30 ms with att
// at 5 sets hold to 25. With hold at 0 it lies exactly on the att handle, and its earlier row
// means the press takes hold, which can then be pulled out to the right.
const Handle volumeHandles[] = {
    {22, HandleLook::circle, {"len", nullptr}, "len",
     [](const HandleFrame& f) { return Point(timeToX(f.plot, f.spanMs, f.params.len), levelToY(f.plot, 0.0)); },
     [](const DragPointer& d, const KickParams&) { return set("len", std::clamp(d.timeMs, 50.0, 3000.0)); },
     nullptr, 0},
    {21, HandleLook::circle, {"hold", nullptr}, "hold",
     [](const HandleFrame& f)
     { return Point(timeToX(f.plot, f.spanMs, f.params.att + f.params.hold), levelToY(f.plot, 1.0)); },
     [](const DragPointer& d, const KickParams& p)
     { return set("hold", std::clamp(d.timeMs - (double)p.att, 0.0, 400.0)); },
     nullptr, 0},
    {20, HandleLook::circle, {"att", nullptr}, "att",
     [](const HandleFrame& f) { return Point(timeToX(f.plot, f.spanMs, f.params.att), levelToY(f.plot, 1.0)); },
     [](const DragPointer& d, const KickParams&) { return set("att", std::clamp(d.timeMs, 0.0, 20.0)); },
     nullptr, 0},
    {23, HandleLook::diamond, {"body", nullptr}, "body",
     [](const HandleFrame& f)
     {
         // One time feeds both coordinates, so the diamond rides on the envelope as body reshapes
         // it.
         const double middle = decayMiddleMs(f.params);
         return Point(timeToX(f.plot, f.spanMs, middle), levelToY(f.plot, ampEnvelope(f.params, middle)));
     },
     [](const DragPointer& d, const KickParams&) { return set("body", bendFromDrag(d)); },
     [](const KickParams& p) { return p.body; }, 0},
};
// Indices into the rows above, not ids: the body diamond is painted last, over the points,
// although it is the last to be tested for a hit.
const int volumePaintOrder[] = {2, 1, 0, 3};

// A length handle sits at start + len and its drag subtracts the start, so a pointer at 25 ms with
// a start of 10 sets 15. Moving a start leaves the length value alone, so both handles of the row
// travel together. The 5 ms minimum keeps the length handle to the right of its start.
const Handle clickHandles[] = {
    {30, HandleLook::circle, {"ca_start", nullptr}, "ca_start",
     [](const HandleFrame& f) { return Point(clickTimeToX(f.plot, f.params.ca_start), clickHandleY(f.plot, 0)); },
     [](const DragPointer& d, const KickParams&) { return set("ca_start", std::clamp(clickPointerMs(d), 0.0, 60.0)); },
     nullptr, 0},
    {31, HandleLook::diamond, {"ca_len", nullptr}, "ca_len",
     [](const HandleFrame& f)
     { return Point(clickTimeToX(f.plot, f.params.ca_start + f.params.ca_len), clickHandleY(f.plot, 0)); },
     [](const DragPointer& d, const KickParams& p)
     { return set("ca_len", std::clamp(clickPointerMs(d) - (double)p.ca_start, 5.0, 300.0)); },
     nullptr, 0},
    {32, HandleLook::circle, {"cb_start", nullptr}, "cb_start",
     [](const HandleFrame& f) { return Point(clickTimeToX(f.plot, f.params.cb_start), clickHandleY(f.plot, 1)); },
     [](const DragPointer& d, const KickParams&) { return set("cb_start", std::clamp(clickPointerMs(d), 0.0, 60.0)); },
     nullptr, 1},
    {33, HandleLook::diamond, {"cb_len", nullptr}, "cb_len",
     [](const HandleFrame& f)
     { return Point(clickTimeToX(f.plot, f.params.cb_start + f.params.cb_len), clickHandleY(f.plot, 1)); },
     [](const DragPointer& d, const KickParams& p)
     { return set("cb_len", std::clamp(clickPointerMs(d) - (double)p.cb_start, 5.0, 300.0)); },
     nullptr, 1},
};
const int clickPaintOrder[] = {0, 1, 2, 3};

// The drive range is the linear 0 .. 1, so its normalised value is the drive itself.
const Handle driveHandles[] = {
    {40, HandleLook::none, {"drive", nullptr}, "drive",
     [](const HandleFrame& f) { return f.plot.area().getCentre(); },
     [](const DragPointer& d, const KickParams&)
     {
         // Built by hand because set() marks its values as not normalised. At 0.004 per pixel the
         // full range takes 250 px, and 100 px up from 0.2 gives 0.6.
         HandleValues v;
         v.values[0] = {"drive", (float)std::clamp((double)d.startValue + (double)(d.startY - d.y) * 0.004 *
                                                       (double)d.sensitivity, 0.0, 1.0), true};
         v.count = 1;
         return v;
     },
     [](const KickParams& p) { return p.drive; }, 0},
};
const int drivePaintOrder[] = {0};
// clang-format on

template <size_t n> constexpr HandleTable tableOf(const Handle (&handles)[n], const int (&paintOrder)[n])
{
    // Both arrays must have the same length n, so a row added without a paint index fails to
    // compile. The table only points at the arrays, which therefore have to be static.
    return {handles, (int)n, paintOrder};
}

// The position in this array is the tab number, with the drive table last as the fallback.
const HandleTable tables[] = {tableOf(pitchHandles, pitchPaintOrder),
                              tableOf(volumeHandles, volumePaintOrder),
                              tableOf(clickHandles, clickPaintOrder), tableOf(driveHandles, drivePaintOrder)};
} // namespace

const HandleTable& handleTableForTab(int tab) noexcept
{
    return tables[tab >= 0 && tab <= 2 ? tab : 3];
}

const Handle* findHandle(int id) noexcept
{
    // The first match is returned across all tables, so an id must be unique over the four of them
    // and not just within its own.
    for (const auto& table : tables)
        for (const auto& handle : table)
            if (handle.id == id)
                return &handle;
    return nullptr;
}

const Handle* hitTest(const HandleTable& table, const HandleFrame& frame, juce::Point<float> press) noexcept
{
    // The first row within reach wins even if a later one is nearer: 13 px from the first and 2 px
    // from the second still picks the first.
    for (const auto& handle : table)
    {
        // The plot's bounds matter only to a handle without a look. The others can be hit outside
        // the plot, as with the len point at level 0, which lies on the bottom edge with half of
        // its circle below it.
        const bool hit = handle.look == HandleLook::none
                             ? frame.plot.contains(press)
                             : press.getDistanceFrom(handle.position(frame)) < hitRadius;
        if (hit)
            return &handle;
    }
    return nullptr;
}
} // namespace bui::curves
