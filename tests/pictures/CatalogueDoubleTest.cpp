// CatalogueDoubleTest.cpp: on a screen of twice the density the catalogue hands out the art drawn at twice
// the size, at the same logical sizes, and that art is drawn afresh rather than enlarged.
#include "art/Catalogue.h"
#include "art/PictureIndex.h"

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace mastline {
namespace {

const Catalogue& Art()
{
    static const Catalogue art;
    return art;
}

struct DoubledList {
    const ImageList& (Catalogue::*List)() const;
    const char* Folder;
    // Pictures whose design is whole logical pixels (the placeholder, the upright pixel-font words),
    // where the doubled art is by design each pixel as a 2 x 2 block.
    std::set<int> ExactDoubles;
};

const DoubledList kLists[] = {
    {&Catalogue::Form1Buttons, "form1buttons", {kPlaceholderIcon}},
    {&Catalogue::LCD9, "lcd9", {kLcdAM, kLcdPM}},
    {&Catalogue::Day9, "day9", {}},
    {&Catalogue::WeekMonth, "weekmonth", {1, 2, 3, 4, 5, 6, 7}},
    {&Catalogue::ConfigButtons, "configbuttons", {}},
};

QImage AtOwnSize(const QString& resource)
{
    return QImage(resource, "png").convertToFormat(QImage::Format_ARGB32);
}

// Mean difference of the colour channels, 0 to 255, between two pictures of one size.
double MeanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return sum / (4.0 * a.width() * a.height());
}

TEST(CatalogueAtTwiceTheDensity, EveryPictureHasTwiceThePixelsAtTheSameLogicalSize)
{
    ASSERT_EQ(qGuiApp->devicePixelRatio(), 2.0);
    for (const DoubledList& shape : kLists) {
        const ImageList& list = (Art().*shape.List)();
        for (int index = 1; index <= list.Count(); ++index) {
            const PicturePtr& picture = list.ListImages(index);
            const QImage single =
                AtOwnSize(QString(":/art/%1/%2.png").arg(shape.Folder).arg(index, 2, 10, QChar('0')));
            ASSERT_FALSE(single.isNull()) << shape.Folder << " " << index;
            // The layout counts in logical pixels: the picture's size is that of the art at 1.
            EXPECT_EQ(QSize(picture->WidthPixels(), picture->HeightPixels()), single.size())
                << shape.Folder << " " << index;
            EXPECT_EQ(picture->Image().size(), single.size() * 2) << shape.Folder << " " << index;
            EXPECT_EQ(picture->Image().devicePixelRatio(), 2.0) << shape.Folder << " " << index;
        }
    }
    EXPECT_EQ(Art().Colon()->Image().size(), QSize(10, 22));
    EXPECT_EQ(Art().Colon()->WidthPixels(), 5);
}

TEST(CatalogueAtTwiceTheDensity, TheDoubledArtIsTheSamePictureDrawnAgainNotEnlarged)
{
    for (const DoubledList& shape : kLists) {
        const ImageList& list = (Art().*shape.List)();
        for (int index = 1; index <= list.Count(); ++index) {
            const QImage doubled = list.ListImages(index)->Image().convertToFormat(QImage::Format_ARGB32);
            const QImage single =
                AtOwnSize(QString(":/art/%1/%2.png").arg(shape.Folder).arg(index, 2, 10, QChar('0')));
            const QImage enlarged =
                single.scaled(doubled.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            // Compared by pixels: QImage's own comparison also weighs the ratio and the colour space.
            const double fromEnlarged = MeanDifference(doubled, enlarged);
            if (shape.ExactDoubles.count(index))
                EXPECT_EQ(fromEnlarged, 0.0) << shape.Folder << " " << index;
            else
                EXPECT_GT(fromEnlarged, 0.0)
                    << shape.Folder << " " << index << " is the picture at 1 enlarged";
            // Shrunk back, it is the picture at 1 give or take the finer edges and grain.
            const QImage shrunk =
                doubled.scaled(single.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            EXPECT_LT(MeanDifference(shrunk, single), 12.0) << shape.Folder << " " << index;
        }
    }
}

TEST(CatalogueAtTwiceTheDensity, ClockPicturesStillSitOnTheFacesGroundWithoutASeam)
{
    const QImage digit = Art().LCD9().ListImages(1)->Image();
    const QRgb lcdGround = digit.pixel(0, 0);
    const QRgb pageGround = Art().Day9().ListImages(1)->Image().pixel(0, 0);
    EXPECT_EQ(Art().Colon()->Image().pixel(0, 0), lcdGround);
    EXPECT_EQ(Art().WeekMonth().ListImages(19)->Image().pixel(43, 9), pageGround);
    for (const TextureRow& row : {kFlatRow, kMetalRow, kMarbleRow}) {
        const QImage face = Art().Form1Buttons().ListImages(row.ClockFace)->Image();
        // The fields of the time and the date, in device pixels: the logical fields doubled.
        const struct {
            QRect Logical;
            QRgb Ground;
        } fields[] = {{QRect(QPoint(7, 7), QPoint(54, 17)), lcdGround},
                      {QRect(QPoint(21, 25), QPoint(39, 29)), pageGround},
                      {QRect(QPoint(14, 32), QPoint(46, 48)), pageGround},
                      {QRect(QPoint(19, 50), QPoint(40, 54)), pageGround}};
        for (const auto& field : fields) {
            const QRect area(field.Logical.topLeft() * 2, field.Logical.size() * 2);
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x)
                    ASSERT_EQ(face.pixel(x, y), field.Ground) << row.ClockFace << " at " << x << "," << y;
            }
        }
    }
}

TEST(CatalogueAtTwiceTheDensity, WindowIconsCarryTheirDoubledSizes)
{
    for (const QIcon* icon : {&Art().BarIcon(), &Art().DialogIcon(), &Art().ConverterIcon()}) {
        const QList<QSize> sizes = icon->availableSizes();
        for (int side : {16, 32, 48, 96})
            EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
    }
}

} // namespace
} // namespace mastline

int main(int argc, char* argv[])
{
    // Before the application exists: its device pixel ratio is fixed when it starts.
    qputenv("QT_SCALE_FACTOR", "2");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
