// This program replaces the global allocation functions so that a test can count what one thread
// allocates and frees. Without a sanitizer the C allocation functions are replaced too, since JUCE's
// containers use malloc and realloc directly.
#include "realtime/AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BOMBO_COUNT_C_ALLOCATIONS 0
#else
#define BOMBO_COUNT_C_ALLOCATIONS 1
#endif

namespace
{
// Set per thread, so allocations by other threads during a count leave the totals alone.
thread_local bool countingOnThisThread = false;
// Both totals are shared by the whole process and constant-initialised, so they are ready even for
// allocations made before main.
std::atomic<long> allocations{0};
std::atomic<long> deallocations{0};

// Runs inside malloc and operator new, so it must not allocate itself. Relaxed order is enough
// because the total guards no other data.
void noteAllocation() noexcept
{
    if (countingOnThisThread)
        allocations.fetch_add(1, std::memory_order_relaxed);
}

// Freeing null releases nothing, so it is not counted.
void noteDeallocation(const void* pointer) noexcept
{
    if (pointer != nullptr && countingOnThisThread)
        deallocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

#if BOMBO_COUNT_C_ALLOCATIONS
extern "C"
{
    // glibc's own entry points. The replacements below must call these, since calling malloc from
    // malloc would recurse without end.
    void* __libc_malloc(size_t);
    void* __libc_calloc(size_t, size_t);
    void* __libc_realloc(void*, size_t);
    void __libc_free(void*);

    void* malloc(size_t size)
    {
        noteAllocation();
        return __libc_malloc(size);
    }

    void* calloc(size_t count, size_t size)
    {
        noteAllocation();
        return __libc_calloc(count, size);
    }

    void* realloc(void* pointer, size_t size)
    {
        // A resize counts as one allocation and no free, even if the block moves.
        noteAllocation();
        return __libc_realloc(pointer, size);
    }

    void free(void* pointer)
    {
        noteDeallocation(pointer);
        __libc_free(pointer);
    }
}

namespace
{
// Goes past the replaced malloc, which would otherwise count each operator new a second time.
void* rawAllocate(size_t size) noexcept
{
    return __libc_malloc(size);
}
void rawFree(void* pointer) noexcept
{
    __libc_free(pointer);
}
} // namespace
#else
namespace
{
// Here malloc is not replaced, so calling it adds no second count.
void* rawAllocate(size_t size) noexcept
{
    return std::malloc(size);
}
void rawFree(void* pointer) noexcept
{
    std::free(pointer);
}
} // namespace
#endif

namespace
{
void* allocate(size_t size)
{
    noteAllocation();
    // malloc(0) may return null, which would look like a failure here, while operator new must
    // give a non-null pointer for size 0. One byte is asked for instead.
    if (void* pointer = rawAllocate(size == 0 ? 1 : size))
        return pointer;
    throw std::bad_alloc();
}

void* allocateAligned(size_t size, std::align_val_t alignment)
{
    noteAllocation();
    void* pointer = nullptr;
    // posix_memalign is left alone above, so this is counted once.
    if (posix_memalign(&pointer, std::max(sizeof(void*), (size_t)alignment), size == 0 ? 1 : size) == 0)
        return pointer;
    throw std::bad_alloc();
}

// Serves the aligned deletes as well, because memory from posix_memalign is released with plain
// free.
void deallocate(void* pointer) noexcept
{
    noteDeallocation(pointer);
    rawFree(pointer);
}
} // namespace

void* operator new(size_t size)
{
    return allocate(size);
}
void* operator new[](size_t size)
{
    return allocate(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate(size);
    }
    catch (...)
    {
        // A noexcept function must not let bad_alloc out, so failure becomes null.
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return operator new(size, std::nothrow);
}
void* operator new(size_t size, std::align_val_t alignment)
{
    return allocateAligned(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment)
{
    return allocateAligned(size, alignment);
}
void operator delete(void* pointer) noexcept
{
    deallocate(pointer);
}
void operator delete[](void* pointer) noexcept
{
    deallocate(pointer);
}
void operator delete(void* pointer, size_t) noexcept
{
    deallocate(pointer);
}
void operator delete[](void* pointer, size_t) noexcept
{
    deallocate(pointer);
}
void operator delete(void* pointer, std::align_val_t) noexcept
{
    deallocate(pointer);
}
void operator delete[](void* pointer, std::align_val_t) noexcept
{
    deallocate(pointer);
}
void operator delete(void* pointer, size_t, std::align_val_t) noexcept
{
    deallocate(pointer);
}
void operator delete[](void* pointer, size_t, std::align_val_t) noexcept
{
    deallocate(pointer);
}

namespace bombo_test
{
bool allocationCountIsExact()
{
    return BOMBO_COUNT_C_ALLOCATIONS != 0;
}

AllocationCount::AllocationCount()
{
    // Totals are cleared before counting starts. They are shared, so a second counter would wipe
    // the first one's figures.
    allocations = 0;
    deallocations = 0;
    countingOnThisThread = true;
}

AllocationCount::~AllocationCount()
{
    // Clears the flag of the thread it runs on, so the counter must be destroyed on the thread
    // that created it.
    countingOnThisThread = false;
}

long AllocationCount::allocationsSoFar() const
{
    return allocations.load();
}

long AllocationCount::deallocationsSoFar() const
{
    return deallocations.load();
}
} // namespace bombo_test
