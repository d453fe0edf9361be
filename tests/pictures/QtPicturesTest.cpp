// QtPicturesTest.cpp: picture files from disk: icons at 48 x 48, other formats at their size, bad files
// refused.
#include "platform/pictures/QtPictures.h"

#include "tests/pictures/IconFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mastline {
namespace {

using testing::BuildIcon;
using testing::IconEncoding;
using testing::SolidImage;

class QtPicturesTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const QByteArray& bytes)
    {
        m_directory.Write(name, bytes.toStdString());
        return m_directory.File(name);
    }
    PicturePtr Load(const std::string& path)
    {
        PictureLoad load = m_pictures.LoadPictureFile(path);
        if (auto* failure = std::get_if<PictureLoadFailure>(&load)) {
            ADD_FAILURE() << path << ": " << failure->Reason;
            return nullptr;
        }
        return std::get<PicturePtr>(load);
    }
    std::string Failure(const std::string& path)
    {
        PictureLoad load = m_pictures.LoadPictureFile(path);
        if (auto* failure = std::get_if<PictureLoadFailure>(&load))
            return failure->Reason;
        ADD_FAILURE() << path << " loaded, but should have been refused";
        return {};
    }

    testing::TempDir m_directory;
    QtPictures m_pictures;
};

QImage TwoTone(int side, QColor left, QColor right)
{
    QImage image = SolidImage(side, left);
    for (int y = 0; y < side; ++y) {
        for (int x = side / 2; x < side; ++x)
            image.setPixelColor(x, y, right);
    }
    return image;
}

TEST_F(QtPicturesTest, IconWithSixteenThirtyTwoAndFortyEightShowsItsFortyEight)
{
    const std::string path = Write("three.ico", BuildIcon({{SolidImage(32, Qt::blue), IconEncoding::Dib8},
                                                           {SolidImage(48, Qt::green), IconEncoding::Dib32},
                                                           {SolidImage(16, Qt::red), IconEncoding::Dib4}}));
    const PicturePtr picture = Load(path);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Image().size(), QSize(48, 48));
    EXPECT_EQ(picture->Image().pixelColor(24, 24), QColor(Qt::green));
    EXPECT_EQ(picture->Origin().Path, path);
}

TEST_F(QtPicturesTest, IconWithOnlyThirtyTwoIsScaledToFortyEight)
{
    const PicturePtr picture =
        Load(Write("only32.ico", BuildIcon({{TwoTone(32, Qt::red, Qt::blue), IconEncoding::Dib24}})));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->Image().size(), QSize(48, 48));
    // Stretched over the whole square, not centred at its own size.
    EXPECT_EQ(picture->Image().pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(picture->Image().pixelColor(46, 46), QColor(Qt::blue));
}

TEST_F(QtPicturesTest, PngInsideAnIconIsScaledDownToFortyEight)
{
    const PicturePtr picture =
        Load(Write("big.ico", BuildIcon({{SolidImage(16, Qt::red), IconEncoding::Dib32},
                                         {SolidImage(256, Qt::cyan), IconEncoding::Png}})));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Image().size(), QSize(48, 48));
    EXPECT_EQ(picture->Image().pixelColor(24, 24), QColor(Qt::cyan));
}

TEST_F(QtPicturesTest, KnowsAFileByItsContentNotItsName)
{
    const PicturePtr icon =
        Load(Write("icon.png", BuildIcon({{SolidImage(32, Qt::red), IconEncoding::Dib32}})));
    const PicturePtr png = Load(Write("picture.ico", testing::Encode(SolidImage(20, Qt::red), "PNG")));
    ASSERT_TRUE(icon && png);
    EXPECT_EQ(icon->Image().size(), QSize(48, 48));
    EXPECT_EQ(png->Image().size(), QSize(20, 20));
}

// The smallest GIF: one transparent pixel.
const QByteArray kGif("GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0!\xf9\x04\x01\0\0\0\0,"
                      "\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;",
                      43);

