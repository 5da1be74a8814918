/*
 * Presses, drags and releases the handles of the curve editors and checks the parameter values,
 * host gestures, undo steps and labels that result. Handle ids are grouped by tab: below 20 the
 * pitch curve on tab 0, the twenties the volume on tab 1, the thirties the clicks on tab 2, and 40
 * the drive on tab 3. The tab has to be set before a press, since a press finds only handles of
 * the tab shown. Single drags are rows of one table, each run as its own test. The last test
 * builds a whole editor, to destroy it during a drag.
 */
#include "CurveTestSupport.h"
#include "editor/BomboEditor.h"
#include "editor/HandleLabels.h"
#include "kit/Kit.h"

#include <cstring>
#include <functional>
#include <string>

using curve_test::set;
using curve_test::value;
using editor_test::GestureCounter;

namespace
{
const juce::ModifierKeys shift(juce::ModifierKeys::shiftModifier);

class CurveHandles : public testing::Test, public curve_test::CurvePanel
{
};

TEST_F(CurveHandles, HandlesSitWhereTheirValuesAre)
{
    // The default kick: span 436.8 ms over 794 px from x 408; 12 kHz at y 170 down to 20 Hz at y 504.
    const auto xAt = [](double ms) { return 408.0 + ms / 436.8 * 794.0; };
    // 600 is the ratio 12000 / 20, so the quotient of logarithms is 0 at 20 Hz and 1 at 12 kHz.
    // Half way, at y 337, lies their geometric mean, about 490 Hz.
    const auto yAt = [](double hz) { return 170.0 + 334.0 * (1.0 - std::log(hz / 20.0) / std::log(600.0)); };
    // The volume curve peaks at 0.8 of the plot's height, which puts its top at y 236.8. The click
    // tab has a 120 ms axis of its own, so 45 ms lies at x 705.75, and it is split into two halves
    // of 167 px with centres 83.5 and 250.5 px below the top.
    const struct
    {
        int tab, id;
        double x, y;
    } cases[] = {
        {0, 0, 408.0, yAt(2393.0)},
        {0, 1, xAt(6.0), yAt(234.0)},
        {0, 3, xAt(420.0), yAt(55.0)},
        {1, 20, xAt(0.5), 170.0 + 0.2 * 334.0},
        {1, 21, xAt(40.5), 170.0 + 0.2 * 334.0},
        {1, 22, xAt(420.0), 504.0},
        {2, 30, 408.0, 170.0 + 83.5 - 0.32 * 167.0},
        {2, 31, 408.0 + 794.0 * 45.0 / 120.0, 170.0 + 83.5 - 0.32 * 167.0},
        {2, 33, 408.0 + 794.0 * 45.0 / 120.0, 170.0 + 250.5 - 0.32 * 167.0},
    };
    for (const auto& c : cases)
    {
        content.curveTab = c.tab;
        const auto at = handleAt(c.id);
        EXPECT_NEAR(at.x, c.x, 0.01) << c.id;
        EXPECT_NEAR(at.y, c.y, 0.01) << c.id;
    }
    // The body diamond sits on the volume curve at the middle of the decay.
    set(processor, "body", -0.4f);
    const KickParams p = processor.readKickParams();
    // With the default 0.5 ms attack, 40 ms hold and 420 ms length, the decay runs from 40.5 to
    // 420 and its middle is 230.25 ms.
    const double middle = (double)(p.hold + p.att) + (double)(p.len - p.att - p.hold) * 0.5;
    EXPECT_NEAR(handleAt(23).y, 170.0 + 334.0 - ampEnvelope(p, middle) * 0.8 * 334.0, 0.01);
}

TEST_F(CurveHandles, APressHitsStrictlyWithinFourteenPixels)
{
    const auto centre = handleAt(0);
    // Exactly 14 px already misses, and a miss has to leave no trace: no drag handle and no open
    // gesture.
    EXPECT_FALSE(press(centre.translated(0.0f, -14.0f)));
    EXPECT_EQ(content.dragHandle, -1);
    EXPECT_TRUE(content.gestureParamIds.empty());
    EXPECT_TRUE(press(centre.translated(0.0f, -13.9f)));
    EXPECT_EQ(content.dragHandle, 0);
    release({});
    EXPECT_TRUE(press(centre.translated(9.8f, 9.8f))); // 13.86 px on the diagonal
    release({});
}

TEST_F(CurveHandles, FindingAHandleForADoubleClickBeginsNothing)
{
    GestureCounter gestures(*processor.parameters.getParameter("pf2"));
    EXPECT_EQ(content.curveHandleAt(handleAt(2).translated(5.0f, 5.0f)), 2);
    EXPECT_EQ(content.curveHandleAt({700.0f, 180.0f}), -1);
    EXPECT_EQ(gestures.begun, 0);
    EXPECT_EQ(content.dragHandle, -1);
    EXPECT_TRUE(content.gestureParamIds.empty());
}

TEST_F(CurveHandles, WhereHandlesOverlapTheLaterOneWins)
{
    // Each row's values bring two neighbours together, and the press goes to the exact centre of
    // the earlier one. In the first row point 1 is still 0.9 px to the right, so a nearest-handle
    // rule would pick 0; the higher id has to win.
    const struct
    {
        int tab;
        std::vector<std::pair<const char*, float>> values;
        int overlapping, expected;
    } cases[] = {
        {0, {{"pt1", 0.5f}, {"pf0", 1000.0f}, {"pf1", 1000.0f}}, 0, 1},
        {0, {{"pt1", 50.0f}, {"pt2", 50.0f}, {"pf1", 100.0f}, {"pf2", 100.0f}}, 1, 2},
        {0, {{"pt2", 50.0f}, {"len", 50.0f}, {"pf2", 55.0f}, {"nota", 55.0f}}, 2, 3},
        {1, {{"hold", 0.0f}}, 20, 21},
    };
    for (const auto& c : cases)
    {
        curve_test::CurvePanel panel;
        for (const auto& [id, v] : c.values)
            set(panel.processor, id, v);
        panel.content.curveTab = c.tab;
        ASSERT_TRUE(panel.press(panel.handleAt(c.overlapping)));
        EXPECT_EQ(panel.content.dragHandle, c.expected);
        panel.release({});
    }
}

TEST_F(CurveHandles, EachTabTakesOnlyItsOwnHandles)
{
    // 40 is missing because the drive has no point of its own; it is checked at the end.
    const int everyHandle[] = {0, 1, 2, 3, 10, 11, 12, 20, 21, 22, 23, 30, 31, 32, 33};
    const auto tabOf = [](int id) { return id < 20 ? 0 : id < 30 ? 1 : id < 40 ? 2 : 3; };
    for (int tab = 0; tab < 3; ++tab)
        for (int id : everyHandle)
        {
            // The position is taken with the handle's own tab shown, and only then does the tab
            // under test come up for the press.
            content.curveTab = tabOf(id);
            const auto at = handleAt(id);
            content.curveTab = tab;
            // A foreign position may still hit a handle of the shown tab by chance, so the press
            // is allowed to succeed, but only with one of that tab's ids.
            if (press(at))
                EXPECT_EQ(tabOf(content.dragHandle), tab) << "handle " << id << " on tab " << tab;
            release({});
        }

    // The whole plot takes the drive, beside the square too; the label margins do not.
    content.curveTab = 3;
    const auto plot = content.plot();
    for (juce::Point<float> inside :
         {juce::Point<float>(plot.x0, plot.y0), {plot.x0 + 20.0f, plot.y0 + 300.0f}})
    {
        EXPECT_TRUE(press(inside));
        EXPECT_EQ(content.dragHandle, 40);
        release({});
    }
    // The plot is half-open: x0 and y0 belong to it, while x0 + w and y0 + h are already outside.
    for (juce::Point<float> outside : {juce::Point<float>(plot.x0 - 1.0f, plot.y0 + 5.0f),
                                       {plot.x0 + plot.w, plot.y0 + 5.0f},
                                       {plot.x0 + 5.0f, plot.y0 + plot.h}})
    {
        EXPECT_FALSE(press(outside));
        EXPECT_EQ(content.dragHandle, -1);
    }
}

// One drag of one handle from its press to a pointer position, and the values it leaves.
struct DragCase
{
    const char* name;
    int tab, handle;
    std::vector<std::pair<const char*, float>> before;
    // Called after the press, so times are turned into pixels on the axis as it stands during the
    // drag.
    std::function<juce::Point<float>(bui::Content&, juce::Point<float> pressedAt)> pointer;
    bool withShift;
    // Parameters not listed here are not compared; some rows list a neighbour to show that it
    // stays put.
    std::vector<std::pair<const char*, float>> expected;
};

// Lets a row state its target in milliseconds and hertz; where a handle ignores one of the two,
// the value given for it is arbitrary.
juce::Point<float> atTime(bui::Content& c, double ms, double hz)
{
    return {c.timeToX(ms), c.frequencyToY(hz)};
}

// The click tab has its own time axis, and its handles move in time only, so y is given in raw
// pixels.
juce::Point<float> atClickTime(bui::Content& c, double ms, float y)
{
    return {bui::curves::clickTimeToX(c.plot(), ms), y};
}

// Screen y grows downwards, hence the minus; a negative count moves the pointer down.
juce::Point<float> up(juce::Point<float> from, float pixels)
{
    return from.translated(37.0f, -pixels); // sideways movement does nothing to relative handles
}

// Values a row does not set are the defaults. Snap is on, so pitches land on the nearest semitone:
// 1000 Hz gives 987.77 and 300 Hz gives 293.66. Diamonds add 0.008 per pixel, so 125 px lift pc1
// from -0.45 by 1.0 to 0.55, or with Shift by 0.25 to -0.20. The drive starts at 0.25 and gains
// 0.4 over 100 px. Limits between neighbours come on top of the range: with point 2 at 300 ms, a
// drag of point 1 to 250 is within the 299 ms limit but is still cut to 100.
const DragCase dragCases[] = {
    {"point 0 moves only in pitch",
     0,
     0,
     {},
     [](auto& c, auto) { return atTime(c, 50.0, 1000.0); },
     false,
     {{"pf0", 987.766603f}, {"pt1", 6.0f}}},
    {"point 1 follows the pointer",
     0,
     1,
     {},
     [](auto& c, auto) { return atTime(c, 20.0, 300.0); },
     false,
     {{"pt1", 20.0f}, {"pf1", 293.664768f}}},
    {"point 1 stops 1 ms before point 2",
     0,
     1,
     {},
     [](auto& c, auto) { return atTime(c, 200.0, 300.0); },
     false,
     {{"pt1", 89.0f}, {"pt2", 90.0f}}},
    {"point 1 never before 0.5 ms",
     0,
     1,
     {},
     [](auto& c, auto) { return atTime(c, -20.0, 300.0); },
     false,
     {{"pt1", 0.5f}}},
    {"point 1 then clamps to its range",
     0,
     1,
     {{"pt2", 300.0f}},
     [](auto& c, auto) { return atTime(c, 250.0, 300.0); },
     false,
     {{"pt1", 100.0f}}},
    {"point 2 stays 1 ms after point 1",
     0,
     2,
     {},
     [](auto& c, auto) { return atTime(c, 2.0, 80.0); },
     false,
     {{"pt2", 7.0f}, {"pf2", 77.781746f}}},
    {"point 2 stops 5 ms before the end",
     0,
     2,
     {},
     [](auto& c, auto) { return atTime(c, 430.0, 80.0); },
     false,
     {{"pt2", 415.0f}}},
    {"the end point stops 10 ms after point 2",
     0,
     3,
     {},
     [](auto& c, auto) { return atTime(c, 20.0, 41.0); },
     false,
     {{"len", 100.0f}, {"nota", 41.203445f}}},
    {"the end point beyond the span",
     0,
     3,
     {},
     [](auto& c, auto) { return atTime(c, 900.0, 55.0); },
     false,
     {{"len", 900.0f}, {"nota", 55.0f}}},
    {"a diamond rises 0.008 per pixel",
     0,
     10,
     {},
     [](auto&, auto p) { return up(p, 125.0f); },
     false,
     {{"pc1", 0.55f}}},
    {"a quarter of that with Shift",
     0,
     10,
     {},
     [](auto&, auto p) { return up(p, 125.0f); },
     true,
     {{"pc1", -0.20f}}},
    {"a diamond clamps at 1", 0, 11, {}, [](auto&, auto p) { return up(p, 600.0f); }, false, {{"pc2", 1.0f}}},
    {"and at -1", 0, 12, {}, [](auto&, auto p) { return up(p, -600.0f); }, false, {{"pc3", -1.0f}}},
    {"250 px cover the whole bend",
     0,
     12,
     {{"pc3", -1.0f}},
     [](auto&, auto p) { return up(p, 250.0f); },
     false,
     {{"pc3", 1.0f}}},
    {"1000 px with Shift",
     0,
     12,
     {{"pc3", -1.0f}},
     [](auto&, auto p) { return up(p, 1000.0f); },
     true,
     {{"pc3", 1.0f}}},
    {"the attack follows the pointer",
     1,
     20,
     {},
     [](auto& c, auto) { return atTime(c, 7.5, 12000.0); },
     false,
     {{"att", 7.5f}, {"hold", 40.0f}}},
    {"the attack stops at 20 ms",
     1,
     20,
     {},
     [](auto& c, auto) { return atTime(c, 60.0, 20.0); },
     false,
     {{"att", 20.0f}}},
    {"the attack stops at 0",
     1,
     20,
     {},
     [](auto& c, auto) { return atTime(c, -9.0, 20.0); },
     false,
     {{"att", 0.0f}}},
    {"the hold is measured from the attack",
     1,
     21,
     {},
     [](auto& c, auto) { return atTime(c, 100.5, 50.0); },
     false,
     {{"hold", 100.0f}, {"att", 0.5f}}},
    {"the hold never goes negative",
     1,
     21,
     {},
     [](auto& c, auto) { return atTime(c, 0.0, 50.0); },
     false,
     {{"hold", 0.0f}}},
    {"the hold stops at 400 ms",
     1,
     21,
     {{"len", 3000.0f}},
     [](auto& c, auto) { return atTime(c, 900.0, 50.0); },
     false,
     {{"hold", 400.0f}}},
    {"the end stops at 50 ms",
     1,
     22,
     {},
     [](auto& c, auto) { return atTime(c, 10.0, 50.0); },
     false,
     {{"len", 50.0f}}},
    {"the end stops at 3000 ms",
     1,
     22,
     {},
     [](auto& c, auto) { return atTime(c, 5000.0, 50.0); },
     false,
     {{"len", 3000.0f}}},
    {"the body diamond is relative",
     1,
     23,
     {{"body", 0.2f}},
     [](auto&, auto p) { return up(p, -50.0f); },
     false,
     {{"body", -0.2f}}},
    {"a click start follows the pointer",
     2,
     30,
     {},
     [](auto& c, auto) { return atClickTime(c, 12.0, 0.0f); },
     false,
     {{"ca_start", 12.0f}, {"ca_len", 45.0f}}},
    {"a click start stops at 60 ms",
     2,
     30,
     {},
     [](auto& c, auto) { return atClickTime(c, 100.0, 900.0f); },
     false,
     {{"ca_start", 60.0f}}},
    {"a click start stops at 0",
     2,
     32,
     {{"cb_start", 20.0f}},
     [](auto& c, auto) { return atClickTime(c, -10.0, 300.0f); },
     false,
     {{"cb_start", 0.0f}, {"cb_len", 45.0f}}},
    {"a click end sets the length from the start",
     2,
     31,
     {{"ca_start", 10.0f}},
     [](auto& c, auto) { return atClickTime(c, 100.0, 0.0f); },
     false,
     {{"ca_len", 90.0f}, {"ca_start", 10.0f}}},
    {"a click end left of its start gives 5 ms",
     2,
     33,
     {{"cb_start", 30.0f}},
     [](auto& c, auto) { return atClickTime(c, 12.0, 0.0f); },
     false,
     {{"cb_len", 5.0f}}},
    {"the drive rises 0.004 per pixel",
     3,
     40,
     {},
     [](auto&, auto p) { return up(p, 100.0f); },
     false,
     {{"drive", 0.65f}}},
    {"a quarter of that with Shift",
     3,
     40,
     {},
     [](auto&, auto p) { return up(p, 100.0f); },
     true,
     {{"drive", 0.35f}}},
    {"the drive clamps at 0",
     3,
     40,
     {},
     [](auto&, auto p) { return up(p, -300.0f); },
     false,
     {{"drive", 0.0f}}},
};

class EveryDragRule : public testing::TestWithParam<DragCase>
{
};

TEST_P(EveryDragRule, LeavesTheValuesItPromises)
{
    const DragCase& c = GetParam();
    curve_test::CurvePanel panel;
    for (const auto& [id, v] : c.before)
        set(panel.processor, id, v);
    panel.content.curveTab = c.tab;
    const auto pressedAt = c.handle == 40 ? juce::Point<float>(700.0f, 300.0f) : panel.handleAt(c.handle);
    ASSERT_TRUE(panel.press(pressedAt));
    ASSERT_EQ(panel.content.dragHandle, c.handle);
    const auto to = c.pointer(panel.content, pressedAt);
    // Shift is held for the move only; the press is given no modifier.
    panel.dragTo(to, c.withShift ? shift : juce::ModifierKeys());
    panel.release(to);
    // The tolerance grows with the value: 0.002 for anything up to 1, and about 2 Hz for 987.77.
    for (const auto& [id, expected] : c.expected)
        EXPECT_NEAR(value(panel.processor, id), expected, 2e-3f * std::max(1.0f, std::abs(expected))) << id;
}

INSTANTIATE_TEST_SUITE_P(Handles, EveryDragRule, testing::ValuesIn(dragCases),
                         [](const testing::TestParamInfo<DragCase>& info)
                         {
                             // GoogleTest wants names that are unique and made of letters, digits
                             // and underscores. The index keeps apart the two rows that are both
                             // called "a quarter of that with Shift".
                             std::string name = std::to_string(info.index) + "_";
                             for (const char* s = info.param.name; *s != 0; ++s)
                                 name += std::isalnum((unsigned char)*s) ? *s : '_';
                             return name;
                         });

TEST_F(CurveHandles, SnapAppliesOnlyToThePitchPointsFrequencies)
{
    for (bool snap : {true, false})
    {
        curve_test::CurvePanel panel;
        panel.content.snapEnabled = snap;
        ASSERT_TRUE(panel.press(panel.handleAt(2)));
        // 61 Hz lies between the semitones 58.27 and 61.74, so snapping moves it up to the latter.
        const auto to = panel.pitchPoint(123.4, 61.0);
        panel.dragTo(to);
        panel.release(to);
        EXPECT_NEAR(value(panel.processor, "pf2"), snap ? 61.735413f : 61.0f, 0.01f);
        EXPECT_NEAR(value(panel.processor, "pt2"), 123.4f, 0.01f); // times never snap
    }
}

TEST_F(CurveHandles, OneDragIsOneGestureOfEachParameterAndOneUndoStep)
{
    auto& pt1 = *processor.parameters.getParameter("pt1");
    auto& pf1 = *processor.parameters.getParameter("pf1");
    // Attached before the press, so that the begin calls it makes are counted.
    GestureCounter timeGestures(pt1), pitchGestures(pf1);
    const size_t undoBefore = processor.undoStack.size();
    const float pt1Before = value(processor, "pt1");

    ASSERT_TRUE(press(handleAt(1)));
    for (int step = 1; step <= 6; ++step)
        dragTo(pitchPoint(6.0 + 4.0 * step, 234.0 + 30.0 * step));
    // The release point is the origin, far from the last drag position of 30 ms. That pt1 still
    // reads 30 below shows that the release itself moves nothing.
    release({});

    EXPECT_EQ(timeGestures.begun, 1);
    EXPECT_EQ(timeGestures.ended, 1);
    EXPECT_EQ(pitchGestures.begun, 1);
    EXPECT_EQ(pitchGestures.ended, 1);
    EXPECT_GE(timeGestures.valueChanges, 6);
    EXPECT_EQ(processor.undoStack.size(), undoBefore + 1);
    EXPECT_NEAR(value(processor, "pt1"), 30.0f, 0.01f);
    processor.undo();
    EXPECT_NEAR(value(processor, "pt1"), pt1Before, 1e-4f);
}

TEST_F(CurveHandles, TheAxisHoldsStillWhileTheEndIsDragged)
{
    // At the default length the axis spans 420 * 1.04 = 436.8 ms. If it followed the length during
    // the drag, the same pointer position would mean a new time at each move and the end would run
    // away from the pointer.
    const double spanBefore = content.visibleSpanMs();
    ASSERT_TRUE(press(handleAt(3)));
    dragTo(pitchPoint(600.0, 55.0));
    EXPECT_NEAR(value(processor, "len"), 600.0f, 0.01f);
    EXPECT_DOUBLE_EQ(content.visibleSpanMs(), spanBefore);
    dragTo(pitchPoint(300.0, 55.0)); // the pointer's time is read on the frozen axis
    EXPECT_NEAR(value(processor, "len"), 300.0f, 0.01f);
    release({});
    // Only the release fits the axis to the new length: 300 * 1.04 = 312 ms.
    EXPECT_NEAR(content.visibleSpanMs(), 300.0 * 1.04, 1e-3);
}

TEST_F(CurveHandles, DoubleClicksEditTheHandlesValue)
{
    // Points that carry a time and a pitch are edited by their pitch. Ids that belong to no
    // handle, -1, 13 and 99, fall through to the drive.
    const struct
    {
        int handle;
        const char* parameter;
    } cases[] = {{0, "pf0"},    {1, "pf1"},       {2, "pf2"},     {3, "nota"},      {10, "pc1"},
                 {11, "pc2"},   {12, "pc3"},      {20, "att"},    {21, "hold"},     {22, "len"},
                 {23, "body"},  {30, "ca_start"}, {31, "ca_len"}, {32, "cb_start"}, {33, "cb_len"},
                 {40, "drive"}, {-1, "drive"},    {13, "drive"},  {99, "drive"}};
    for (const auto& c : cases)
        EXPECT_STREQ(content.valueParameterForHandle(c.handle), c.parameter) << c.handle;
}

// Every handle of every editor: the press begins the gestures of its own parameters, which stay valid
// names for the whole drag (run under AddressSanitizer too), and the release ends each of them.
TEST_F(CurveHandles, EveryHandleDragsCleanly)
{
    // The order within a row matters, as gestureParamIds is compared index by index: the time
    // comes before the pitch.
    const std::vector<std::pair<int, std::vector<std::string>>> handles = {
        {0, {"pf0"}},     {1, {"pt1", "pf1"}}, {2, {"pt2", "pf2"}}, {3, {"len", "nota"}},
        {10, {"pc1"}},    {11, {"pc2"}},       {12, {"pc3"}},       {20, {"att"}},
        {21, {"hold"}},   {22, {"len"}},       {23, {"body"}},      {30, {"ca_start"}},
        {31, {"ca_len"}}, {32, {"cb_start"}},  {33, {"cb_len"}},    {40, {"drive"}}};
    for (const auto& [id, parameters] : handles)
    {
        curve_test::CurvePanel panel;
        panel.content.curveTab = id < 20 ? 0 : id < 30 ? 1 : id < 40 ? 2 : 3;
        // Spread the pitch points so that none covers another.
        set(panel.processor, "pt1", 20.0f);
        std::vector<std::unique_ptr<GestureCounter>> counters;
        for (const auto& name : parameters)
            counters.push_back(
                std::make_unique<GestureCounter>(*panel.processor.parameters.getParameter(name)));

        const auto at = id == 40 ? juce::Point<float>(500.0f, 400.0f) : panel.handleAt(id);
        ASSERT_TRUE(panel.press(at)) << id;
        ASSERT_EQ(panel.content.dragHandle, id);
        ASSERT_EQ(panel.content.gestureParamIds.size(), parameters.size()) << id;
        for (int step = 1; step <= 3; ++step)
        {
            // Each move goes both right and up, so handles that follow the pointer's time and
            // those that react only to height both change their values.
            panel.dragTo(at.translated(11.0f * (float)step, -9.0f * (float)step));
            for (size_t i = 0; i < parameters.size(); ++i)
                EXPECT_EQ(std::string(panel.content.gestureParamIds[i]), parameters[i]) << id;
        }
        panel.release(at);
        for (size_t i = 0; i < parameters.size(); ++i)
        {
            EXPECT_EQ(counters[i]->begun, 1) << id << " " << parameters[i];
            EXPECT_EQ(counters[i]->ended, 1) << id << " " << parameters[i];
            EXPECT_GE(counters[i]->valueChanges, 1) << id << " " << parameters[i];
        }
    }
}

// A handle dragged to an edge of the plot keeps its label inside the plot, while it is dragged (on the held
// axis) and after the release; the painter draws the text there.
TEST(CurveHandleLabels, StayInsideThePlotAtEveryEdge)
{
    const auto none = [](BomboProcessor&) {};
    // Targets such as 30000 Hz, above the 12 kHz top, or 1000 ms on a 436.8 ms axis push the
    // handle against an edge. Where a row sets values first, they loosen the limits between
    // neighbours: with a length of 100 and point 2 at 95 ms, point 1 can go as far as 94 ms.
    const struct
    {
        const char* edge;
        int tab, handle;
        std::function<void(BomboProcessor&)> setUp;
        double toMs, toHz;
    } cases[] = {
        {"point 0 at 12 kHz", 0, 0, none, 0.0, 30000.0},
        {"point 1 at the right", 0, 1,
         [](BomboProcessor& p)
         {
             set(p, "len", 100.0f);
             set(p, "pt2", 95.0f);
         },
         1000.0, 234.0},
        {"point 2 at the right", 0, 2, none, 1000.0, 55.0},
        {"the end point at the left", 0, 3,
         [](BomboProcessor& p)
         {
             set(p, "len", 3000.0f);
             set(p, "pt1", 0.5f);
             set(p, "pt2", 5.0f);
         },
         50.0, 55.0},
        {"the end point beyond the held axis", 0, 3, none, 1000.0, 55.0},
        {"hold and body at the right", 1, 21, none, 1000.0, 55.0},
    };
    const auto labelFont = kez::font(12.5f, 2);
    for (const auto& c : cases)
    {
        curve_test::CurvePanel panel;
        c.setUp(panel.processor);
        panel.content.curveTab = c.tab;
        // Builds the labels afresh from the current values and span at each call, so the first
        // call sees the held axis and the second the one fitted after the release. It hands them
        // back for the pixel check.
        const auto expectInside = [&](const char* when)
        {
            const KickParams p = panel.processor.readKickParams();
            const bui::curves::HandleFrame frame{panel.content.plot(), panel.content.visibleSpanMs(), p};
            const auto plotArea = panel.content.plot().area();
            std::vector<bui::curves::HandleLabel> labels;
            if (c.tab == 0)
                for (const auto& label : bui::curves::pitchPointLabels(frame, labelFont))
                    labels.push_back(label);
            else
                for (const auto& label : bui::curves::volumeHandleLabels(frame, kez::font(10.0f, 2)))
                    labels.push_back(label);
            for (const auto& label : labels)
                EXPECT_TRUE(plotArea.contains(label.area))
                    << c.edge << " " << when << ": " << label.text << " at " << label.area.toString();
            return labels;
        };

        const auto to = panel.pitchPoint(c.toMs, c.toHz);
        ASSERT_TRUE(panel.press(panel.handleAt(c.handle))) << c.edge;
        panel.dragTo(to);
        expectInside("while dragged");
        panel.release(to);
        const auto labels = expectInside("after the release");

        // The text is drawn in its box (glyph interiors take the display text colour exactly).
        const auto picture = curve_test::paintPanel(panel.content);
        // On the pitch tab the handle's id is also the index of its label; the volume row looks at
        // the first one.
        const auto& label = labels[c.tab == 0 ? (size_t)c.handle : 0];
        const auto box = label.area.getSmallestIntegerContainer();
        int textPixels = 0;
        for (int y = box.getY(); y < box.getBottom(); ++y)
            for (int x = box.getX(); x < box.getRight(); ++x)
                textPixels += picture.getPixelAt(x, y) == bui::getTheme(0).displayText ? 1 : 0;
        EXPECT_GT(textPixels, 20) << c.edge << ": " << label.text;
    }
}

TEST_F(CurveHandles, TheSetterClampsToTheRangeAndSkipsUnknownParameters)
{
    // 500 is beyond the range of pt1 and has to end at its top, 100.
    content.setHandleValue("pt1", 500.0f);
    EXPECT_EQ(value(processor, "pt1"), 100.0f);
    content.setHandleValue("tone", 3.333f); // a stepped range snaps to its step
    EXPECT_NEAR(value(processor, "tone"), 3.33f, 1e-4f);
    content.setHandleValue("no_such_parameter", 1.0f);
    content.beginHandleGestures({"no_such_parameter"});
    // The name is recorded even though no parameter answers to it.
    EXPECT_EQ(content.gestureParamIds.size(), 1u);
    // No press or release surrounds this call, so the list is emptied by hand.
    content.gestureParamIds.clear();
}
} // namespace

