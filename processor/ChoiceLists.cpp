/*
 * Builds each list once, on first use, and returns a reference to it. Reordering entries changes
 * what a stored index selects.
 */
#include "processor/ChoiceLists.h"

const juce::StringArray& getClickTypeNames()
{
    static const juce::StringArray names{"Tok",    "Snap",  "Knock", "Tick", "Duro", "Air",
                                         "Madera", "Metal", "Thump", "Zap",  "Pop",  "Clap"};
    return names;
}

const juce::StringArray& getDistortionTypeNames()
{
    static const juce::StringArray names{"TUBO", "CLIP", "FOLD", "BIT"};
    return names;
}
