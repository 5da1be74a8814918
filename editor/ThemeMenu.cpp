#include "editor/Content.h"
#include "processor/BomboProcessor.h"

namespace bui
{
void Content::showThemeMenu(juce::Rectangle<float> buttonArea)
{
    juce::PopupMenu menu;
    for (int i = 0; i < numThemes; ++i)
    {
        const char* name = getTheme(i).name;
        menu.addItem(i + 1, name != nullptr ? juce::String::fromUTF8(name) : juce::String(), true,
                     i == processor->themeIndex);
    }
    showMenu(menu, buttonArea, [this](int id) { handleThemeMenuResult(id); });
}

void Content::handleThemeMenuResult(int id)
{
    // Not a parameter: no undo snapshot, and the choice goes straight to "tema.txt".
    processor->setTheme(juce::jlimit(0, numThemes - 1, id - 1));
    repaintAll();
}
} // namespace bui
