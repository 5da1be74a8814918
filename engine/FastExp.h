#pragma once

#include <cstddef>

// out[i] = e^arguments[i] for a whole buffer, within a few units of the last place of std::exp (the two
// buffers must not overlap). Vectorised; the voice runs it on the pitch sweep and the volume curve of every
// sample.
void expOfBlock(const double* arguments, double* out, size_t count) noexcept;
