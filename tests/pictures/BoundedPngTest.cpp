// BoundedPngTest.cpp: the image data a PNG header calls for, and PNGs whose data or text would cost more.
#include "readers/pictures/BoundedPng.h"

#include "readers/pictures/PictureLimits.h"
#include "tests/pictures/BombFixtures.h"
#include "tests/pictures/IconFixtures.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

namespace mastline {
namespace {

QByteArray Ihdr(quint32 width, quint32 height, int depth, int colourType, int interlace)
{
    QByteArray header;
    for (quint32 value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            header.append(char((value >> shift) & 0xff));
    }
    return header.append(char(depth))
        .append(char(colourType))
        .append('\0')
        .append('\0')
        .append(char(interlace));
}

TEST(PngImageDataBytes, CountsEachRowAndItsFilterByte)
{
    const struct {
        const char* What;
        QByteArray Header;
        std::optional<qint64> Bytes;
    } cases[] = {
        {"16 x 16 RGBA", Ihdr(16, 16, 8, 6, 0), 16 * (1 + 64)},
        {"a 1-bit grey row is rounded up to a byte", Ihdr(9, 1, 1, 0, 0), 1 + 2},
        {"16-bit RGB", Ihdr(3, 2, 16, 2, 0), 2 * (1 + 18)},
        {"4-bit palette", Ihdr(5, 3, 4, 3, 0), 3 * (1 + 3)},
        {"grey and alpha", Ihdr(2, 2, 8, 4, 0), 2 * (1 + 4)},
        // The seven passes of 8 x 8 hold 1, 1, 2, 4, 8, 16 and 32 pixels in 1, 1, 1, 2, 2, 4 and 4 rows.
        {"8 x 8 grey, interlaced", Ihdr(8, 8, 8, 0, 1), 64 + 15},
        {"1 x 1, interlaced: only the first pass", Ihdr(1, 1, 8, 6, 1), 1 + 4},
        {"no width", Ihdr(0, 16, 8, 6, 0), std::nullopt},
        {"no height", Ihdr(16, 0, 8, 6, 0), std::nullopt},
        {"depth 3", Ihdr(16, 16, 3, 0, 0), std::nullopt},
        {"16-bit palette", Ihdr(16, 16, 16, 3, 0), std::nullopt},
        {"colour type 5", Ihdr(16, 16, 8, 5, 0), std::nullopt},
        {"interlace method 2", Ihdr(16, 16, 8, 6, 2), std::nullopt},
        {"a header cut short", Ihdr(16, 16, 8, 6, 0).first(12), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PngImageDataBytes(c.Header), c.Bytes) << c.What;
}

QImage Read(const QByteArray& png)
{
    QByteArray bytes = png;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer, "png").read();
}

QImage Argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

TEST(BoundedPng, DataThatInflatesFarBeyondItsHeaderIsCutAtTheHeader)
{
    const QImage image = testing::PatternImage(16, 16, 4);
    const QByteArray bomb = testing::PngBomb(image, 1024); // 1 GiB of zeros after 16 x 16 pixels
    ASSERT_LT(bomb.size(), 2 << 20) << "the fixture itself is small";
    const auto bounded = BoundedPng(bomb);
    ASSERT_TRUE(bounded);
    EXPECT_LT(bounded->size(), 4096) << "only the 1040 bytes the header calls for were kept";
    EXPECT_EQ(Argb(Read(*bounded)), Argb(image));
    EXPECT_EQ(Argb(DecodeBoundedPng(bomb)), Argb(image));
}

TEST(BoundedPng, KeepsThePixelsAndDropsTheText)
{
    const QImage pattern = testing::PatternImage(40, 30, 5);
    const QImage palette = pattern.convertToFormat(QImage::Format_Indexed8);
    for (const QImage& image : {pattern, palette}) {
        const QByteArray png = testing::Encode(image, "PNG");
        const auto bounded = BoundedPng(png);
        ASSERT_TRUE(bounded) << image.format();
        EXPECT_EQ(Argb(Read(*bounded)), Argb(image)) << image.format();
    }
    const QByteArray withText = testing::PngWithText(pattern, 1 << 20);
    ASSERT_FALSE(Read(withText).text().isEmpty()) << "Qt keeps the text of the file as it is";
    const auto bounded = BoundedPng(withText);
    ASSERT_TRUE(bounded);
    EXPECT_FALSE(bounded->contains("tEXt"));
    EXPECT_LT(bounded->size(), 16 * 1024);
    const QImage decoded = DecodeBoundedPng(withText);
    EXPECT_TRUE(decoded.text().isEmpty());
    EXPECT_EQ(Argb(decoded), Argb(pattern));
}

// libpng forgives a broken checksum once the rows are complete, and so does the bound.
TEST(BoundedPng, ForgivesWhatFollowsCompleteRows)
{
    const QImage image = testing::PatternImage(20, 20, 3);
    QByteArray png = testing::Encode(image, "PNG");
    const qsizetype dataAt = png.indexOf("IDAT") + 4;
    const qsizetype dataEnd =
        dataAt + qsizetype(quint8(png[dataAt - 5])) + (qsizetype(quint8(png[dataAt - 6])) << 8);
    png[dataEnd - 1] = char(png[dataEnd - 1] ^ 0x5a); // the zlib stream's checksum, after every row
    EXPECT_EQ(Argb(DecodeBoundedPng(png)), Argb(image));
}

TEST(BoundedPng, RefusesWhatIsNotASoundPng)
{
    const QByteArray sound = testing::Encode(testing::PatternImage(20, 20, 3), "PNG");
    const qsizetype dataAt = sound.indexOf("IDAT") + 4;
    QByteArray broken = sound;
    for (int i = 2; i < 12; ++i) // past the zlib header: the deflate data itself
        broken[dataAt + i] = char(0xff);
    const QByteArray shortOfRows =
        testing::PngBomb(testing::SolidImage(8, Qt::red), 0).replace(16, 8, Ihdr(8, 64, 8, 6, 0).first(8));
    QByteArray noHeader = sound;
    noHeader.replace(12, 4, "IHDX");
    const struct {
        const char* What;
        QByteArray Bytes;
    } cases[] = {
        {"not a PNG", testing::Encode(testing::SolidImage(4, Qt::red), "BMP")},
        {"only the signature", sound.first(8)},
        {"no IHDR first", noHeader},
        {"cut inside its data", sound.first(dataAt + 10)},
        {"broken data", broken},
        {"fewer rows than its header says", shortOfRows},
        {"wider than the side bound",
         testing::Encode(QImage(kMaxPictureSide + 1, 1, QImage::Format_ARGB32), "PNG")},
        {"taller than the side bound",
         testing::Encode(QImage(1, kMaxPictureSide + 1, QImage::Format_ARGB32), "PNG")},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(BoundedPng(c.Bytes)) << c.What;
        EXPECT_TRUE(DecodeBoundedPng(c.Bytes).isNull()) << c.What;
    }
}

} // namespace
} // namespace mastline
