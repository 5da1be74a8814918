/*
 * Draws the panel of the two click layers and carries out their type stepping and file loading.
 * Painting also registers the hit and slider zones, from the same coordinates as the shapes, so
 * what can be clicked follows what is drawn. The zone callbacks run after the paint has ended and
 * therefore hold copies of what they need. A file picked in the asynchronous chooser goes to
 * loadClickFile(), which hands it to the processor and makes the preview render again.
 */
#include "editor/Content.h"
#include "kit/Kit.h"
#include "processor/BomboProcessor.h"
#include "processor/ChoiceLists.h"

namespace bui
{
namespace
{
struct ClickLayer
{
    int index;
    const char* prefix;
    const char* title;
    const juce::Rectangle<float>& box; // also where a dropped file loads into this layer
};

const ClickLayer clickLayers[] = {{0, "ca", "CLICK A", layout::clickDropA},
                                  {1, "cb", "CLICK B", layout::clickDropB}};

// Both layers use the same suffixes: "cb" with "_lvl" gives "cb_lvl".
juce::String idOf(const ClickLayer& layer, const char* suffix)
{
    return juce::String(layer.prefix) + suffix;
}

juce::Font kernedFont(float height, float kerning)
{
    auto font = kez::font(height, 2);
    // JUCE takes this factor as a share of the font height: 0.2 at height 11 adds 2.2 units
    // between letters.
    font.setExtraKerningFactor(kerning);
    return font;
}
} // namespace

void Content::drawClickPanels(juce::Graphics& g)
{
    const Theme& t = theme();
    drawPanel(g, layout::clickPanel);
    drawSectionTitle(g, 1274.0f, 106.0f, "CLICK");

    for (const auto& layer : clickLayers)
    {
        const float y0 = layer.box.getY();
        const auto colour = layer.index == 0 ? t.accent : t.accent2;
        const auto userName = processor->getUserClickName(layer.index);
        const bool hasUserFile = userName.isNotEmpty();

        g.setColour(t.light ? juce::Colour(0xFFF4F1EC) : t.display);
        g.fillRoundedRectangle(layer.box, 12.0f);
        g.setColour(t.border);
        // The half-unit offset puts the centre of the 1-unit stroke in the middle of a unit, so
        // the line fills one row or column and does not straddle two.
        g.drawRoundedRectangle({1272.5f, y0 + 0.5f, 197.0f, 215.0f}, 12.0f, 1.0f);

        g.setColour(colour);
        g.setFont(kernedFont(11.0f, 0.2f));
        g.drawText(layer.title, juce::Rectangle<float>(1284.0f, y0 + 10.0f, 90.0f, 16.0f),
                   juce::Justification::centredLeft, false);

        // The id's characters belong to a temporary string that ends with this statement, so
        // drawToggle() may use the pointer during the call but has to copy the text to keep it.
        drawToggle(g, {1420.0f, y0 + 10.0f, 38.0f, 18.0f}, idOf(layer, "_on").toRawUTF8());

        const juce::Rectangle<float> badge(1374.0f, y0 + 10.0f, 40.0f, 18.0f);
        drawBadge(g, badge, "WAV", hasUserFile);
        addHitZone(badge, [this, layer = layer.index, badge](const juce::MouseEvent&)
                   { showWavMenu(layer, badge); });

        const juce::Rectangle<float> selector(1282.0f, y0 + 38.0f, 178.0f, 28.0f);
        drawButtonBox(g, selector, {}, false, 10.0f, true);
        g.setFont(kez::font(11.5f, 2));
        g.setColour(t.light ? juce::Colour(0xFFF3E9EA) : t.text);
        g.drawText(displayedClickName(layer.index),
                   juce::Rectangle<float>(1306.0f, y0 + 38.0f, 130.0f, 28.0f), juce::Justification::centred,
                   false);
        g.setFont(kez::font(10.0f, 2));
        g.setColour(t.textDim);
        g.drawText(juce::String::fromUTF8("\xe2\x97\x82"),
                   juce::Rectangle<float>(1286.0f, y0 + 38.0f, 20.0f, 28.0f), juce::Justification::centred,
                   false);
        g.drawText(juce::String::fromUTF8("\xe2\x96\xb8"),
                   juce::Rectangle<float>(1436.0f, y0 + 38.0f, 20.0f, 28.0f), juce::Justification::centred,
                   false);

        const auto typeId = idOf(layer, "_type");
        const int layerIndex = layer.index;
        // Captures by value because it is stored in the zones and called after this loop has
        // ended. An arrow drops a loaded file and still moves on from the stored type: with a file
        // over type 3, the right arrow selects type 4.
        auto step = [this, layerIndex, typeId](int direction)
        {
            if (processor->getUserClickName(layerIndex).isNotEmpty())
                processor->clearUserClick(layerIndex);
            stepClickType(typeId, direction);
        };
        // The three zones tile the selector without overlap: 28 for each arrow and 122 for the
        // name make up its width of 178.
        addHitZone({1282.0f, y0 + 38.0f, 28.0f, 28.0f}, [step](const juce::MouseEvent&) { step(-1); });
        addHitZone({1432.0f, y0 + 38.0f, 28.0f, 28.0f}, [step](const juce::MouseEvent&) { step(1); });
        addHitZone({1310.0f, y0 + 38.0f, 122.0f, 28.0f}, [this, layerIndex, selector](const juce::MouseEvent&)
                   { showClickTypeMenu(layerIndex, selector); });

        drawSlider(g, {1284.0f, y0 + 166.0f, 174.0f, 16.0f}, idOf(layer, "_lvl"), "NIVEL", colour);
        drawSlider(g, {1284.0f, y0 + 190.0f, 174.0f, 16.0f}, idOf(layer, "_start"), "INICIO", colour);
    }
}

// Splits the row into label, track and value. At a width of 174 the track starts 54 in and is 70
// wide, and the value takes the last 48. An unknown parameter still gets its label, empty track
// and zone.
void Content::drawSlider(juce::Graphics& g, juce::Rectangle<float> area, juce::StringRef paramID,
                         const char* label, juce::Colour fillColour)
{
    const Theme& t = theme();
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    auto* parameter = processor->parameters.getParameter(paramID);

    g.setFont(kernedFont(8.5f, 0.1882353f));
    g.setColour(t.textDim);
    g.drawText(label, juce::Rectangle<float>(x, y, 52.0f, h), juce::Justification::centredLeft, false);

    const float tx = x + 54.0f, tw = w - 104.0f, ty = y + h / 2.0f - 2.5f;
    g.setColour(t.light ? juce::Colour(0xFFD3CCC2) : juce::Colour(0x30FFFFFF));
    g.fillRoundedRectangle({tx, ty, juce::jmax(tw, 0.0f), 5.0f}, 2.5f);

    if (parameter != nullptr)
    {
        // getValue() is the normalised value from 0 to 1, so 0.5 on a track of 70 fills 35. The
        // lower limit of 0 covers rows narrower than 104, where tw is negative.
        const float fill = juce::jmax(tw * parameter->getValue(), 0.0f);
        g.setColour(fillColour);
        g.fillRoundedRectangle({tx, ty, fill, 5.0f}, 2.5f);

        g.setFont(kez::font(10.5f, 2));
        g.setColour(t.light ? t.text : t.displayText);
        g.drawText(parameter->getCurrentValueAsText(), juce::Rectangle<float>(x + w - 48.0f, y, 48.0f, h),
                   juce::Justification::centredRight, false);
    }

    // The zone is easier to hit than the 5-unit track it belongs to: it reaches 6 units above and
    // below it, 17 in all.
    sliderZones.push_back({{tx, ty - 6.0f, juce::jmax(tw, 0.0f), 17.0f}, juce::String(paramID)});
}

void Content::stepClickType(const juce::String& typeParamID, int direction)
{
    const int count = getClickTypeNames().size();
    const auto* value = processor->parameters.getRawParameterValue(typeParamID);
    const int current = value != nullptr ? juce::roundToInt(value->load()) : 0;
    // Wraps round at both ends: with twelve types, -1 from type 0 gives 11 and +1 from type 11
    // gives 0. C++ keeps the sign in %, so the second "+ count" covers a step back of more than a
    // whole round. The list must not be empty, as count is the divisor.
    setParamReal(typeParamID, (float)(((current + count + direction) % count + count) % count));
    repaintAll();
}

void Content::chooseClickWav(int layer)
{
    // Held in a member because the dialog stays open after this method returns; a local chooser
    // would be destroyed while still in use.
    fileChooser = std::make_unique<juce::FileChooser>("Elige un sonido para el CLICK", juce::File(),
                                                      "*.wav;*.aif;*.aiff;*.flac;*.mp3", true);
    fileChooser->launchAsync(
        juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
        [panel = juce::Component::SafePointer<Content>(this), layer](const juce::FileChooser& chooser)
        {
            const auto file = chooser.getResult();
            // The panel may have closed while the dialog was open, which turns the safe pointer
            // null, and a cancelled dialog gives an empty File. Either way nothing changes.
            if (panel != nullptr && file != juce::File() && file.existsAsFile())
                panel->loadClickFile(layer, file);
        });
}

juce::String Content::displayedClickName(int layer) const
{
    const auto userName = processor->getUserClickName(layer);
    if (userName.isNotEmpty())
        return userName;
    const auto* type = processor->parameters.getRawParameterValue(layer == 0 ? "ca_type" : "cb_type");
    // Without the parameter the name of type 0 is shown.
    return getClickTypeNames()[type != nullptr ? juce::roundToInt(type->load()) : 0];
}

void Content::loadClickFile(int layer, const juce::File& file)
{
    // Whether it loaded is not shown; the preview renders again either way, also for a file of the same
    // length as the last one.
    processor->loadUserClick(layer, file);
    lastPreviewHash = -1.0;
    repaintAll();
}

} // namespace bui
