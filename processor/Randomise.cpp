/*
 * Varies the current sound a little: each listed parameter takes a small random step from where it
 * stands, and now and then ca_type is drawn anew.
 */
#include "processor/BomboProcessor.h"
#include "processor/ChoiceLists.h"

namespace
{
// The body, the pitch sweep, the drive and the clicks; everything else keeps its value.
const char* const nudgedParameterIds[] = {"pf0",      "pt1",    "pf1",     "pc1",     "pt2",  "pc2",
                                          "len",      "punch",  "body",    "sub",     "harm", "drive",
                                          "ca_pitch", "ca_len", "ca_filt", "cb_pitch"};
constexpr float nudgeSize = 0.08f;
constexpr float newClickTypeChance = 0.35f;
} // namespace

void BomboProcessor::randomise()
{
    // Taken before the first change, so that one undo reverts everything below.
    pushUndoState();
    juce::Random random;

    for (const char* id : nudgedParameterIds)
    {
        auto* parameter = parameters.getParameter(id);
        if (parameter == nullptr)
            continue;
        const float u = random.nextFloat();
        // u becomes a normalised step between -0.08 and 0.08: 0.75 adds 0.04, so 0.5 becomes 0.54
        // and 0.98 stops at 1.
        const float nudged = juce::jlimit(0.0f, 1.0f, parameter->getValue() + (2.0f * u - 1.0f) * nudgeSize);
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost(nudged);
        parameter->endChangeGesture();
    }

    if (random.nextFloat() >= newClickTypeChance)
        return;
    // Draws 0 to size - 1, which may be the present type again.
    const int type = random.nextInt(getClickTypeNames().size());
    if (auto* clickType = parameters.getParameter("ca_type"))
        setParameterAsGesture(*clickType, (float)type);
}