TEST_F(QtPicturesTest, OtherFormatsComeAtTheirOwnSize)
{
    const QImage source = testing::PatternImage(40, 30, 4);
    const struct {
        const char* Name;
        QByteArray Bytes;
        QSize Size;
    } cases[] = {
        {"picture.bmp", testing::Encode(source, "BMP"), QSize(40, 30)},
        {"picture.png", testing::Encode(source, "PNG"), QSize(40, 30)},
        {"picture.jpg", testing::Encode(source, "JPEG"), QSize(40, 30)},
        {"picture.xpm", testing::Encode(source, "XPM"), QSize(40, 30)},
        {"picture.gif", kGif, QSize(1, 1)},
        {"picture.svg",
         "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='20'>"
         "<rect width='30' height='20' fill='red'/></svg>",
         QSize(30, 20)},
        {"large.png", testing::Encode(SolidImage(1024, Qt::red), "PNG"), QSize(1024, 1024)},
    };
    for (const auto& c : cases) {
        const PicturePtr picture = Load(Write(c.Name, c.Bytes));
        ASSERT_TRUE(picture) << c.Name;
        EXPECT_EQ(picture->Image().size(), c.Size) << c.Name;
    }
}

TEST_F(QtPicturesTest, BmpKeepsItsPixels)
{
    const QImage source = testing::PatternImage(40, 30, 4).convertToFormat(QImage::Format_RGB32);
    const PicturePtr picture = Load(Write("picture.bmp", testing::Encode(source, "BMP")));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Image().convertToFormat(QImage::Format_RGB32), source);
}

TEST_F(QtPicturesTest, EmptyPathGivesAnEmptyPicture)
{
    const PicturePtr picture = Load("");
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->IsEmpty());
}

// Bytes that claim a width and height in the format's header but carry no pixels.
QByteArray BmpClaiming(int side)
{
    QByteArray bmp = testing::Encode(SolidImage(2, Qt::red).convertToFormat(QImage::Format_RGB32), "BMP");
    for (int i = 0; i < 4; ++i) {
        bmp[18 + i] = char(side >> (8 * i));
        bmp[22 + i] = char(side >> (8 * i));
    }
    return bmp;
}

TEST_F(QtPicturesTest, RefusesBadFilesWithAReason)
{
    const std::string missing = m_directory.File("missing.ico");
    EXPECT_EQ(Failure(missing), "icon file " + missing + " not found");
    EXPECT_EQ(Failure(m_directory.File("no/such/dir.ico")),
              "icon file " + m_directory.File("no/such/dir.ico") + " not found");

    const std::string text = Write("notes.png", "just some text\n");
    EXPECT_EQ(Failure(text), text + " is not a picture file");
    const std::string empty = Write("empty.ico", "");
    EXPECT_EQ(Failure(empty), empty + " is not a picture file");

    const struct {
        const char* Name;
        QByteArray Bytes;
        const char* Reason;
    } cases[] = {
        {"many.ico", QByteArray("\0\0\1\0\xff\xff", 6) + QByteArray(16, '\0'), " claims more than 64 images"},
        {"cut.ico", BuildIcon({{SolidImage(48, Qt::red), IconEncoding::Dib32}}).first(100), " is damaged"},
        {"cursor.cur", QByteArray("\0\0\2\0\xff\xff", 6) + QByteArray(16, '\0'), " is not a picture file"},
        {"huge.bmp", BmpClaiming(5000), " needs more memory than the 64 MiB that pictures may take at once"},
        {"huge.png", testing::PngClaiming(65535, 65535), " is larger than 16384 x 16384 pixels"},
        {"wide.png", testing::PngClaiming(16385, 1), " is larger than 16384 x 16384 pixels"},
        {"huge.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='65535' height='65535'/>",
         " is larger than 16384 x 16384 pixels"},
    };
    for (const auto& c : cases) {
        const std::string path = Write(c.Name, c.Bytes);
        EXPECT_NE(Failure(path).find(c.Reason), std::string::npos) << c.Name << ": " << Failure(path);
        EXPECT_NE(Failure(path).find(path), std::string::npos) << c.Name;
    }
}

TEST_F(QtPicturesTest, ReadsNothingButRegularFiles)
{
    const std::string fifo = m_directory.File("pipe.ico");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = m_directory.File("big.ico");
    m_directory.Write("big.ico", "");
    ASSERT_EQ(::truncate(big.c_str(), 64 * 1024 * 1024 + 1), 0); // sparse: costs no disk

    // A FIFO without a writer would block a reader for ever; /dev/zero would never end.
    EXPECT_EQ(Failure(fifo), "icon file " + fifo + " is not a regular file");
    EXPECT_EQ(Failure("/dev/zero"), "icon file /dev/zero is not a regular file");
    EXPECT_EQ(Failure(m_directory.Path()), "icon file " + m_directory.Path() + " is not a regular file");
    EXPECT_EQ(Failure(big), "icon file " + big + " is larger than 64 MiB");
}

} // namespace
} // namespace mastline
