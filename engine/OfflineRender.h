#pragma once

#include "engine/KickParams.h"

#include <vector>

// Renders one whole kick offline into a mono vector of trunc((len + 20) x sampleRate / 1000) samples,
// sample 0 being the kick's first sample (the chain's delay removed). What follows the voice's end (`len` + 5
// ms: the chain's tails, the offset that the DC blocker gives back) is faded out, so the last sample is
// exactly 0. withProcessing false leaves out the equaliser, distortion, compressor and limiter gain; the
// output level still applies. samples, when given, are the user click samples A and B. Message thread; builds
// and prepares an engine of its own.
std::vector<float> renderKickToBuffer(KickParams params, double sampleRate, bool withProcessing,
                                      const std::vector<float> (*samples)[2] = nullptr);
