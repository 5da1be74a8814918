/*
 * Holds the built-in colour tables and hands out one of them by index. The table is a
 * function-local static, built on the first request and kept until the program ends, so the
 * returned references stay valid and callers need not copy a theme.
 */
#include "editor/Theme.h"

namespace bui
{
namespace
{
// The top byte is alpha: 0x16FFFFFF is white at 22 / 255, a tint that lets what is painted beneath
// show through.
juce::Colour c(juce::uint32 argb)
{
    return juce::Colour(argb);
}

// Rows are filled by position, so their order has to follow the fields of Theme; two swapped
// colours still compile and only show up on screen. A row too many fails to compile, while a row
// too few leaves a last entry with a null name and transparent colours.
const Theme* builtInThemes()
{
    // clang-format off
    static const Theme themes[numThemes] = {
        {"HARDWARE",
         c(0xFFD8D3CC), c(0xFFBDB7AF), false,                            // background from, to, radial
         c(0xFFEFEBE5), c(0xFFDDD8D0), c(0xFFF7F4EF),                    // panel top, bottom, outline
         c(0xFFC4BDB3),                                                  // border
         c(0xFF1D1819), c(0xFF7B726D),                                   // text, textDim
         c(0xFFFF2E4D), c(0xFFFF7A1A),                                   // accent, accent2
         c(0xFFFF2E4D),                                                  // curve
         c(0xFF0E0B0C), c(0xFF2A1D22), c(0xFFF6ECEC), c(0xFF8D7A7F),     // display, grid, text, textDim
         c(0xFFFFFFFF), c(0xFFA9A29A), c(0xFF1D1819), c(0xFFCBC4BA),     // knob top, bottom, pointer, track
         c(0xFFF7F4EF), c(0xFFDDD7CF), c(0xFF1D1819),                    // button top, bottom, text
         c(0xFFFF4A63), c(0xFFE2213E), c(0xFFFFFFFF),                    // button on top, bottom, text
         10.0f, true, true},                                             // corner radius, light, dark header
        {"CARMES\xc3\x8d",
         c(0xFF8A0D2B), c(0xFF0A0105), true,
         c(0x16FFFFFF), c(0x05FFFFFF), c(0x3CFFAAB4),
         c(0x30FFAAB4),
         c(0xFFFFF2F3), c(0xFFC79AA2),
         c(0xFFFFFFFF), c(0xFFFF4D6A),
         c(0xFFFF4D6A),
         c(0xB0000000), c(0xFF3A1520), c(0xFFFFF2F3), c(0xFFC79AA2),
         c(0xFFFFFFFF), c(0xFFBFB2B6), c(0xFFD4123A), c(0x24FFFFFF),
         c(0x14FFFFFF), c(0x08FFFFFF), c(0xFFFFF2F3),
         c(0xFFFFFFFF), c(0xFFEEE6E8), c(0xFFB10D31),
         22.0f, false, false},
        {"NOCHE",
         c(0xFF1C1014), c(0xFF050304), true,
         c(0xFF1A1216), c(0xFF120C0F), c(0xFF33242A),
         c(0xFF33242A),
         c(0xFFF6ECEC), c(0xFF9B878C),
         c(0xFFFF2E4D), c(0xFFFF9A3C),
         c(0xFFFF2E4D),
         c(0xFF080506), c(0xFF2A1B20), c(0xFFF6ECEC), c(0xFF8D7A7F),
         c(0xFF3A2A30), c(0xFF140C0F), c(0xFFFFFFFF), c(0xFF2B1E23),
         c(0xFF21171B), c(0xFF150F12), c(0xFFF6ECEC),
         c(0x55FF2E4D), c(0x22FF2E4D), c(0xFFFFFFFF),
         16.0f, false, false},
    };
    // clang-format on
    return themes;
}
} // namespace

const Theme& getTheme(int index)
{
    // The clamp keeps the array access in bounds: -1 gives the first theme and 7 the last.
    return builtInThemes()[juce::jlimit(0, numThemes - 1, index)];
}
} // namespace bui
