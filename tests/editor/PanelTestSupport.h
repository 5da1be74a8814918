#pragma once

#include "editor/Content.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace editor_test
{
// One menu item as a user sees it.
struct MenuEntry
{
    int id;
    juce::String text;
    bool enabled, ticked, header, separator;
};

inline std::vector<MenuEntry> entriesOf(const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back(
            {item.itemID, item.text, item.isEnabled, item.isTicked, item.isSectionHeader, item.isSeparator});
    }
    return entries;
}

// Paints the whole panel once, as a repaint would, so that its zones are registered.
inline juce::Image paintPanel(bui::Content& content)
{
    juce::Image image(juce::Image::ARGB, bui::Content::designWidth, bui::Content::designHeight, true);
    juce::Graphics g(image);
    content.paint(g);
    return image;
}

inline const bui::SliderZone* sliderZoneFor(const bui::Content& content, const juce::String& id)
{
    for (const auto& zone : content.sliderZones)
        if (zone.paramID == id)
            return &zone;
    return nullptr;
}
} // namespace editor_test
