#pragma once

#include <juce_graphics/juce_graphics.h>

// The panel's regions in design pixels (x, y, width, height), named once for their painters, their zones,
// the mouse dispatch and the timer's repaint rectangles.
namespace bui::layout
{
using Rect = juce::Rectangle<float>;

inline const Rect topBar{0.0f, 0.0f, 1600.0f, 82.0f};
inline const Rect kickColumn{24.0f, 92.0f, 300.0f, 498.0f};
inline const Rect curvePanel{340.0f, 92.0f, 900.0f, 498.0f};
inline const Rect curvePlot{358.0f, 154.0f, 862.0f, 380.0f};
inline const Rect clickPanel{1256.0f, 92.0f, 230.0f, 498.0f};
inline const Rect limitStrip{1500.0f, 92.0f, 76.0f, 498.0f};
inline const Rect eqPanel{24.0f, 606.0f, 420.0f, 230.0f};
inline const Rect distortionPanel{458.0f, 606.0f, 430.0f, 230.0f};
inline const Rect compressorPanel{902.0f, 606.0f, 338.0f, 230.0f};
inline const Rect actionsPanel{1256.0f, 606.0f, 320.0f, 230.0f};
inline const Rect keyboardPanel{24.0f, 852.0f, 1552.0f, 124.0f};
inline const Rect keyboardKeys{210.0f, 866.0f, 1160.0f, 98.0f};

// Press and drop targets of the mouse dispatch.
inline const Rect auditionButton{1272.0f, 646.0f, 140.0f, 64.0f};
inline const Rect dragOutExport{1272.0f, 722.0f, 288.0f, 96.0f};
inline const Rect clickDropA{1272.0f, 128.0f, 198.0f, 216.0f};
inline const Rect clickDropB{1272.0f, 354.0f, 198.0f, 216.0f};
} // namespace bui::layout
