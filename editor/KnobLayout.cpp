/*
 * Creates the panel's knobs from one table of labels, parameter IDs, looks and positions. Each row
 * becomes a Knob bound to its parameter, wired to the panel for theme, undo and exact-value entry,
 * placed, shown and then stored in knobs. The callbacks capture the panel itself, so a knob must
 * not be used after the panel is gone.
 */
#include "editor/Content.h"
#include "editor/Knob.h"
#include "processor/BomboProcessor.h"

namespace bui
{
namespace
{
struct KnobPlacement
{
    // A hex escape takes in every hex digit after it, so a label is split into two literals where
    // the next letter is one, as with the C after \x81.
    const char* label; // UTF-8
    const char* parameterID;
    int size;
    int accentIndex;
    bool bipolar;
    // The middle of the whole component, while topY is its upper edge, where the label starts, and
    // not the top of the arc.
    int centreX;
    int topY;
};

// clang-format off
const KnobPlacement panelKnobs[] = {
    {"GOLPE",               "punch",    56, 0, false,   92, 240},
    {"CUERPO",              "body",     56, 0, true,   174, 240},
    {"LARGO",               "len",      56, 1, false,  256, 240},
    {"SUB",                 "sub",      56, 0, false,   92, 352},
    {"CAR\xc3\x81" "CTER",  "char",     56, 1, false,  174, 352},
    {"TONO",                "tone",     56, 0, true,   256, 352},
    {"PITCH",               "ca_pitch", 32, 0, true,  1306, 210},
    {"LARGO",               "ca_len",   32, 0, false, 1371, 210},
    {"FILTRO",              "ca_filt",  32, 0, false, 1436, 210},
    {"PITCH",               "cb_pitch", 32, 1, true,  1306, 436},
    {"LARGO",               "cb_len",   32, 1, false, 1371, 436},
    {"FILTRO",              "cb_filt",  32, 1, false, 1436, 436},
    {"GRAVES",              "eq_lo",    60, 0, true,    84, 668},
    {"MED-BAJOS",           "eq_lm",    60, 1, true,   184, 668},
    {"MED-ALTOS",           "eq_hm",    60, 0, true,   284, 668},
    {"AGUDOS",              "eq_hi",    60, 1, true,   384, 668},
    {"DRIVE",               "drive",    56, 1, false,  522, 672},
    {"TONO",                "dtone",    56, 0, false,  622, 672},
    {"MIX",                 "dmix",     56, 0, false,  722, 672},
    {"SALIDA",              "dout",     56, 0, true,   822, 672},
    {"UMBRAL",              "cthr",     42, 0, false, 1040, 640},
    {"RATIO",               "crat",     42, 0, false, 1160, 640},
    {"ATAQUE",              "catt",     42, 0, false, 1040, 730},
    {"SUELTA",              "crel",     42, 0, false, 1160, 730},
    {"VELOCITY",            "vel",      40, 0, false, 1440, 860},
    {"GLIDE 808",           "glide",    40, 1, false, 1530, 860},
};
// clang-format on
} // namespace

void Content::addPanelKnobs()
{
    for (const auto& k : panelKnobs)
        addKnob(k.label, k.parameterID, k.size, k.accentIndex, k.bipolar, k.centreX, k.topY);
}

void Content::addKnob(const char* label, const char* parameterID, int size, int accentIndex, bool bipolar,
                      int centreX, int topY)
{
    // A knob whose parameter does not exist is left out rather than bound to nothing.
    auto* parameter = processor->parameters.getParameter(parameterID);
    if (parameter == nullptr)
        return;

    // The knob keeps a pointer to the parameter and does not own it, so the parameter must outlive
    // the knob.
    auto knob = std::make_unique<Knob>(juce::String::fromUTF8(label), *parameter, size, accentIndex, bipolar);
    // Asked at every paint, so a theme change needs only a repaint.
    knob->getTheme = [this]() -> const Theme& { return theme(); };
    knob->onEditStart = [this]
    {
        // A press on a knob ends an open field as a press on the panel does.
        commitAndCloseValueEditor();
        // Comes after the open field is committed, so that the snapshot includes the value typed
        // there.
        processor->pushUndoState();
    };
    // The knob reports its area in its own coordinates, and getLocalArea moves it into the
    // panel's: for GOLPE, y 80 inside the knob becomes 320.
    knob->onDoubleClick =
        [this](juce::Component* source, juce::RangedAudioParameter& p, juce::Rectangle<int> area)
    { showValueEditor(p, getLocalArea(source, area)); };

    // For GOLPE, size 56 gives a width of 106 and a height of 104, so it spans x 39 to 145 and y
    // 240 to 344.
    const int width = Knob::widthFor(size);
    knob->setBounds(centreX - width / 2, topY, width, Knob::heightFor(size));
    addAndMakeVisible(*knob);
    knobs.push_back(std::move(knob));
}
} // namespace bui
