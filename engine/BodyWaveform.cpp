/*
 * Shapes a buffer of sines by blending two neighbouring shapes, chosen by the third of the range
 * that character falls in. Each third starts with the shape the one before it ends on, so moving
 * character across a border makes no jump. The work goes in short chunks, so the intermediate
 * shapes fit in fixed arrays on the stack and nothing is allocated.
 */
#include "engine/BodyWaveform.h"

#include "engine/FastAsin.h"
#include "engine/FastTanh.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr size_t chunkLength = 64;

void triangles(const double* sines, double* out, size_t count) noexcept
{
    // The arcsine spans -pi/2 to pi/2, so the scale brings the peaks to 1: a sine of 0.5 gives
    // pi/6, then 1/3.
    asinOfBlock(sines, out, count);
    for (size_t i = 0; i < count; ++i)
        out[i] *= 2.0 / juce::MathConstants<double>::pi;
}

// tanh(steepness s) / tanh(steepness)
void squares(const double* sines, double* out, size_t count, double steepness) noexcept
{
    for (size_t i = 0; i < count; ++i)
        out[i] = steepness * sines[i];
    tanhInPlace(out, count);
    // Dividing by the value at a sine of 1 keeps the peak at 1 for either steepness.
    const double norm = std::tanh(steepness);
    for (size_t i = 0; i < count; ++i)
        out[i] /= norm;
}

// out = from + (to - from) x amount / width, the blend of two shapes across one third of the range.
void blend(const double* from, const double* to, double* out, size_t count, double amount,
           double width) noexcept
{
    for (size_t i = 0; i < count; ++i)
        out[i] = from[i] + (to[i] - from[i]) * amount / width;
}
} // namespace

void waveformOfBlock(const double* sines, double* out, size_t count, double character) noexcept
{
    if (character <= 0.001)
    {
        std::copy(sines, sines + count, out);
        return;
    }
    // The shapes are built here and out is written only by the blend, after the chunk's sines were
    // last read; this is what lets out be the same buffer as sines.
    double first[chunkLength], second[chunkLength];
    for (size_t start = 0; start < count; start += chunkLength)
    {
        const size_t length = std::min(chunkLength, count - start);
        const double* const s = sines + start;
        if (character < 0.33)
        {
            triangles(s, first, length);
            blend(s, first, out + start, length, character, 0.33);
        }
        else if (character < 0.66)
        {
            triangles(s, first, length);
            squares(s, second, length, 4.0);
            blend(first, second, out + start, length, character - 0.33, 0.33);
        }
        else
        {
            squares(s, first, length, 4.0);
            squares(s, second, length, 12.0);
            // The last stretch runs from 0.66 to 1, hence the width 0.34: character 0.83 gives an
            // even mix.
            blend(first, second, out + start, length, character - 0.66, 0.34);
        }
    }
}
