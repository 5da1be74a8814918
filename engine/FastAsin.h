#pragma once

#include <cstddef>

// out[i] = asin(values[i]) for a whole buffer, within a few units of the last place of std::asin; NaN
// outside -1..1. Vectorised; the voice's triangle waveform runs it on every sample.
void asinOfBlock(const double* values, double* out, size_t count) noexcept;
