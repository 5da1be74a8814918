#include "editor/Content.h"
#include "processor/BomboProcessor.h"

namespace bui
{
void Content::refreshPreview()
{
    preview::PreviewInputs inputs;
    inputs.params = processor->readKickParams();
    inputs.withSub = previewSub;
    inputs.withClicks = previewClicks;
    for (int layer = 0; layer < 2; ++layer)
        inputs.sampleLengths[layer] = processor->userSamples[layer].size();

    // -1 forces every preview; otherwise each renders only when what it shows has changed. The kick's
    // columns follow the span on show, so that a drag that holds the axis still keeps the waveform under
    // the curve.
    const bool forced = lastPreviewHash == -1.0 || !lastPreviewInputs.has_value();
    const bool kickDue = forced || !inputs.sameKick(*lastPreviewInputs);
    const double spanMs = visibleSpanMs();
    const bool kickColumnsDue = kickDue || spanMs != previewColumnsSpanMs;
    const bool clickDue[2] = {forced || !inputs.sameClickLayer(*lastPreviewInputs, 0),
                              forced || !inputs.sameClickLayer(*lastPreviewInputs, 1)};
    if (!kickColumnsDue && !clickDue[0] && !clickDue[1])
        return;

    const int columns = (int)plot().w;
    const auto& samples = processor->userSamples;
    if (kickDue)
        previewKickSamples = preview::renderKickPreview(inputs.params, previewSub, previewClicks, samples);
    if (kickColumnsDue)
    {
        preview::downsampleMinMax(previewKickSamples, spanMs, preview::sampleRate, columns, previewMin,
                                  previewMax);
        previewColumnsSpanMs = spanMs;
    }
    if (clickDue[0])
        preview::renderClickColumns(inputs.params, 0, samples, columns, clickAPreviewMin, clickAPreviewMax);
    if (clickDue[1])
        preview::renderClickColumns(inputs.params, 1, samples, columns, clickBPreviewMin, clickBPreviewMax);

    lastPreviewInputs = inputs;
    // A new value after every change of the columns, so the timer knows to repaint; never -1.
    lastPreviewHash = (double)++previewRenderCount;
}

void Content::drawPreviewColumns(juce::Graphics& g, const std::vector<float>& mins,
                                 const std::vector<float>& maxs, float midY, float scale, juce::Colour colour)
{
    const float x0 = plot().x0;
    g.setColour(colour);
    for (size_t c = 0; c < mins.size() && c < maxs.size(); ++c)
    {
        const float top = midY - scale * maxs[c];
        // y grows downwards, so the maximum gives the top edge. The extra pixel keeps silence
        // visible: with both values 0 the bar runs from midY to midY + 1.
        const float bottom = midY - scale * mins[c] + 1.0f;
        if (top < bottom)
            g.fillRect(juce::Rectangle<float>((float)(int)(x0 + (float)c), top, 1.0f, bottom - top));
    }
}
} // namespace bui
