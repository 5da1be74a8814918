#pragma once

#include "editor/Theme.h"

#include <vector>

namespace bui
{
// Everything the curve plot's picture (the PITCH or VOLUMEN editor without the playhead) is drawn from. The
// plot is kept as an image while its key stays the same, so that the moving playhead costs only a blit.
struct CurvePlotKey
{
    const Theme* theme = nullptr;
    int tab = -1;
    int dragHandle = -1;
    double spanMs = 0.0;
    bool withSub = false;
    bool withClicks = false;
    std::vector<float> parameterValues; // every parameter, so no curve input can be missed
    std::vector<float> columnMins, columnMaxs;

    bool operator==(const CurvePlotKey& other) const
    {
        return theme == other.theme && tab == other.tab && dragHandle == other.dragHandle &&
               spanMs == other.spanMs && withSub == other.withSub && withClicks == other.withClicks &&
               parameterValues == other.parameterValues && columnMins == other.columnMins &&
               columnMaxs == other.columnMaxs;
    }
    bool operator!=(const CurvePlotKey& other) const { return !(*this == other); }
};

// What the plot's background (the display well and its grid) is drawn from.
struct CurveBackdropKey
{
    const Theme* theme = nullptr;
    int grid = -1; // 0 none (the editor draws its own), 1 times, 2 times and frequencies
    double spanMs = 0.0;

    bool operator!=(const CurveBackdropKey& other) const
    {
        return theme != other.theme || grid != other.grid || spanMs != other.spanMs;
    }
};
} // namespace bui
