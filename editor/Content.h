#pragma once

#include "editor/CurveHandles.h"
#include "editor/CurvePlotKey.h"
#include "editor/KickPreviewRender.h"
#include "editor/PaintCache.h"
#include "editor/PanelLayout.h"
#include "editor/PanelWatch.h"
#include "editor/RegionZones.h"
#include "editor/Theme.h"
#include "editor/ValueField.h"
#include "engine/KickParams.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class BomboProcessor;

namespace bui
{
class Knob;

// One clickable rectangle of the current frame, in design pixels.
struct HitZone
{
    juce::Rectangle<float> area;
    std::function<void(const juce::MouseEvent&)> onClick;
};

// One horizontal parameter slider of the current frame: x across the track maps to the value 0..1.
struct SliderZone
{
    juce::Rectangle<float> area;
    juce::String paramID;
};

// The editor's single 1600 x 1000 panel, drawn in immediate mode: every paint redraws the interface from the
// parameters and registers the zones that the mouse handlers consult until the next paint. Only the knobs
// (and the exact-value field) are child components.
class Content : public juce::Component, public juce::FileDragAndDropTarget
{
public:
    static constexpr int designWidth = 1600;
    static constexpr int designHeight = 1000;

    explicit Content(BomboProcessor& processor);
    ~Content() override;

    // Frame operations shared by every region.
    void addHitZone(juce::Rectangle<float> area, std::function<void(const juce::MouseEvent&)> onClick);
    const HitZone* findHitZone(juce::Point<float> position) const;
    const SliderZone* findSliderZone(juce::Point<float> position) const;
    void showMenu(juce::PopupMenu& menu, juce::Rectangle<float> area, std::function<void(int)> onResult);
    // The result callback that showMenu hands to JUCE: a dismissed menu (0), or a panel deleted meanwhile,
    // calls nothing.
    std::function<void(int)> makeMenuCallback(std::function<void(int)> onResult);
    void setParamReal(juce::StringRef paramID, float value);
    void repaintAll();
    void tick();
    const Theme& theme() const;

    // Menus of the top bar.
    void showSettingsMenu(juce::Rectangle<float> buttonArea);
    void handleSettingsMenuResult(int id);
    void showThemeMenu(juce::Rectangle<float> buttonArea);
    void handleThemeMenuResult(int id);

    // Painting: the frame, its background and the six drawing routines every region uses.
    void paint(juce::Graphics& g) override;
    // The static frame: background, top band and, when drawn from its cache, the section panels.
    void paintFrame(juce::Graphics& g);
    // A section panel, unless this paint's frame already holds it.
    void drawPanel(juce::Graphics& g, const juce::Rectangle<float>& area);
    void paintPanelBody(juce::Graphics& g, const juce::Rectangle<float>& area);
    void drawInset(juce::Graphics& g, const juce::Rectangle<float>& area, float cornerSize);
    void drawSectionTitle(juce::Graphics& g, float x, float y, const juce::String& title);
    void drawButtonBox(juce::Graphics& g, const juce::Rectangle<float>& area, const juce::String& label,
                       bool active, float labelHeight, bool darkStyle);
    void drawToggle(juce::Graphics& g, const juce::Rectangle<float>& area, const char* parameterID);
    void drawBadge(juce::Graphics& g, const juce::Rectangle<float>& area, const juce::String& label,
                   bool active);

    // The regions, each painted by its own file.
    void drawTopBar(juce::Graphics& g);
    void drawLeftColumn(juce::Graphics& g);
    void drawCurveArea(juce::Graphics& g);
    void drawClickPanels(juce::Graphics& g);
    void drawLimitStrip(juce::Graphics& g);
    void drawEqPanel(juce::Graphics& g);
    void drawDistortionPanel(juce::Graphics& g);
    void drawCompressorPanel(juce::Graphics& g);
    void drawActionsPanel(juce::Graphics& g);
    void drawKeyboard(juce::Graphics& g);

