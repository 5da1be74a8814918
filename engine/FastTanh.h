#pragma once

#include <cstddef>

// values[i] = tanh(values[i]) for a whole buffer, within 4e-16 of std::tanh. Written without branches or
// library calls in its loop, so that the compiler can vectorise it: the distortion runs it on every
// oversampled sample.
void tanhInPlace(double* values, size_t count) noexcept;

// The distortion's TUBO curve blended with the dry signal, in place over float samples:
// x -> (1 - mix) x + mix (tanh(g x + 0.25) - tanh 0.25) / norm, with both tanh from the same build so that
// 0 maps to exactly 0. scratch holds count doubles.
void tuboCurveInPlace(float* samples, double* scratch, size_t count, double g, double mix,
                      double norm) noexcept;
