/*
 * Answers whether the AVX2 and FMA loops may run, from a detection result cached once and a test
 * override read on each call.
 */
#include "engine/CpuDispatch.h"

#include <atomic>

namespace
{
bool detectAvx2AndFma() noexcept
{
#if BOMBO_HAS_AVX2_FMA_BUILD
    __builtin_cpu_init(); // may run before the runtime's own constructors
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
    return false;
#endif
}

std::atomic<bool> plainForced{false};

// Kept for its initialiser, whose call fills the static inside the function below.
[[maybe_unused]] const bool detectedWhileLoading = cpuHasAvx2AndFma();
} // namespace

bool cpuHasAvx2AndFma() noexcept
{
    static const bool has = detectAvx2AndFma();
    return has && !plainForced.load(std::memory_order_relaxed);
}

void forcePlainBuildsForTesting(bool forced) noexcept
{
    plainForced.store(forced, std::memory_order_relaxed);
}
