/*
 * Decodes each embedded PNG from memory and checks its size, its transparent corner and that
 * something is really drawn in it.
 */
#include "KitTestSupport.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

namespace
{
struct ImageCase
{
    const char* data;
    int size, width, height;
};

class EmbeddedImage : public testing::TestWithParam<ImageCase>
{
};
} // namespace

TEST_P(EmbeddedImage, DecodesAtItsSizeWithATransparentBackground)
{
    const auto& c = GetParam();
    const auto image = juce::ImageFileFormat::loadFrom(c.data, (size_t)c.size);

    // Failed decoding gives an invalid image, so the test stops before reading pixels.
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(image.getWidth(), c.width);
    EXPECT_EQ(image.getHeight(), c.height);
    EXPECT_TRUE(image.hasAlphaChannel());
    EXPECT_EQ(image.getPixelAt(0, 0).getAlpha(), 0);
    // More than a twentieth of the area must be inked, 3276 pixels for the 256 by 256 image, so a
    // blank picture fails.
    EXPECT_GT(kit_test::countInkPixels(image), c.width * c.height / 20);
}

INSTANTIATE_TEST_SUITE_P(
    Images, EmbeddedImage,
    testing::Values(ImageCase{BinaryData::bombo_isotipo_png, BinaryData::bombo_isotipo_pngSize, 256, 256},
                    ImageCase{BinaryData::bombo_logo_png, BinaryData::bombo_logo_pngSize, 700, 162},
                    ImageCase{BinaryData::nadir_logo_png, BinaryData::nadir_logo_pngSize, 500, 200}));
