#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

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

// The nine section panels in the order the regions paint them.
inline const std::array<const Rect*, 9> sectionPanels{&kickColumn,      &curvePanel,   &clickPanel,
                                                      &limitStrip,      &eqPanel,      &distortionPanel,
                                                      &compressorPanel, &actionsPanel, &keyboardPanel};

// Press and drop targets of the mouse dispatch.
inline const Rect auditionButton{1272.0f, 646.0f, 140.0f, 64.0f};
inline const Rect dragOutExport{1272.0f, 722.0f, 288.0f, 96.0f};
inline const Rect clickDropA{1272.0f, 128.0f, 198.0f, 216.0f};
inline const Rect clickDropB{1272.0f, 354.0f, 198.0f, 216.0f};

// Top bar controls.
inline const Rect presetBox{470.0f, 24.0f, 360.0f, 36.0f};
inline const Rect presetName{470.0f, 24.0f, 310.0f, 36.0f};
inline const Rect presetPrevious{780.0f, 24.0f, 22.0f, 36.0f};
inline const Rect presetNext{802.0f, 24.0f, 22.0f, 36.0f};
inline const Rect saveButton{840.0f, 24.0f, 96.0f, 36.0f};
inline const Rect abButton{944.0f, 24.0f, 64.0f, 36.0f};
inline const Rect undoButton{1016.0f, 24.0f, 40.0f, 36.0f};
inline const Rect themeButton{1064.0f, 24.0f, 166.0f, 36.0f};
inline const Rect settingsButton{1238.0f, 24.0f, 40.0f, 36.0f};

// KICK column controls.
inline const Rect noteDisplay{42.0f, 128.0f, 264.0f, 100.0f};
inline const Rect noteMenuZone{42.0f, 128.0f, 154.0f, 100.0f};
inline const Rect autoKeyBadge{208.0f, 140.0f, 86.0f, 24.0f};

// Actions and the moving parts of the meters (the timer repaints these alone).
inline const Rect varyButton{1424.0f, 646.0f, 136.0f, 64.0f};
inline const Rect limiterReadout{1500.0f, 478.0f, 76.0f, 22.0f};
inline const Rect compressorMeter{922.0f, 652.0f, 40.0f, 150.0f};
} // namespace bui::layout
