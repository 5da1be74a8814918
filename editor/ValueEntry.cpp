#include "editor/Content.h"
#include "processor/BomboProcessor.h"
#include "processor/TypedValueParser.h"

#include <cmath>

namespace bui
{
void Content::showValueEditor(juce::RangedAudioParameter& parameter, juce::Rectangle<int> area)
{
    // A field still open is ended first, so what was typed into it is kept, and then replaced; its queued
    // close then finds it gone and leaves the new one.
    commitAndCloseValueEditor();
    valueEditor =
        std::make_unique<ValueField>(parameter.getCurrentValueAsText(), juce::Time::getMillisecondCounter());
    auto* field = valueEditor.get();
    field->applyTheme(theme());
    field->setBounds(ValueField::boundsOver(area));
    addAndMakeVisible(*field);
    field->moveCaretToEnd();
    field->grabKeyboardFocus();
    valueEditorParam = &parameter;

    auto commitAndClose = [this, field]
    {
        if (valueEditorParam != nullptr && valueEditor.get() == field)
            commitValueText(*valueEditorParam, field->getText());
        closeValueEditor();
    };
    field->onReturnKey = commitAndClose;
    field->onEscapeKey = [this] { closeValueEditor(); };
    field->onFocusLost = [this, field, commitAndClose]
    {
        if (valueEditorParam != nullptr && valueEditor.get() == field &&
            field->focusLossCommits(juce::Time::getMillisecondCounter()))
            commitAndClose();
    };
}

void Content::commitValueText(juce::RangedAudioParameter& parameter, const juce::String& text)
{
    // The value texts do not all read back as the value they show ("A1 · 55 Hz", "4.0:1", "2.39 kHz"), so
    // committing the untouched pre-filled text would move the parameter: it commits nothing instead.
    if (valueEditor != nullptr && valueEditorParam == &parameter && valueEditor->isUnchanged(text))
        return;

    const auto typed = parseTypedValue(parameter.getParameterID(), text);
    if (!typed || std::isnan(*typed))
        return;

    const auto& range = parameter.getNormalisableRange();
    const float value = juce::jlimit(range.start, range.end, *typed);
    processor->pushUndoState();
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost(range.convertTo0to1(range.snapToLegalValue(value)));
    parameter.endChangeGesture();
}

void Content::commitAndCloseValueEditor()
{
    if (valueEditor != nullptr && valueEditorParam != nullptr)
    {
        commitValueText(*valueEditorParam, valueEditor->getText());
        closeValueEditor();
    }
}

void Content::closeValueEditor()
{
    // Deleting the field from inside its own callbacks is unsafe, so it goes on the next message; only the
    // field closed here goes, never one opened since.
    valueEditorParam = nullptr;
    juce::MessageManager::callAsync(
        [panel = juce::Component::SafePointer<Content>(this),
         closed = juce::Component::SafePointer<juce::Component>(valueEditor.get())]
        {
            if (panel == nullptr || closed == nullptr || panel->valueEditor.get() != closed.getComponent())
                return;
            panel->valueEditor.reset();
            panel->repaintAll();
        });
}
} // namespace bui
