/*
 * Runs the panel outside of painting: it loads the images, builds the knobs, keeps the hit zones
 * and opens menus, and on each tick repaints just what has changed. A tick compares the present
 * meter levels, lit keys, playhead column, parameter values and labels with the copies kept from
 * the tick before, turns the differences into region bits and hands those to repaintRegions. The
 * constructor fills the copies last, once the knobs exist, so the first tick has something to
 * compare with. Painting reads some of the same state, so a tick stores new values before it asks
 * for repaints.
 */
#include "editor/Content.h"
#include "editor/Knob.h"
#include "editor/MeterScales.h"
#include "processor/BomboProcessor.h"

#include "BinaryData.h"

#include <utility>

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

    startFileDrag = [](const juce::File& file)
    { juce::DragAndDropContainer::performExternalDragDropOfFiles({file.getFullPathName()}, false); };

    // Kicks played before the panel opened start no playhead.
    lastTriggerCount = processor->getTriggerCount();
    // The knobs must exist by now, because each parameter is paired here with the knob that shows
    // it.
    watchParameters();
    shownParts = readMovingParts();
    shownLabels = readLabels();
}

Content::~Content()
{
    // Closing the window mid-press must not leave a note sounding or a host waiting for a gesture's end.
    releasePress();
    for (auto& knob : knobs)
        if (knob->isMouseButtonDown() && !knob->resetClick)
            knob->param->endChangeGesture();
}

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
    // Where zones overlap, the one registered first wins. The result points into hitZones, so it
    // must not be kept across a change to that list.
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
    // The menu answers later, so the panel is held through a SafePointer, which turns null when
    // the component is deleted. It is checked before onResult runs, since that callback's own
    // captures may point to the panel.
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
    // The snapshot comes before the change, so that undo returns to the value in force until now.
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
    const int triggers = processor->getTriggerCount();
    // Several kicks between two ticks restart the playhead once, timed from this tick and not from
    // the note itself.
    if (triggers != lastTriggerCount)
    {
        lastTriggerCount = triggers;
        triggerTimeMs = juce::Time::getMillisecondCounterHiRes();
    }
    ++tickCount;

    // refreshPreview reports a new render only by changing the hash. A preview toggle sets it to
    // -1 beforehand, so the render that follows also counts as a change.
    const double hashBefore = lastPreviewHash;
    refreshPreview();
    int regions = lastPreviewHash != hashBefore ? curveAreaRegion : 0;

    const auto parts = readMovingParts();
    regions |= changedRegions(shownParts, parts);
    // The new parts are stored before the repaint requests because drawPlayhead reads shownParts.
    // The old ones are kept to find the band and the column that have to be erased.
    const MovingParts partsWere = std::exchange(shownParts, parts);

    regions |= changedParameterRegions();
    if (const auto labels = readLabels(); labels != shownLabels)
    {
        shownLabels = labels;
        regions |= wholePanelRegion;
    }

    repaintRegions(regions, partsWere, parts);
    repaintedRegions = regions;
}

MovingParts Content::readMovingParts() const
{
    MovingParts parts;
    parts.outputMeterHeight = meters::outputMeterHeight(processor->outputPeak.load());
    // repaintRegions compares heights in quarter units, so tiny level changes cause no repaint:
    // 10.0 and 10.05 both give 40, while 10.2 gives 41.
    parts.outputMeterSteps = juce::roundToInt(4.0f * parts.outputMeterHeight);
    parts.limiterReadout = meters::limiterReadout(processor->limiterGainReductionDb.load());
    parts.compressorMeterHeight = meters::compressorMeterHeight(processor->compGainReductionDb.load());
    parts.compressorMeterSteps = juce::roundToInt(4.0f * parts.compressorMeterHeight);
    // The 48 notes map to bits 0 to 47, so note 60 is bit 36; the shift has to be done in 64 bits.
    for (int note = 24; note <= 71; ++note)
        if (isKeyLit(note))
            parts.litKeys |= juce::uint64(1) << (note - 24);

    // The playhead shows on the PITCH and VOLUMEN editors for the kick's length after each new note.
    const double elapsed = juce::Time::getMillisecondCounterHiRes() - triggerTimeMs;
    const double lengthMs = processor->parameters.getRawParameterValue("len")->load();
    // Before the first kick triggerTimeMs lies far in the past, so elapsed exceeds the length and
    // the column keeps its default.
    if ((curveTab == 0 || curveTab == 1) && elapsed >= 0.0 && elapsed <= lengthMs)
        parts.playheadColumn = (int)timeToX(elapsed);
    return parts;
}

