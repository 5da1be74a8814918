/*
 * Computes one output value of the distortion curve: shaped() applies the selected waveshape, and
 * driveTransfer() mixes the result with the untouched input. An unknown type passes the input
 * through.
 */
#include "editor/DriveTransfer.h"

#include <algorithm>
#include <cmath>

namespace bui::curves
{
namespace
{
constexpr double pi = 3.14159265358979323846264338327950;

double shaped(int type, double drive, double x) noexcept
{
    // Squaring leaves finer control at low drive: 0.5 gives a gain of 8.5, and 1 gives 31.
    const double k = 1.0 + 30.0 * drive * drive;
    switch (type)
    {
    case 0: // TUBO: asymmetric, 0 at 0
        // Subtracting tanh(0.25) brings silence back to 0 but leaves the halves unequal: at full
        // drive an input of 1 gives about 0.755, and -1 about -1.245.
        return (std::tanh(k * x + 0.25) - std::tanh(0.25)) / std::tanh(0.9 * k + 0.1);
    case 1: // CLIP
        return std::clamp(k * x, -1.0, 1.0);
    case 2: // FOLD
        return std::sin(k * x * pi * 0.5);
    case 3: // BIT
    {
        // Steps per unit of level: 32768 at drive 0, down to 8 at drive 1.
        const double steps = std::pow(2.0, 15.0 - 12.0 * drive);
        return std::round(steps * x) / steps;
    }
    default:
        return x;
    }
}
} // namespace

double driveTransfer(int distortionType, double drive, double mix, double input) noexcept
{
    return (1.0 - mix) * input + mix * shaped(distortionType, drive, input);
}
} // namespace bui::curves
