#pragma once

// The distortion stage's transfer curve for one input sample: the shaping of the selected type blended
// with the dry input by the mix, with the engine's constants. A static curve: the BIT type's sample hold,
// the tone filter and the output gain around the stage are left out.
namespace bui::curves
{
double driveTransfer(int distortionType, double drive, double mix, double input) noexcept;
} // namespace bui::curves
