#pragma once

namespace bombo_test
{
// False in sanitizer builds: the sanitizer runtime owns malloc, so only operator new is seen, and not
// exactly. Counts are checked only where this is true.
bool allocationCountIsExact();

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
