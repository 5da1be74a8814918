#pragma once

namespace bombo_test
{
// Counts the heap allocations and frees of the calling thread while it exists (one at a time).
class AllocationCount
{
public:
    AllocationCount();
    ~AllocationCount();

    long allocationsSoFar() const;
    long deallocationsSoFar() const;
};
} // namespace bombo_test