    // ---- On-screen keyboard, top bar, KICK column, effect panels and the mouse dispatch.
    int keyboardNoteAt(juce::Point<float> p) const;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;
    // Lets go of whatever the current press holds: the keyboard note, the audition and every begun gesture.
    void releasePress();
    bool isKeyLit(int note) const;
    void repaintKeyboard();
    void showNoteMenu();
    void handleNoteMenuResult(int id);
    // What the moving parts would show if painted now.
    MovingParts readMovingParts() const;
    // The native drag of the exported kick out of the window; replaceable so that tests see what is offered.
    std::function<void(const juce::File&)> startFileDrag;
    int repaintedRegions = 0; // the PanelRegion bits that the last tick repainted

    // ---- Curve area, its four editors and the kick preview.
    double visibleSpanMs() const;
    float timeToX(double ms) const;
    double xToTime(float x) const;
    double yToFrequency(float y) const;
    double snapFrequency(double f) const;
    void drawCurveGrid(juce::Graphics& g, bool withFrequencyLines);
    void drawHandle(juce::Graphics& g, float x, float y, bool diamond, bool active);
    void drawPlayhead(juce::Graphics& g);
    // The display well with the selected editor and the playhead; the PITCH and VOLUMEN editors come from
    // cached images when drawn from the caches.
    void drawCurvePlot(juce::Graphics& g);
    void drawCurveBackdrop(juce::Graphics& g);
    void paintCurveBackdrop(juce::Graphics& g, int grid);
    CurveBackdropKey readCurveBackdropKey() const;
    // The frame's device pixels, as this paint drew them.
    const juce::Image& frameImage(juce::Graphics& g);
    void drawCurveEditor(juce::Graphics& g);
    CurvePlotKey readCurvePlotKey() const;
    void drawPitchEditor(juce::Graphics& g);
    void drawVolumeEditor(juce::Graphics& g);
    void drawClickEditor(juce::Graphics& g);
    void drawDriveEditor(juce::Graphics& g);
    // The handle hit test of the selected editor: on a hit sets dragHandle, dragStartValue and begins the
    // handle's gestures.
    bool curveMouseDown(juce::Point<float> p);
    // Applies the drag rule of the handle being dragged (dragHandle >= 0) for the pointer of the event.
    void curveMouseDrag(const juce::MouseEvent& event);
    // The id of the handle of the selected editor under p, or -1; begins nothing (for the double click).
    int curveHandleAt(juce::Point<float> p) const;
    // The parameter that a double click on a handle edits.
    const char* valueParameterForHandle(int handle) const;
    void beginHandleGestures(std::vector<const char*> ids);
    void setHandleValue(const char* id, float value);
    void refreshPreview();
    void drawPreviewColumns(juce::Graphics& g, const std::vector<float>& mins, const std::vector<float>& maxs,
                            float midY, float scale, juce::Colour colour);
    curves::Plot plot() const;
    // The handles of a table in its paint order; row >= 0 draws only that row's.
    void drawHandles(juce::Graphics& g, const curves::HandleTable& table, const curves::HandleFrame& frame,
                     int row = -1);
    float frequencyToY(double hz) const;
    // A result of the CURVAS menu: one undo snapshot for the whole preset.
    void applyCurvePreset(int presetId);
    // What the last preview render was made from; empty before the first.
    std::optional<preview::PreviewInputs> lastPreviewInputs;
    int previewRenderCount = 0;
    // The last kick preview render and the time span its columns cover.
    std::vector<float> previewKickSamples;
    double previewColumnsSpanMs = 0.0;

