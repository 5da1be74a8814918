// The settings files' door: any bytes as "tema.txt" and as "ventana.txt" in the user data folder, read as
// the processor reads the theme and the editor its scale when they are made. Beyond crashes and undefined
// behaviour (JUCE's number reader once overflowed its exponent on such text), a finding is a theme outside
// 0..2, or a scale that is neither 0 (none) nor within (0, 1.15].
#include "FuzzSupport.h"
#include "editor/BomboEditor.h"
#include "processor/ThemeFile.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    bombo_fuzz::startJuce();
    static const auto themeFile = getUserDataFolder().getChildFile("tema.txt");
    static const auto scaleFile = getUserDataFolder().getChildFile("ventana.txt");

    if (!themeFile.replaceWithData(data, size) || !scaleFile.replaceWithData(data, size))
        return 0;

    const int theme = readThemeIndex();
    if (theme < 0 || theme > 2)
        bombo_fuzz::fail("a theme outside 0..2");

    const float scale = BomboEditor::readScaleFile(scaleFile);
    if (!std::isfinite(scale) || scale < 0.0f || scale > BomboEditor::maxScale)
        bombo_fuzz::fail("a scale outside (0, 1.15] that is not 0");
    return 0;
}
