// IconPictureSizeTest.cpp: icons made once at the size they are shown at, with bounds on hostile files.
#include "platform/pictures/PictureDecoder.h"
#include "readers/pictures/PictureLimits.h"
#include "tests/pictures/BombFixtures.h"
#include "tests/pictures/IconFixtures.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

using testing::SolidImage;

QImage Icon(const QByteArray& bytes, IconSize size, const char* what)
{
    PictureLoad load = DecodeIconPicture(bytes, "/icons/case", size);
    if (auto* failure = std::get_if<PictureLoadFailure>(&load)) {
        ADD_FAILURE() << what << ": " << failure->Reason;
        return {};
    }
    return std::get<PicturePtr>(load)->Image();
}

std::string Failure(const QByteArray& bytes, IconSize size = {})
{
    PictureLoad load = DecodeIconPicture(bytes, "/icons/case", size);
    if (auto* failure = std::get_if<PictureLoadFailure>(&load))
        return failure->Reason;
    return "loaded";
}

// An icon file of one image whose directory entry says `side` x `side` whatever the image is.
QByteArray IconClaiming(int side, const QByteArray& image)
{
    QByteArray icon("\0\0\1\0\1\0", 6);
    icon.append(char(side)).append(char(side)).append('\0').append('\0');
    icon.append("\1\0\x20\0", 4);
    for (qint64 value : {qint64(image.size()), qint64(22)}) {
        for (int shift = 0; shift < 32; shift += 8)
            icon.append(char((value >> shift) & 0xff));
    }
    return icon + image;
}

const QByteArray kHalves("<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'>"
                         "<rect width='24' height='48' fill='#ff0000'/>"
                         "<rect x='24' width='24' height='48' fill='#0000ff'/></svg>");

TEST(DecodeIconPicture, EveryFormatIsMadeAtTheShownSizeInDevicePixels)
{
    const struct {
        const char* What;
        QByteArray Bytes;
        IconSize Size;
        int DeviceSide;
    } cases[] = {
        {"a PNG of 256", testing::Encode(SolidImage(256, Qt::red), "PNG"), {48, 1.0}, 48},
        {"a PNG of 16 at twice the pixels", testing::Encode(SolidImage(16, Qt::red), "PNG"), {48, 2.0}, 96},
        {"a BMP at one and a half", testing::Encode(SolidImage(30, Qt::red), "BMP"), {48, 1.5}, 72},
        {"an SVG at twice the pixels", kHalves, {48, 2.0}, 96},
        {"an icon file at twice the pixels",
         testing::BuildIcon({{SolidImage(48, Qt::red), testing::IconEncoding::Dib32},
                             {SolidImage(96, Qt::red), testing::IconEncoding::Png}}),
         {48, 2.0},
         96},
    };
    for (const auto& c : cases) {
        const QImage image = Icon(c.Bytes, c.Size, c.What);
        EXPECT_EQ(image.size(), QSize(c.DeviceSide, c.DeviceSide)) << c.What;
        EXPECT_EQ(image.devicePixelRatio(), c.Size.DevicePixelRatio) << c.What;
    }
}

TEST(DecodeIconPicture, AnSvgIsDrawnAtTheSizeNotScaledFromABitmap)
{
    const QImage image = Icon(kHalves, {48, 2.0}, "halves");
    ASSERT_EQ(image.size(), QSize(96, 96));
    // Drawn at 96, the edge falls between two device pixels; a 48-pixel bitmap scaled up would blur it.
    EXPECT_EQ(image.pixelColor(47, 50), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(48, 50), QColor(Qt::blue));
}

TEST(DecodeIconPicture, KeepsNothingOfTheFileButThePixels)
{
    QImage commented = SolidImage(48, Qt::green);
    commented.setText("Description", QString(100'000, 'x'));
    const QByteArray jpeg = testing::Encode(commented, "JPEG");
    ASSERT_FALSE(std::get<PicturePtr>(DecodePicture(jpeg, "/icons/case"))->Image().text().isEmpty())
        << "a picture at its own size keeps the file's comment";
    const struct {
        const char* What;
        QByteArray Bytes;
    } cases[] = {
        {"a PNG with a text chunk of 1 MiB", testing::PngWithText(SolidImage(48, Qt::green), 1 << 20)},
        {"a JPEG with a comment", jpeg},
    };
    for (const auto& c : cases) {
        const QImage image = Icon(c.Bytes, {}, c.What);
        EXPECT_TRUE(image.text().isEmpty()) << c.What;
        EXPECT_NEAR(image.pixelColor(10, 10).green(), 255, 2) << c.What;
    }
}

TEST(DecodeIconPicture, HostileFilesCostOnlyTheirOwnBounds)
{
    const QImage sixteen = testing::PatternImage(16, 16, 3);
    const QByteArray bomb = testing::PngBomb(sixteen, 512);
    // A PNG whose header says 16 x 16 and whose data inflates to half a gigabyte: the 16 x 16 picture.
    EXPECT_EQ(Icon(bomb, {}, "bomb").size(), QSize(48, 48));
    // The same inside an icon file whose entry says 16 x 16.
    EXPECT_EQ(Icon(IconClaiming(16, bomb), {}, "bomb in an icon").size(), QSize(48, 48));
    // An icon whose entry says 16 x 16 but whose image says 4096 x 4096.
    EXPECT_NE(Failure(IconClaiming(16, testing::PngClaiming(4096, 4096))).find("holds no image of 1024"),
              std::string::npos);
    // An SVG of a million shapes from a few hundred bytes is not drawn at all.
    EXPECT_EQ(Failure(testing::SvgOfNestedUses(10, 6)),
              "/icons/case is too complex to draw (more than 200000 shapes and points)");
}

} // namespace
} // namespace mastline
