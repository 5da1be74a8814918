#pragma once

#include <cstddef>

// The body's waveform for a whole buffer of sines s: the sine blended through the triangle (2 / pi) asin s
// and the soft square tanh(4 s) / tanh 4 to the hard-saturated square tanh(12 s) / tanh 12 as character
// goes 0..1. Vectorised. sines and out may be the same buffer.
void waveformOfBlock(const double* sines, double* out, size_t count, double character) noexcept;
