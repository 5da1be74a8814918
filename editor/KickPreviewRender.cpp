/*
 * Renders the audio behind the kick and click previews and decides whether an earlier render still
 * holds. Parameters are first adjusted for the preview, then rendered offline, scaled to a peak of
 * 1 and reduced to columns. The kick render returns its whole buffer, so the caller can take
 * columns over another span without rendering again, while a click render goes straight to
 * columns. The comparisons must match the adjustments: whatever shapes a preview has to be
 * compared, or the preview goes stale.
 */
#include "editor/KickPreviewRender.h"

#include "engine/KickVoice.h"
#include "engine/OfflineRender.h"

#include <algorithm>
#include <cmath>

namespace bui::preview
{
namespace
{
// The values that shape the kick preview, apart from the click layers.
constexpr float KickParams::*kickValues[] = {
    &KickParams::pf0,   &KickParams::pt1,       &KickParams::pf1,   &KickParams::pc1,   &KickParams::pt2,
    &KickParams::pf2,   &KickParams::pc2,       &KickParams::pc3,   &KickParams::nota,  &KickParams::len,
    &KickParams::att,   &KickParams::hold,      &KickParams::body,  &KickParams::punch, &KickParams::sub,
    &KickParams::harm,  &KickParams::character, &KickParams::tone,  &KickParams::eq_lo, &KickParams::eq_lm,
    &KickParams::eq_hm, &KickParams::eq_hi,     &KickParams::drive, &KickParams::dtone, &KickParams::dmix,
    &KickParams::dout,  &KickParams::cthr,      &KickParams::crat,  &KickParams::level};

// The layer's on switch is left out because clickPreviewParams forces the layer on for its own
// preview; sameKick compares the switch itself.
bool sameLayerSound(const ClickLayerParams& a, const ClickLayerParams& b) noexcept
{
    return a.type == b.type && a.pitch == b.pitch && a.lengthMs == b.lengthMs && a.filterHz == b.filterHz &&
           a.levelDb == b.levelDb && a.startMs == b.startMs;
}

} // namespace

bool PreviewInputs::sameKick(const PreviewInputs& other) const noexcept
{
    if (withSub != other.withSub || withClicks != other.withClicks)
        return false;
    // The sub level is skipped while the sub is hidden, since kickPreviewParams then sets it to 0.
    // One flag is enough here, as both sides were just found to have the same withSub.
    for (auto field : kickValues)
        if ((field != &KickParams::sub || withSub) && params.*field != other.params.*field)
            return false;
    const KickParams& o = other.params;
    if (params.dist_on != o.dist_on || params.comp_on != o.comp_on || params.dist_type != o.dist_type)
        return false;
    // A click layer shapes the kick preview only when it sounds in it.
    for (int layer = 0; layer < 2; ++layer)
    {
        // A layer that is off on both sides may change its pitch or length without a new kick
        // render; one that is switched on or off always causes one.
        const bool on = withClicks && clickLayerParams(params, layer).on;
        if (on != (withClicks && clickLayerParams(o, layer).on) || (on && !sameClickLayer(other, layer)))
            return false;
    }
    return true;
}

bool PreviewInputs::sameClickLayer(const PreviewInputs& other, int layer) const noexcept
{
    return sampleLengths[layer] == other.sampleLengths[layer] &&
           sameLayerSound(clickLayerParams(params, layer), clickLayerParams(other.params, layer));
}

KickParams kickPreviewParams(KickParams p, bool withSub, bool withClicks) noexcept
{
    if (!withClicks)
        p.ca_on = p.cb_on = false;
    if (!withSub)
        p.sub = 0.0f;
    return p;
}

KickParams clickPreviewParams(KickParams p, int layer) noexcept
{
    // The values fixed below are ones that sameClickLayer does not compare, so none of them may
    // shape a click preview. That includes the length, which would otherwise follow the kick's.
    p.clickOnly = true;
    p.dist_on = p.comp_on = p.lim_on = false;
    p.eq_lo = p.eq_lm = p.eq_hm = p.eq_hi = 0.0f;
    p.level = 0.0f;
    p.ca_on = layer == 0;
    p.cb_on = layer == 1;
    p.len = clickRenderLengthMs;
    return p;
}

void normalise(std::vector<float>& buffer) noexcept
{
    float peak = 0.0f;
    for (float x : buffer)
        peak = std::max(peak, std::abs(x));
    // A silent buffer is left as it is, since dividing 0 by 0 would fill it with NaN.
    if (peak > 0.0f)
        for (float& x : buffer)
            x /= peak;
}

void downsampleMinMax(const std::vector<float>& buffer, double spanMs, double rate, int columns,
                      std::vector<float>& mins, std::vector<float>& maxs)
{
    columns = std::max(columns, 0);
    mins.assign((size_t)columns, 0.0f);
    maxs.assign((size_t)columns, 0.0f);
    const size_t size = buffer.size();
    for (int c = 0; c < columns; ++c)
    {
        // Both edges are computed from the column index, so neighbours meet without gaps and
        // rounding does not add up. With 120 ms at 24000 Hz over 100 columns, each covers 28.8
        // samples: column 0 reads 0 to 27, column 1 reads 28 to 56.
        const auto i0 = (size_t)((double)c * spanMs / columns * rate / 1000.0);
        const auto i1 = std::min((size_t)((double)(c + 1) * spanMs / columns * rate / 1000.0), size);
        float lo = 0.0f, hi = 0.0f;
        for (size_t i = i0; i < i1; ++i)
        {
            lo = std::min(lo, buffer[i]);
            hi = std::max(hi, buffer[i]);
        }
        mins[(size_t)c] = lo;
        maxs[(size_t)c] = hi;
    }
}

std::vector<float> renderKickPreview(const KickParams& params, bool withSub, bool withClicks,
                                     const UserSamples& samples)
{
    auto buffer =
        renderKickToBuffer(kickPreviewParams(params, withSub, withClicks), sampleRate, true, &samples);
    normalise(buffer);
    return buffer;
}

void renderClickColumns(const KickParams& params, int layer, const UserSamples& samples, int columns,
                        std::vector<float>& mins, std::vector<float>& maxs)
{
    auto buffer = renderKickToBuffer(clickPreviewParams(params, layer), sampleRate, false, &samples);
    normalise(buffer);
    downsampleMinMax(buffer, clickSpanMs, sampleRate, columns, mins, maxs);
}
} // namespace bui::preview
