/*
 * Builds the two pop-up menus of a click layer and applies the chosen item. Building, showing and
 * handling are separate steps tied together by the item ids, and the handler runs later, from the
 * callback given to showMenu. A user file outranks the built-in type: while one is loaded no type
 * is ticked, and picking a type removes the file.
 */
#include "editor/Content.h"
#include "processor/BomboProcessor.h"
#include "processor/ChoiceLists.h"

// The click layers' two menus: the built-in types (opened from the name) and the user file (the WAV badge).
namespace bui
{
namespace
{
constexpr int loadOwnWavItem = 500; // after the twelve types, ids 1..12
constexpr int wavLoadItem = 1;
constexpr int wavRemoveItem = 2;

const char* typeIdOf(int layer)
{
    return layer == 0 ? "ca_type" : "cb_type";
}
} // namespace

juce::PopupMenu Content::buildClickTypeMenu(int layer) const
{
    const bool hasUserFile = processor->getUserClickName(layer).isNotEmpty();
    const auto* type = processor->parameters.getRawParameterValue(typeIdOf(layer));
    // -1 equals no list index, so a missing parameter leaves every type unticked.
    const int current = type != nullptr ? juce::roundToInt(type->load()) : -1;

    juce::PopupMenu menu;
    const auto& names = getClickTypeNames();
    // Ids start at 1 because JUCE reports 0 for a menu closed without a choice.
    for (int i = 0; i < names.size(); ++i)
        menu.addItem(i + 1, names[i], true, !hasUserFile && i == current);
    menu.addSeparator();
    menu.addItem(loadOwnWavItem, "Cargar WAV propio...");
    return menu;
}

void Content::handleClickTypeMenuResult(int layer, int result)
{
    if (result == loadOwnWavItem)
    {
        chooseClickWav(layer);
        return;
    }
    // Past this check result - 1 is a valid index: with twelve names, ids 1..12 become types
    // 0..11.
    if (result < 1 || result > getClickTypeNames().size())
        return;
    // The file has to go as well, since its name and not the type's is displayed while it is
    // loaded.
    if (processor->getUserClickName(layer).isNotEmpty())
        processor->clearUserClick(layer);
    setParamReal(typeIdOf(layer), (float)(result - 1));
    repaintAll();
}

void Content::showClickTypeMenu(int layer, juce::Rectangle<float> selector)
{
    auto menu = buildClickTypeMenu(layer);
    showMenu(menu, selector, [this, layer](int result) { handleClickTypeMenuResult(layer, result); });
}

juce::PopupMenu Content::buildWavMenu(int layer) const
{
    juce::PopupMenu menu;
    menu.addItem(wavLoadItem, "Cargar WAV propio...");
    menu.addItem(wavRemoveItem, "Quitar WAV (usar los de BOMBO)",
                 processor->getUserClickName(layer).isNotEmpty());
    return menu;
}

void Content::handleWavMenuResult(int layer, int result)
{
    if (result == wavLoadItem)
        chooseClickWav(layer);
    else if (result == wavRemoveItem)
    {
        processor->clearUserClick(layer);
        // Forgets the last preview's hash, so the next refresh does not depend on a parameter
        // having changed.
        lastPreviewHash = -1.0;
        repaintAll();
    }
}

void Content::showWavMenu(int layer, juce::Rectangle<float> badge)
{
    auto menu = buildWavMenu(layer);
    showMenu(menu, badge, [this, layer](int result) { handleWavMenuResult(layer, result); });
}
} // namespace bui
