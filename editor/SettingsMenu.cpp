/*
 * Shows the settings menu and turns a picked window size into an editor scale, carrying the
 * percentage inside the item id.
 */
#include "editor/BomboEditor.h"
#include "editor/Content.h"

namespace bui
{
namespace
{
constexpr int windowSizeBaseId = 100;
constexpr int versionItemId = 3;
} // namespace

void Content::showSettingsMenu(juce::Rectangle<float> buttonArea)
{
    juce::PopupMenu sizes;
    for (int percent : {50, 60, 70, 80, 90, 100, 115})
        sizes.addItem(windowSizeBaseId + percent, juce::String(percent) + " %");

    juce::PopupMenu menu;
    menu.addSubMenu(juce::String::fromUTF8("Tama\xc3\xb1o de la ventana"), sizes);
    menu.addSeparator();
    menu.addItem(versionItemId, juce::String::fromUTF8("BOMBO 1.0.0 \xc2\xb7 Nadir Audio Works"), false);
    showMenu(menu, buttonArea, [this](int id) { handleSettingsMenuResult(id); });
}

void Content::handleSettingsMenuResult(int id)
{
    // Drops a dismissed menu (0) and the version item (3), which both lie below the size ids.
    if (id <= windowSizeBaseId)
        return;
    // Id 170 gives (170 - 100) / 100 = 0.7, then held within the editor's limits.
    const float scale =
        juce::jlimit(BomboEditor::minScale, BomboEditor::maxScale, (float)(id - windowSizeBaseId) / 100.0f);
    // Null while the panel sits in no BomboEditor; the choice is then dropped.
    if (auto* editor = findParentComponentOfClass<BomboEditor>())
        editor->setUiScale(scale);
}
} // namespace bui
