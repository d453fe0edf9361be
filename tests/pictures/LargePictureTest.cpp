// LargePictureTest.cpp: pictures far larger than an icon show at the icon's size when decoding them fits
// the memory budget, and are refused with a reason when it cannot.
#include "platform/pictures/QtPictures.h"
#include "readers/pictures/PictureCost.h"
#include "tests/pictures/IconFixtures.h"
#include "tests/support/TempDir.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <gtest/gtest.h>
#include <random>

namespace mastline {
namespace {

constexpr std::int64_t kMiB = std::int64_t {1024} * 1024;

// Red on the left half, blue on the right: a picture squeezed, cropped or mirrored on its way to 48 x 48
// shows it.
QImage Halves(int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    image.fill(Qt::red);
    QPainter painter(&image);
    painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    return image;
}

// Halves whose pixels are nudged at random, so that the file hardly compresses.
QImage NoisyHalves(int width, int height, QImage::Format format)
{
    QImage image = Halves(width, height, format);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] ^= static_cast<quint32>(random() & 0x3f3f3f);
    }
    return image;
}

QByteArray ProgressiveJpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

class LargePictureTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const QByteArray& bytes)
    {
        m_directory.Write(name, bytes.toStdString());
        return m_directory.File(name);
    }

    testing::TempDir m_directory;
    QtPictures m_pictures {"hicolor", {}, {}};
};

TEST_F(LargePictureTest, APictureWhoseDecodingFitsTheBudgetShowsAtTheIconsSize)
{
    const struct {
        const char* Name;
        QByteArray Bytes;
        std::int64_t AtLeast; // the file's size, where it matters
    } cases[] = {
        {"just-over-1024.png", testing::Encode(Halves(1025, 1025, QImage::Format_ARGB32), "PNG"), 0},
        {"photograph.jpg", testing::Encode(NoisyHalves(4000, 3000, QImage::Format_RGB32), "JPEG"), 0},
        {"photograph.png", testing::Encode(Halves(4000, 3000, QImage::Format_ARGB32), "PNG"), 0},
        {"photograph-rgb.png", testing::Encode(Halves(3000, 2000, QImage::Format_RGB32), "PNG"), 0},
        // Over the old 16 MiB file limit, decoded whole: an uncompressed bitmap, and noise that a PNG
        // cannot compress.
        {"over-16-mib.bmp", testing::Encode(Halves(2200, 2600, QImage::Format_RGB32), "BMP"), 16 * kMiB},
        {"over-16-mib.png", testing::Encode(NoisyHalves(2800, 2800, QImage::Format_ARGB32), "PNG"),
         16 * kMiB},
    };
    for (const auto& c : cases) {
        ASSERT_GT(std::int64_t(c.Bytes.size()), c.AtLeast) << c.Name;
        PictureLoad load = m_pictures.LoadIcon(Write(c.Name, c.Bytes), {48, 1.0});
        ASSERT_TRUE(std::holds_alternative<PicturePtr>(load))
            << c.Name << ": " << std::get<PictureLoadFailure>(load).Reason;
        const QImage image = std::get<PicturePtr>(load)->Image();
        ASSERT_EQ(image.size(), QSize(48, 48)) << c.Name;
        const QColor left = image.pixelColor(6, 24), right = image.pixelColor(41, 24);
        EXPECT_TRUE(left.red() > 180 && left.blue() < 70)
            << c.Name << ": left is " << left.name().toStdString();
        EXPECT_TRUE(right.blue() > 180 && right.red() < 70)
            << c.Name << ": right is " << right.name().toStdString();
    }
    EXPECT_LE(m_pictures.Budget().Peak(), kPictureMemoryBudget);
}

// Every load reserves what its decoding takes before it decodes, so these are refused unread by Qt: their
// decoding could never fit in the budget, however small the picture is made.
TEST_F(LargePictureTest, APictureWhoseDecodingCannotFitIsRefusedWithAReason)
{
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        // libjpeg holds every coefficient of a progressive JPEG, 72 MB here.
        {"progressive.jpg", ProgressiveJpeg(NoisyHalves(4000, 3000, QImage::Format_RGB32))},
        // 16-bit samples: 96 MB decoded.
        {"deep.png", testing::Encode(Halves(4000, 3000, QImage::Format_RGBA64), "PNG")},
        // Made whole before it is scaled: 4 bytes a pixel, 100 MB.
        {"wide.bmp",
         testing::Encode(Halves(5000, 5000, QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8),
                         "BMP")},
    };
    for (const auto& c : cases) {
        const std::string path = Write(c.Name, c.Bytes);
        PictureLoad load = m_pictures.LoadIcon(path, {48, 1.0});
        ASSERT_TRUE(std::holds_alternative<PictureLoadFailure>(load)) << c.Name << " loaded";
        EXPECT_EQ(std::get<PictureLoadFailure>(load).Reason,
                  "icon file " + path + " needs more memory than the 64 MiB that pictures may take at once")
            << c.Name;
    }
}

// Qt makes an image of 4 bytes a pixel from 8-bit samples and of 8 from 16-bit ones; charging an 8-bit PNG
// as 16-bit would refuse a 4000 x 3000 photograph that fits.
TEST(DecodingBytes, APngIsChargedTheImageQtMakesOfItsDepth)
{
    const struct {
        const char* What;
        QImage Image;
        int Depth;      // of the file's samples
        int PixelBytes; // of the image Qt makes
    } cases[] = {
        {"8-bit colour and alpha", Halves(300, 200, QImage::Format_ARGB32), 8, 4},
        {"8-bit colour", Halves(300, 200, QImage::Format_RGB32), 8, 4},
        {"16-bit colour and alpha", Halves(300, 200, QImage::Format_RGBA64), 16, 8},
        {"8-bit grey", Halves(300, 200, QImage::Format_Grayscale8), 8, 1},
    };
    for (const auto& c : cases) {
        const QByteArray png = testing::Encode(c.Image, "PNG");
        ASSERT_EQ(int(png[24]), c.Depth) << c.What << ": the fixture's depth";
        const std::int64_t pixels = std::int64_t {300} * 200;
        const std::int64_t own = DecodingBytes(png, 0);
        const QImage decoded = QImage::fromData(png, "PNG");
        EXPECT_GE(own, decoded.sizeInBytes()) << c.What << ": less than Qt's own image";
        EXPECT_GE(own, pixels * c.PixelBytes) << c.What;
        // Beside the image only a few rows and the decoders' state: not a second image's worth.
        EXPECT_LT(own, pixels * c.PixelBytes + 2 * kMiB) << c.What;
    }
    // The same through a load: 48 MB at 4 bytes a pixel fits the budget; at 8 it would not.
    testing::TempDir directory;
    directory.Write("photo.png",
                    testing::Encode(Halves(4000, 3000, QImage::Format_ARGB32), "PNG").toStdString());
    QtPictures pictures("hicolor", {}, {});
    PictureLoad load = pictures.LoadPictureFile(directory.File("photo.png"));
    ASSERT_TRUE(std::holds_alternative<PicturePtr>(load)) << std::get<PictureLoadFailure>(load).Reason;
    EXPECT_EQ(std::get<PicturePtr>(load)->Image().size(), QSize(4000, 3000));
}

} // namespace
} // namespace mastline
