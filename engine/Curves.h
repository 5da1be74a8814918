#pragma once

#include "engine/KickParams.h"

// Bends a 0..1 ramp: bend < 0 rises fast then flattens, bend > 0 starts slowly, bend 0 is the straight line.
// x is clamped to 0..1; the result runs from 0 to 1. The pitch segments and the volume decay both use it,
// and the curve editors draw with it, so what is drawn is what sounds.
double curveShape(double x, double bend) noexcept;

// The kick's volume curve at timeMs since the note started: linear attack, hold, bent decay and a linear
// closing fade over the last 3 % of the decay. Result in 0..1.
double ampEnvelope(const KickParams& params, double timeMs) noexcept;
