#pragma once

#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace kez
{
// The process-wide holder of the kit's embedded typefaces, deleted by JUCE at shutdown (and made again if
// asked for after that). Each face draws the characters Poppins lacks with the embedded symbol face.
class SharedGfx : public juce::DeletedAtShutdown
{
public:
    ~SharedGfx() override;

    // A new reference to the Medium face.
    juce::Typeface::Ptr getMediumTypeface();

    juce::Typeface::Ptr regular; // Poppins Regular
    juce::Typeface::Ptr medium;  // Poppins Medium
    juce::Typeface::Ptr bold;    // Poppins Bold

    // getInstance() creates the object on first use from any thread. It returns null only when called
    // again from inside that creation.
    JUCE_DECLARE_SINGLETON(SharedGfx, false)

private:
    SharedGfx();

    JUCE_DECLARE_NON_COPYABLE(SharedGfx)
};

// Every font of the user interface: weight 2 or more is Poppins Bold, 1 Medium, 0 or less Regular.
juce::Font font(float height, int weight);
} // namespace kez
