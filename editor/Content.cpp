#include "editor/Content.h"
#include "editor/Knob.h"
#include "processor/BomboProcessor.h"

#include "BinaryData.h"

namespace bui
{
namespace
{
// The embedded images are looked up by name, so a build without one of them still runs (the image stays
// invalid and draws nothing).
juce::Image embeddedImage(const char* resourceName)
{
    int size = 0;
    if (const char* data = BinaryData::getNamedResource(resourceName, size); data != nullptr && size > 0)
        return juce::ImageCache::getFromMemory(data, size);
    return {};
}
} // namespace

Content::Content(BomboProcessor& owner) : processor(&owner)
{
    setSize(designWidth, designHeight);
    productMark = embeddedImage("bombo_isotipo_png");
    productLogo = embeddedImage("bombo_logo_png");
    makerLogo = embeddedImage("nadir_logo_png");
    addPanelKnobs();
}

Content::~Content() = default;

const Theme& Content::theme() const
{
    return getTheme(processor->themeIndex);
}

void Content::addHitZone(juce::Rectangle<float> area, std::function<void(const juce::MouseEvent&)> onClick)
{
    hitZones.push_back({area, std::move(onClick)});
}

const HitZone* Content::findHitZone(juce::Point<float> position) const
{
    for (const auto& zone : hitZones)
        if (zone.area.contains(position))
            return &zone;
    return nullptr;
}

const SliderZone* Content::findSliderZone(juce::Point<float> position) const
{
    for (const auto& zone : sliderZones)
        if (zone.area.contains(position))
            return &zone;
    return nullptr;
}

std::function<void(int)> Content::makeMenuCallback(std::function<void(int)> onResult)
{
    return [panel = juce::Component::SafePointer<Content>(this), onResult = std::move(onResult)](int result)
    {
        if (result != 0 && panel != nullptr && onResult)
            onResult(result);
    };
}

void Content::showMenu(juce::PopupMenu& menu, juce::Rectangle<float> area, std::function<void(int)> onResult)
{
    menu.setLookAndFeel(&getLookAndFeel());
    const auto screenArea = localAreaToGlobal(area.toNearestInt());
    const auto options =
        juce::PopupMenu::Options().withTargetComponent(this).withTargetScreenArea(screenArea);
    menu.showMenuAsync(options, makeMenuCallback(std::move(onResult)));
}

void Content::setParamReal(juce::StringRef paramID, float value)
{
    processor->pushUndoState();
    processor->setParameterValue(juce::String(paramID), value);
    repaint();
}

void Content::repaintAll()
{
    for (auto& knob : knobs)
        knob->repaint();
    repaint();
}

void Content::tick()
{
    const int triggers = processor->engine.triggerCount.load();
    if (triggers != lastTriggerCount)
    {
        lastTriggerCount = triggers;
        triggerTimeMs = juce::Time::getMillisecondCounterHiRes();
    }

    const double hashBefore = lastPreviewHash;
    refreshPreview();
    const bool previewChanged = lastPreviewHash != hashBefore;

    // The playhead runs until 200 ms past the kick's length.
    const float lengthMs = processor->parameters.getRawParameterValue("len")->load();
    const bool playheadRunning = juce::Time::getMillisecondCounterHiRes() - triggerTimeMs < lengthMs + 200.0f;
    if (previewChanged || playheadRunning)
        repaint(curveArea.toNearestInt().expanded(4));

    repaint(layout::limitStrip.toNearestInt());
    repaint(layout::compressorPanel.toNearestInt());
    repaint(keyboardArea.toNearestInt().expanded(4));

    if (++tickCount % 10 == 0)
        repaintAll();
}
} // namespace bui
