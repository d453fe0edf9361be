// PictureBoundsTest.cpp: each side of a picture is held to the bound on its own, and an icon's chosen image
// is scaled to the full square whichever side is off.
#include "platform/pictures/PictureDecoder.h"
#include "readers/pictures/PictureLimits.h"
#include "tests/pictures/IconFixtures.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

using testing::BuildIcon;
using testing::IconEncoding;

QImage Filled(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The picture of a load, or a null image with the reason recorded as a test failure.
QImage Decoded(const QByteArray& bytes, const char* what)
{
    PictureLoad load = DecodePicture(bytes, "/icons/case");
    if (auto* failure = std::get_if<PictureLoadFailure>(&load)) {
        ADD_FAILURE() << what << ": " << failure->Reason;
        return {};
    }
    return std::get<PicturePtr>(load)->Image();
}

// The side bound bounds the work of decoding: rows are inflated one by one even when the picture is made
// small. Each side is held to it on its own.
TEST(PictureBounds, EachSideOfAPictureIsBoundOnItsOwn)
{
    constexpr int kOver = kMaxPictureSide + 1;
    const std::string reason = "/icons/case.png is larger than " + std::to_string(kMaxPictureSide) + " x " +
                               std::to_string(kMaxPictureSide) + " pixels";
    const struct {
        const char* What;
        QByteArray Png;
        QSize Taken; // empty when refused
    } cases[] = {
        {"too wide", testing::Encode(Filled(kOver, 1, Qt::red), "PNG"), {}},
        {"too tall", testing::Encode(Filled(1, kOver, Qt::red), "PNG"), {}},
        {"too wide and too tall", testing::PngClaiming(kOver, kOver), {}},
        {"as wide as allowed",
         testing::Encode(Filled(kMaxPictureSide, 1, Qt::red), "PNG"),
         {kMaxPictureSide, 1}},
        {"as tall as allowed",
         testing::Encode(Filled(1, kMaxPictureSide, Qt::red), "PNG"),
         {1, kMaxPictureSide}},
    };
    for (const auto& c : cases) {
        PictureLoad load = DecodePicture(c.Png, "/icons/case.png");
        if (c.Taken.isEmpty()) {
            ASSERT_TRUE(std::holds_alternative<PictureLoadFailure>(load)) << c.What;
            EXPECT_EQ(std::get<PictureLoadFailure>(load).Reason, reason) << c.What;
        } else {
            ASSERT_TRUE(std::holds_alternative<PicturePtr>(load)) << c.What;
            EXPECT_EQ(std::get<PicturePtr>(load)->Image().size(), c.Taken) << c.What;
        }
    }
}

// An image of an icon that is over the bound on one side must not be chosen over a usable one: it could
// not be decoded, and the whole icon would fail.
TEST(PictureBounds, AnIconImageOverTheBoundOnEitherSideIsPassedOver)
{
    constexpr int kOver = kMaxIconImageSide + 1;
    const struct {
        const char* What;
        QSize Oversized;
    } cases[] = {
        {"64 x 1025 beside a 32 x 32", {64, kOver}},
        {"1025 x 64 beside a 32 x 32", {kOver, 64}},
    };
    for (const auto& c : cases) {
        const QByteArray icon =
            BuildIcon({{Filled(32, 32, Qt::red), IconEncoding::Dib32},
                       {Filled(c.Oversized.width(), c.Oversized.height(), Qt::green), IconEncoding::Png}});
        const QImage image = Decoded(icon, c.What);
        ASSERT_EQ(image.size(), QSize(kIconPictureSide, kIconPictureSide)) << c.What;
        EXPECT_EQ(image.pixelColor(24, 24), QColor(Qt::red)) << c.What;
    }
}

TEST(PictureBounds, AnIconImageOffTheSquareOnEitherSideIsScaledToIt)
{
    const struct {
        const char* What;
        QSize Own;
    } cases[] = {
        {"48 wide, 20 high", {kIconPictureSide, 20}},
        {"20 wide, 48 high", {20, kIconPictureSide}},
        {"48 wide, 64 high", {kIconPictureSide, 64}},
    };
    for (const auto& c : cases) {
        const QByteArray icon =
            BuildIcon({{Filled(c.Own.width(), c.Own.height(), Qt::blue), IconEncoding::Dib32}});
        const QImage image = Decoded(icon, c.What);
        ASSERT_EQ(image.size(), QSize(kIconPictureSide, kIconPictureSide)) << c.What;
        // Stretched over the whole square, corners included.
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::blue)) << c.What;
        EXPECT_EQ(image.pixelColor(kIconPictureSide - 1, kIconPictureSide - 1), QColor(Qt::blue)) << c.What;
    }
}

} // namespace
} // namespace mastline
