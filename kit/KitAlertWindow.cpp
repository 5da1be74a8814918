#include "kit/KitAlertWindow.h"

namespace kez
{
KitAlertWindow::KitAlertWindow(const juce::String& title, const juce::String& message,
                               juce::Component* shownFor)
    : juce::AlertWindow(title, message, juce::MessageBoxIconType::NoIcon, shownFor)
{
    setLookAndFeel(&lookAndFeel);
}

KitAlertWindow::~KitAlertWindow()
{
    // The member look and feel goes before the base class's destructor runs, which must find none in use.
    setLookAndFeel(nullptr);
}
} // namespace kez