namespace
{
// The window closes while a handle is held: the host must not wait for the gestures' ends.
TEST(CurveHandleDrag, ClosingTheEditorMidDragEndsTheGesturesThePressBegan)
{
    // One handle each from the pitch, volume and drive tabs; 3 has two parameters, the others one.
    for (int handle : {3, 23, 40})
    {
        // Declared before the editor and the counters, so it outlives both.
        BomboProcessor processor;
        curve_test::resetToDefaults(processor);
        auto editor = std::make_unique<BomboEditor>(processor);
        auto& content = *editor->getContent();
        content.curveTab = handle < 20 ? 0 : handle < 30 ? 1 : 3;
        const KickParams p = processor.readKickParams();
        const auto& entry = *bui::curves::findHandle(handle);
        const auto at = handle == 40 ? juce::Point<float>(700.0f, 300.0f)
                                     : entry.position({content.plot(), content.visibleSpanMs(), p});
        std::vector<std::unique_ptr<GestureCounter>> counters;
        // Slots without a parameter are null and get no counter.
        for (const char* id : entry.gestureIDs)
            if (id != nullptr)
                counters.push_back(std::make_unique<GestureCounter>(*processor.parameters.getParameter(id)));

        const juce::ModifierKeys left(juce::ModifierKeys::leftButtonModifier);
        content.mouseDown(editor_test::mouseEvent(content, at, left, at));
        ASSERT_EQ(content.dragHandle, handle);
        content.mouseDrag(editor_test::mouseEvent(content, at.translated(20.0f, -20.0f), left, at));
        // Destroys the editor with no mouse release, so the ends counted below have to come from
        // the teardown. The reference content dangles from here on; the counters watch the
        // processor's parameters, which are still alive.
        editor.reset();
        for (const auto& counter : counters)
        {
            EXPECT_EQ(counter->begun, 1) << handle;
            EXPECT_EQ(counter->ended, 1) << handle;
            EXPECT_GE(counter->valueChanges, 1) << handle;
        }
    }
}
} // namespace