    // ---- Click layer panel, exact value entry, user presets and key detection.
    void drawSlider(juce::Graphics& g, juce::Rectangle<float> area, juce::StringRef paramID,
                    const char* label, juce::Colour fillColour);
    void stepClickType(const juce::String& typeParamID, int direction);
    void chooseClickWav(int layer);
    void showValueEditor(juce::RangedAudioParameter& parameter, juce::Rectangle<int> area);
    void commitValueText(juce::RangedAudioParameter& parameter, const juce::String& text);
    void closeValueEditor();
    // Ends an open field as Return would (an untouched one sets nothing): a press elsewhere, a new field.
    void commitAndCloseValueEditor();
    void showPresetMenu(juce::Rectangle<float> area);
    void showSavePresetDialog();
    void applyDetectedKey(const juce::File& file);
    void chooseKeyTrack();
    // The layer's user file name, else its built-in type name.
    juce::String displayedClickName(int layer) const;
    void loadClickFile(int layer, const juce::File& file);
    juce::PopupMenu buildClickTypeMenu(int layer) const;
    void handleClickTypeMenuResult(int layer, int result);
    void showClickTypeMenu(int layer, juce::Rectangle<float> selector);
    juce::PopupMenu buildWavMenu(int layer) const;
    void handleWavMenuResult(int layer, int result);
    void showWavMenu(int layer, juce::Rectangle<float> badge);
    // The preset menu over the listing it was opened with, so a result names the file that was shown.
    juce::PopupMenu buildPresetMenu(const juce::Array<juce::File>& userFiles) const;
    void handlePresetMenuResult(int result, const juce::Array<juce::File>& userFiles);
    std::unique_ptr<juce::AlertWindow> makeSavePresetDialog();
    void handleSavePresetResult(int result, const juce::String& typedName);
    // A kit-styled message box over the panel, for what the user must be told.
    void showMessageBox(const juce::String& title, const juce::String& message);
    // How the panel tells the user that something failed; replaceable so that tests see what is told.
    std::function<void(const juce::String& title, const juce::String& message)> tellUser =
        [this](const juce::String& title, const juce::String& message) { showMessageBox(title, message); };

    std::vector<HitZone> hitZones;
    int curveTab = 0; // 0 PITCH, 1 VOLUMEN, 2 CLICK, other DRIVE
    bool snapEnabled = true;
    bool previewSub = true;
    bool previewClicks = true;
    juce::Rectangle<float> curveArea = layout::curvePlot;
    std::vector<float> previewMin, previewMax;
    std::vector<float> clickAPreviewMin, clickAPreviewMax;
    std::vector<float> clickBPreviewMin, clickBPreviewMax;
    double lastPreviewHash = -1.0; // -1 forces a new render at the next tick
    std::vector<SliderZone> sliderZones;
    juce::Rectangle<float> keyboardArea = layout::keyboardKeys;
    std::unique_ptr<juce::FileChooser> fileChooser;
    std::unique_ptr<ValueField> valueEditor; // knows its opening text and time
    juce::RangedAudioParameter* valueEditorParam = nullptr;
    int dragHandle = -1;
    double frozenSpanMs = 420.0;
    float dragStartY = 0.0f;
    float dragStartValue = 0.0f;
    juce::String sliderDragParamId;
    bool exportArmed = false;
    int heldNote = -1;
    bool auditioning = false;
    std::vector<const char*> gestureParamIds;
    double triggerTimeMs = -1.0e9;
    int lastTriggerCount = 0;
    int tickCount = 0;
    BomboProcessor* processor;
    juce::Image productMark;
    juce::Image productLogo;
    juce::Image makerLogo;
    std::vector<std::unique_ptr<Knob>> knobs;

private:
    struct WatchedParameter
    {
        std::atomic<float>* value;
        float shown;
        Knob* knob; // the knob that shows it, or null
    };

    void watchParameters();
    int changedParameterRegions();
    PanelLabels readLabels() const;
    void repaintRegions(int regions, const MovingParts& was, const MovingParts& now);
    void repaintPlayheadColumn(int column);

    std::vector<WatchedParameter> watchedParameters;
    MovingParts shownParts;
    PanelLabels shownLabels;

    void addPanelKnobs();
    void addKnob(const char* label, const char* parameterID, int size, int accentIndex, bool bipolar,
                 int centreX, int topY);
    PanelPaintCache paintCache; // the static frame at the device scale, per theme
    CachedPanelArea curveBackdropLayer;
    CurveBackdropKey curveBackdropKey;
    CachedPanelArea curvePlotLayer;
    CurvePlotKey curvePlotKey;
    // The output meter's two tracks over the frame, per theme.
    const juce::Rectangle<int> outputMeterTrackArea{1514, 128, 44, 344};
    CachedPanelArea outputMeterTracks;
    const Theme* outputMeterTheme = nullptr;
    // The regions that the paint draws in order (the top bar, the nine section panels' contents).
    static constexpr size_t paintedRegionCount = 10;
    RegionZones<HitZone, paintedRegionCount> hitZonesByRegion;
    RegionZones<SliderZone, paintedRegionCount> sliderZonesByRegion;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Content)
};
} // namespace bui
