#pragma once

#include "engine/KickParams.h"

#include <cstddef>
#include <vector>

// The panel's kick preview without the panel: what each of the three previews renders, when a render is
// due, and the reduction of a render to one minimum and maximum per pixel column.
namespace bui::preview
{
inline constexpr double sampleRate = 24000.0;
inline constexpr double clickSpanMs = 120.0;
inline constexpr float clickRenderLengthMs = 200.0f;

using UserSamples = std::vector<float>[2];

// Everything a preview depends on, kept from the last render and compared exactly (a sum of weighted
// values would let two changes cancel out). Of the parameters only those that shape what the preview
// shows count: velocity, the 808 mode and glide, key tracking, the compressor's times and the limiter
// switch do not. A new user sample of the same length is announced by forcing a render.
struct PreviewInputs
{
    KickParams params;
    bool withSub = true, withClicks = true;
    size_t sampleLengths[2] = {0, 0};

    // The kick preview renders again when anything it plays differs: a click layer that is off or hidden,
    // or the sub while hidden, does not count.
    bool sameKick(const PreviewInputs& other) const noexcept;
    // A click layer's own preview renders again only when its sound differs.
    bool sameClickLayer(const PreviewInputs& other, int layer) const noexcept;
};

// The kick as the preview plays it: without the sub or without both click layers when the toggles say so.
KickParams kickPreviewParams(KickParams params, bool withSub, bool withClicks) noexcept;

// One click layer alone, dry and at unity level, whatever the parameters say about it.
KickParams clickPreviewParams(KickParams params, int layer) noexcept;

// Divides by the largest absolute value when it is above 0.
void normalise(std::vector<float>& buffer) noexcept;

// Per-column minimum and maximum of the buffer over spanMs; both start at 0, so every column reaches the
// zero line, and columns past the end of the buffer stay 0. mins and maxs are resized to columns.
void downsampleMinMax(const std::vector<float>& buffer, double spanMs, double rate, int columns,
                      std::vector<float>& mins, std::vector<float>& maxs);

// Renders the kick preview at the preview rate with the effects on, normalised; its columns are taken
// over the span that the curve area shows, which a handle drag holds still while the kick's length moves.
std::vector<float> renderKickPreview(const KickParams& params, bool withSub, bool withClicks,
                                     const UserSamples& samples);

// Renders one click layer alone, normalised, in columns over the click editor's 120 ms.
void renderClickColumns(const KickParams& params, int layer, const UserSamples& samples, int columns,
                        std::vector<float>& mins, std::vector<float>& maxs);
} // namespace bui::preview
