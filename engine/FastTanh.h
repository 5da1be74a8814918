#pragma once

#include <cstddef>

// values[i] = tanh(values[i]) for a whole buffer, within 4e-16 of std::tanh. Written without branches or
// library calls in its loop, so that the compiler can vectorise it: the distortion runs it on every
// oversampled sample.
void tanhInPlace(double* values, size_t count) noexcept;
