#pragma once

#include "engine/Curves.h"
#include "engine/KickParams.h"

#include <juce_graphics/juce_graphics.h>

// The curve display's geometry as plain functions of its rectangle and the parameters: the plot inside the
// display, the time and frequency axes, the grid steps, the semitone snap, the level and click axes, and
// the pitch sweep drawn by the PITCH editor. Nothing here needs the panel.
namespace bui::curves
{
// The plot inside the display: labels take the left 50 px and the bottom 30 px.
struct Plot
{
    float x0, y0, w, h;

    static Plot of(const juce::Rectangle<float>& display) noexcept
    {
        return {display.getX() + 50.0f, display.getY() + 16.0f, display.getWidth() - 68.0f,
                display.getHeight() - 46.0f};
    }
    juce::Rectangle<float> area() const noexcept { return {x0, y0, w, h}; }
    bool contains(juce::Point<float> p) const noexcept
    {
        return x0 <= p.x && p.x < x0 + w && y0 <= p.y && p.y < y0 + h;
    }
};

inline constexpr double lowestFrequencyHz = 20.0;
inline constexpr double frequencyRatio = 600.0; // 20 Hz .. 12 kHz
inline constexpr double clickAxisMs = 120.0;

// The time shown across the plot: the kick and a little room after it. A drag keeps the span of its press.
inline double spanForLength(double lenMs) noexcept
{
    return lenMs * 1.04;
}

inline float timeToX(const Plot& plot, double spanMs, double ms) noexcept
{
    return plot.x0 + (float)(ms / spanMs) * plot.w;
}

inline double xToTime(const Plot& plot, double spanMs, float x) noexcept
{
    return spanMs * (double)((x - plot.x0) / plot.w);
}

// Logarithmic: 12 kHz at the top of the plot, 20 Hz at its bottom; outside the plot it extrapolates.
double yToFrequency(const Plot& plot, float y) noexcept;
float frequencyToY(const Plot& plot, double hz) noexcept;

// Distance between the time grid lines for a visible span.
double timeGridStepMs(double spanMs) noexcept;

// The nearest equal-tempered note (A = 440 Hz).
double snapToSemitone(double hz) noexcept;

// The CLICK editor's fixed axis.
inline float clickTimeToX(const Plot& plot, double ms) noexcept
{
    return plot.x0 + plot.w * (float)(ms / clickAxisMs);
}
inline double clickXToTime(const Plot& plot, float x) noexcept
{
    return (double)((x - plot.x0) / plot.w * (float)clickAxisMs);
}

// The VOLUMEN editor's level axis: full level at a fifth below the top, leaving room for the punch.
inline float levelToY(const Plot& plot, double level) noexcept
{
    return plot.y0 + plot.h - (float)level * 0.8f * plot.h;
}

// The middle of the decay, where the body diamond sits.
inline double decayMiddleMs(const KickParams& p) noexcept
{
    return (double)(p.hold + p.att) + (double)(p.len - p.att - p.hold) * 0.5;
}

// The body's pitch sweep on the parameter values alone (no key tracking, tuning or 808 hold): three
// segments bent by the engine's own curve shape in log frequency, then the note.
class PitchSweep
{
public:
    explicit PitchSweep(const KickParams& p) noexcept;
    double at(double ms) const noexcept;

    // The middle of segment 1, 2 or 3, where its shape diamond sits.
    static double segmentMiddleMs(const KickParams& p, int segment) noexcept;

private:
    struct Segment
    {
        Segment(double fromHz, double toHz, double bend) noexcept;
        double at(double x) const noexcept;
        double logFrom, logSpan;
        CurveShape shape;
    };

    double t1, t2, t3;
    Segment first, second, third;
    double note;
};
} // namespace bui::curves