void Content::watchParameters()
{
    for (auto* parameter : processor->getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter);
        if (ranged == nullptr)
            continue;
        auto* value = processor->parameters.getRawParameterValue(ranged->paramID);
        if (value == nullptr)
            continue;
        // Stays null when no knob shows the parameter, which makes its changes repaint the whole
        // panel. The pointer is not owning, so the knobs must outlive this list's use.
        Knob* shownBy = nullptr;
        for (auto& knob : knobs)
            if (knob->param == ranged)
                shownBy = knob.get();
        watchedParameters.push_back({value, value->load(), shownBy});
    }
}

// A knob's own parameter repaints that knob and the curve area it shapes; any other parameter may show
// anywhere on the panel (switches, badges, the note, sliders), so it repaints everything.
int Content::changedParameterRegions()
{
    int regions = 0;
    for (auto& watched : watchedParameters)
    {
        const float now = watched.value->load();
        if (now == watched.shown)
            continue;
        // Stored at once, so one change is reported by one tick.
        watched.shown = now;
        if (watched.knob != nullptr)
        {
            watched.knob->repaint();
            regions |= curveAreaRegion;
        }
        else
        {
            regions |= wholePanelRegion;
        }
    }
    return regions;
}

PanelLabels Content::readLabels() const
{
    return {processor->presetManager->currentName,
            processor->keyStatusText,
            processor->samplePaths[0],
            processor->samplePaths[1],
            processor->abIndex,
            processor->themeIndex};
}

void Content::repaintRegions(int regions, const MovingParts& was, const MovingParts& now)
{
    // The whole panel includes every narrower area tested below, so nothing more needs asking for.
    if ((regions & wholePanelRegion) != 0)
    {
        repaintAll();
        return;
    }
    if ((regions & outputMeterRegion) != 0)
    {
        // A falling level repaints the thin band its tops leave, not the whole strip.
        if (was.outputMeterSteps != now.outputMeterSteps)
            repaint(meters::outputBarsBand(was.outputMeterHeight, now.outputMeterHeight));
        if (was.limiterReadout != now.limiterReadout)
            repaint(layout::limiterReadout.toNearestInt());
    }
    if ((regions & compressorMeterRegion) != 0)
        repaint(layout::compressorMeter.toNearestInt());
    if ((regions & keyboardRegion) != 0)
        repaintKeyboard();
    // The curve area contains the playhead's columns, so the narrow repaint matters only when the
    // rest of the plot is unchanged.
    if ((regions & curveAreaRegion) != 0)
    {
        repaint(curveArea.toNearestInt().expanded(4));
    }
    else if ((regions & playheadRegion) != 0)
    {
        // Only the playhead moved: the column it leaves and the one it reaches.
        repaintPlayheadColumn(was.playheadColumn);
        repaintPlayheadColumn(now.playheadColumn);
    }
}

void Content::repaintPlayheadColumn(int column)
{
    // A negative column means that no playhead was or is shown, as before the first kick.
    if (column < 0)
        return;
    // Column 500 gives a strip from x 499 to 502 over the plot's full height.
    const auto pl = plot();
    // A pixel either side covers the line's edges at any window scale.
    repaint(juce::Rectangle<float>((float)column - 1.0f, pl.y0, 3.0f, pl.h).getSmallestIntegerContainer());
}
} // namespace bui
