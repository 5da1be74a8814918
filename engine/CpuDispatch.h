#pragma once

// The few hot loops that gain most from wider vectors and fused multiply-adds are built twice: once for
// the baseline CPU and once for AVX2 with FMA, chosen at run time by what the CPU offers. Each such loop
// is an always-inlined body (see FastMath.h) wrapped by one plain function and one marked
// BOMBO_AVX2_FMA_TARGET. FMA rounds once where the plain build rounds twice, so the two builds differ in
// the last bits.

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define BOMBO_HAS_AVX2_FMA_BUILD 1
#define BOMBO_AVX2_FMA_TARGET __attribute__((target("avx2,fma")))
// For loops whose results must not change with the build: without FMA the compiler cannot fuse.
#define BOMBO_AVX2_TARGET __attribute__((target("avx2")))
#else
#define BOMBO_HAS_AVX2_FMA_BUILD 0
#define BOMBO_AVX2_FMA_TARGET
#define BOMBO_AVX2_TARGET
#endif

// Whether the AVX2 + FMA builds may run here. Detected while the program loads, so that the audio thread
// never runs the detection.
bool cpuHasAvx2AndFma() noexcept;

// For tests: while forced, cpuHasAvx2AndFma() answers false, so the plain builds run on any CPU.
void forcePlainBuildsForTesting(bool forced) noexcept;
