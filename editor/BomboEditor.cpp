#include "editor/BomboEditor.h"
#include "editor/WindowPlacement.h"
#include "processor/BomboProcessor.h"
#include "processor/NumberText.h"
#include "processor/ThemeFile.h"
#include "processor/UserDataFolder.h"

#include <cmath>

namespace
{
constexpr int designWidth = bui::Content::designWidth;
constexpr int designHeight = bui::Content::designHeight;
constexpr float smallestRecordedChange = 0.005f;

float clampScale(float scale)
{
    return juce::jlimit(BomboEditor::minScale, BomboEditor::maxScale, scale);
}
} // namespace

float BomboEditor::readScaleFile(const juce::File& file)
{
    const double value = readNumberText(readSettingsFile(file));
    if (std::isnan(value) || value <= 0.0)
        return 0.0f;
    return (float)std::min(value, (double)maxScale);
}

BomboEditor::BomboEditor(BomboProcessor& owner) : juce::AudioProcessorEditor(owner), processor(owner)
{
    kez::applyThemeColours(lookAndFeel);

    float scale = defaultScale;
    if (const float fromFile = readScaleFile(getScaleFile()); fromFile > 0.0f)
        scale = fromFile;
    if (processor.uiScale > 0.0f)
        scale = processor.uiScale; // a restored state brings its own window size
    uiScale = clampScale(scale);
    constructing = true;

    content = std::make_unique<bui::Content>(processor);

    kez::applyThemeColours(lookAndFeel);
    setLookAndFeel(&lookAndFeel);
    addAndMakeVisible(*content);

    setResizable(true, true);
    setResizeLimits(800, 500, 1840, 1150);
    if (auto* sizeRule = getConstrainer())
        sizeRule->setFixedAspectRatio(1.6);
    setSize(juce::roundToInt(designWidth * uiScale), juce::roundToInt(designHeight * uiScale));

    constructing = false;
    startTimer(timerPeriodMs);
}

BomboEditor::~BomboEditor()
{
    // The panel goes while the look and feel it uses still exists; a pending save is dropped.
    stopTimer();
    content.reset();
    setLookAndFeel(nullptr);
}

void BomboEditor::paint(juce::Graphics& g)
{
    // The panel paints every whole pixel it covers opaquely, and JUCE does not leave a scaled child out of
    // its parent's clip: only the strip the panel leaves, and the pixels it covers in part, need the fill.
    if (content != nullptr)
    {
        const auto covered = content->getBounds().toFloat().transformedBy(content->getTransform());
        const auto inside = juce::Rectangle<int>::leftTopRightBottom(
            (int)std::ceil(covered.getX()), (int)std::ceil(covered.getY()),
            (int)std::floor(covered.getRight()), (int)std::floor(covered.getBottom()));
        if (!inside.isEmpty())
            g.excludeClipRegion(inside);
    }
    g.fillAll(juce::Colour(0xFF0B0809));
}

void BomboEditor::resized()
{
    if (content == nullptr)
        return;
    const float scale = (float)getHeight() / (float)designHeight;
    content->setBounds(0, 0, designWidth, designHeight);
    content->setTransform(juce::AffineTransform::scale(scale));

    // A lone change of 0.005 or less is the echo of the editor's own rounding and records nothing; while a
    // save is pending every change counts, so the file gets the scale the window settled on.
    if (!constructing && (saveCountdown > 0 || std::abs(scale - uiScale) > smallestRecordedChange))
    {
        uiScale = clampScale(scale);
        scheduleScaleSave();
    }
}

void BomboEditor::timerCallback()
{
    if (content != nullptr)
        content->tick();

    if (saveCountdown > 0 && --saveCountdown == 0)
        replaceSettingsFile(getScaleFile(), juce::String(uiScale, 3));
}

juce::File BomboEditor::getScaleFile() const
{
    return getUserDataFile("ventana.txt");
}

void BomboEditor::setUiScale(float scale)
{
    uiScale = clampScale(scale);
    setBounds(getX(), getY(), juce::roundToInt(designWidth * uiScale),
              juce::roundToInt(designHeight * uiScale));
    keepWindowOnScreen();
    scheduleScaleSave();
}

void BomboEditor::keepWindowOnScreen()
{
    // Only the window that holds the editor moves (the standalone's); a host's window is the host's.
    auto* window = getTopLevelComponent();
    if (window == nullptr || window == this || !window->isOnDesktop())
        return;
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect(window->getBounds());
    if (display == nullptr)
        return;
    const auto placed = bui::keepWithinArea(window->getBounds(), display->userArea);
    if (placed != window->getBounds())
        window->setTopLeftPosition(placed.getPosition());
}

void BomboEditor::scheduleScaleSave()
{
    processor.uiScale = uiScale;
    saveCountdown = saveDelayTicks;
}
