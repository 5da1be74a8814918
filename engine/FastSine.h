#pragma once

#include <cstddef>

// out[i] = sin(scale x phases[i]) for a whole buffer, within a few units of the last place of std::sin.
// Vectorised; the voice's oscillator runs it on every sample.
void sineOfBlock(const double* phases, double* out, size_t count, double scale) noexcept;
