// PictureTest.cpp: a picture made on demand is decoded once, when its pixels are first asked for.
#include "platform/Picture.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

TEST(Picture, OnDemandDecodesOnceAndOnlyWhenItsPixelsAreAskedFor)
{
    int decodes = 0;
    const Picture picture(
        QSize(9, 11),
        [&decodes] {
            ++decodes;
            QImage image(9, 11, QImage::Format_ARGB32);
            image.fill(Qt::red);
            return image;
        },
        PictureOrigin {"LCD9", 1, {}});
    EXPECT_EQ(picture.WidthPixels(), 9);
    EXPECT_EQ(picture.HeightPixels(), 11);
    EXPECT_FALSE(picture.IsEmpty());
    EXPECT_EQ(decodes, 0) << "the size alone decodes nothing";
    EXPECT_EQ(picture.Image().pixelColor(4, 5), QColor(Qt::red));
    EXPECT_EQ(picture.Image().size(), QSize(9, 11));
    EXPECT_EQ(decodes, 1);
}

TEST(Picture, SizesAreInLogicalPixels)
{
    QImage doubled(128, 128, QImage::Format_ARGB32);
    doubled.setDevicePixelRatio(2.0);
    const Picture picture(doubled, PictureOrigin {});
    EXPECT_EQ(picture.WidthPixels(), 64);
    EXPECT_EQ(picture.HeightPixels(), 64);
    EXPECT_TRUE(Picture(QImage(), PictureOrigin {}).IsEmpty());
}

} // namespace
} // namespace mastline
