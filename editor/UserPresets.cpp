#include "editor/Content.h"
#include "kit/Kit.h"
#include "processor/BomboProcessor.h"

namespace bui
{
namespace
{
// Starts at 1 because a popup menu reports 0 when it is dismissed.
constexpr int firstFactoryItem = 1;
constexpr int firstUserItem = 1000;
// Also the exclusive end of the user range, which leaves ids 1000 to 4999 for 4000 files.
constexpr int saveItem = 5000;
constexpr int revealFolderItem = 5001;
// User file ids run from 1000 up to, not into, the commands.
constexpr int mostListedUserFiles = saveItem - firstUserItem;
} // namespace

juce::PopupMenu Content::buildPresetMenu(const juce::Array<juce::File>& userFiles) const
{
    const auto& presets = *processor->presetManager;
    juce::PopupMenu menu;
    menu.addSectionHeader("PRESETS DE FABRICA");
    for (size_t i = 0; i < presets.factoryPresets.size(); ++i)
    {
        const auto& name = presets.factoryPresets[i].name;
        // The tick goes by name, compared with currentName, not by position in the list.
        menu.addItem(firstFactoryItem + (int)i, name, true, name == presets.currentName);
    }
    if (!userFiles.isEmpty())
    {
        menu.addSectionHeader("MIS PRESETS");
        for (int j = 0; j < juce::jmin(userFiles.size(), mostListedUserFiles); ++j)
        {
            const auto name = userFiles.getReference(j).getFileNameWithoutExtension();
            menu.addItem(firstUserItem + j, name, true, name == presets.currentName);
        }
    }
    menu.addSeparator();
    menu.addItem(saveItem, "Guardar preset...");
    menu.addItem(revealFolderItem, "Abrir carpeta de presets");
    return menu;
}

// Maps an id back to its range: 3 loads factory preset 2, and 1003 loads userFiles[3]. The undo
// snapshot is taken before loading, so that it holds the state being replaced. A dismissed menu
// matches no branch and only repaints.
void Content::handlePresetMenuResult(int result, const juce::Array<juce::File>& userFiles)
{
    auto& presets = *processor->presetManager;
    if (result >= firstFactoryItem && result < firstUserItem)
    {
        processor->pushUndoState();
        presets.loadFactoryPreset(result - firstFactoryItem);
    }
    else if (result >= firstUserItem && result < saveItem)
    {
        // The file of the listing the menu was built from; an index past it gives an empty path, which
        // does not load.
        processor->pushUndoState();
        presets.loadPresetFile(userFiles[result - firstUserItem]);
    }
    else if (result == saveItem)
    {
        showSavePresetDialog();
    }
    else if (result == revealFolderItem)
    {
        PresetManager::getPresetsFolder().revealToUser();
    }
    repaintAll();
}

void Content::showPresetMenu(juce::Rectangle<float> area)
{
    const auto userFiles = processor->presetManager->getUserPresetFiles();
    auto menu = buildPresetMenu(userFiles);
    // The listing is captured by value so the ids keep pointing at the files the menu showed, even
    // if the folder changes while it is open.
    showMenu(menu, area, [this, userFiles](int result) { handlePresetMenuResult(result, userFiles); });
}

std::unique_ptr<juce::AlertWindow> Content::makeSavePresetDialog()
{
    auto dialog = std::make_unique<kez::KitAlertWindow>("Guardar preset", "Nombre del preset:", this);
    dialog->addTextEditor("name", "Mi kick");
    // JUCE puts a dialog's buttons first in its focus order. The name field goes before them, so the dialog
    // opens with the keys going into it (its text selected, so typing replaces it), and Tab leads to GUARDAR.
    if (auto* name = dialog->getTextEditor("name"))
        name->setExplicitFocusOrder(1);
    dialog->addButton("GUARDAR", 1, juce::KeyPress(juce::KeyPress::returnKey));
    dialog->addButton("CANCELAR", 0, juce::KeyPress(juce::KeyPress::escapeKey));
    return dialog;
}

void Content::showSavePresetDialog()
{
    // The modal manager deletes the dialog once it is dismissed, after the callback has read its text.
    auto* dialog = makeSavePresetDialog().release();
    // The final true asks the modal manager to delete the dialog, which is why ownership was
    // released above.
    dialog->enterModalState(true,
                            juce::ModalCallbackFunction::create(
                                [panel = juce::Component::SafePointer<Content>(this), dialog](int result)
                                {
                                    // The panel can be destroyed while the dialog is still open;
                                    // the safe pointer is then null.
                                    if (panel == nullptr)
                                        return;
                                    const auto* name = dialog->getTextEditor("name");
                                    panel->handleSavePresetResult(result,
                                                                  name != nullptr ? name->getText() : "");
                                }),
                            true);
}

void Content::handleSavePresetResult(int result, const juce::String& typedName)
{
    // A name with nothing usable in it saves nothing, silently; any other failed save is told, since by then
    // the dialog has closed.
    if (result == 1 && PresetManager::legalPresetName(typedName).isNotEmpty() &&
        !processor->presetManager->savePreset(typedName) && tellUser)
        tellUser("Guardar preset", "no se pudo guardar el preset");
    repaint();
}

void Content::showMessageBox(const juce::String& title, const juce::String& message)
{
    // Modal over the panel and deleted once dismissed; Return or Escape closes it.
    auto* box = new kez::KitAlertWindow(title, message, this);
    box->addButton("ACEPTAR", 0, juce::KeyPress(juce::KeyPress::returnKey),
                   juce::KeyPress(juce::KeyPress::escapeKey));
    box->enterModalState(true, nullptr, true);
}
} // namespace bui
