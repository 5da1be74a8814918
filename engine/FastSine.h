#pragma once

#include <cstddef>

// out[i] = sin(scale x phases[i]) for a whole buffer, within a few units of the last place of std::sin.
// Vectorised; the voice's oscillator runs it on every sample.
void sineOfBlock(const double* phases, double* out, size_t count, double scale) noexcept;

// For x = phases[i]: sines[i] = sin x exactly as sineOfBlock gives it, doubleSines[i] = sin 2x and
// tripleSines[i] = sin 3x within 2e-15 of those of the exact multiples, from one reduction (sin 2x = 2 sin x
// cos x, sin 3x = sin x (3 - 4 sin^2 x)), about the cost of one sineOfBlock. Vectorised; the voice's
// harmonics run it.
void sineAndHarmonicsOfBlock(const double* phases, double* sines, double* doubleSines, double* tripleSines,
                             size_t count) noexcept;
