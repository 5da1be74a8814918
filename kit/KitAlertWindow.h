#pragma once

#include "kit/KitLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace kez
{
// A dialog window drawn in the kit's look and feel. A juce::AlertWindow is a desktop window of its own and
// takes nothing from the component it is shown for, so it carries its own kit look and feel, set before
// anything is added to it (text fields and buttons take their fonts and sizes when they are added).
class KitAlertWindow : public juce::AlertWindow
{
public:
    KitAlertWindow(const juce::String& title, const juce::String& message, juce::Component* shownFor);
    ~KitAlertWindow() override;

private:
    kez_default::LookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KitAlertWindow)
};
} // namespace kez
