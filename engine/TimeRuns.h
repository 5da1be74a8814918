#pragma once

#include <cstddef>

// Splits a block of kick times into runs of one kind (stage, segment) and hands each run on as
// handleRun(kind, start, end). A kick's times only grow, so a block holds one or two runs.
template <typename KindAt, typename HandleRun>
inline void forEachRunOfOneKind(const double* timesMs, size_t count, KindAt kindAt, HandleRun handleRun)
{
    for (size_t start = 0; start < count;)
    {
        const auto kind = kindAt(timesMs[start]);
        size_t end = start + 1;
        while (end < count && kindAt(timesMs[end]) == kind)
            ++end;
        handleRun(kind, start, end);
        start = end;
    }
}
