#pragma once

// One second-order section in transposed direct form II. A new Biquad is the identity filter. The designs
// below write only the coefficients, so a running filter can be redesigned without a click.
struct Biquad
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double z1 = 0.0, z2 = 0.0;

    double process(double x) noexcept
    {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }

    void resetState() noexcept { z1 = z2 = 0.0; }

    // Both states zero: a zero input then gives +0 out (b0 of every design is positive), and a zero state's
    // sign never reaches the output.
    bool isAtRest() const noexcept { return z1 == 0.0 && z2 == 0.0; }
};

// Audio-EQ cookbook designs. Every design keeps its frequency at or below 0.45 x sampleRate: beyond that the
// cookbook sections turn unstable at low sample rates. The low-pass also keeps it at or above 20 Hz.
void designLowPass(Biquad& filter, double sampleRate, double frequency, double q) noexcept;
void designShelf(Biquad& filter, double sampleRate, double frequency, double gainDb, bool high) noexcept;
void designPeak(Biquad& filter, double sampleRate, double frequency, double q, double gainDb) noexcept;
