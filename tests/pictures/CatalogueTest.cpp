// CatalogueTest.cpp: the embedded image lists: counts, sizes, origins, the index rules, the art's grounds,
// and the art's pages given back after a read.
#include "art/Catalogue.h"

#include "art/PictureIndex.h"

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QResource>
#include <algorithm>
#include <cstdint>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <unistd.h>

namespace mastline {
namespace {

// The window icons are pixmaps, which need a GUI application.
class CatalogueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char name[] = "catalogue-test";
            static char* argv[] = {name, nullptr};
            s_application = std::make_unique<QGuiApplication>(argc, argv);
        }
        s_art = std::make_unique<Catalogue>();
    }
    static void TearDownTestSuite()
    {
        s_art.reset();
        s_application.reset(); // before the static destructors, while Qt is still whole
    }
    static const Catalogue& Art() { return *s_art; }

private:
    static inline std::unique_ptr<QGuiApplication> s_application;
    static inline std::unique_ptr<Catalogue> s_art;
};

struct ListShape {
    const ImageList& (Catalogue::*List)() const;
    std::string_view Name;
    int Count;
    QSize Nominal;
    std::map<int, QSize> Exceptions; // index to size, where a picture is not of the nominal size
};

TEST_F(CatalogueTest, EveryListHoldsItsPicturesAtTheirSizes)
{
    std::map<int, QSize> months;
    for (int index = 8; index <= 19; ++index)
        months[index] = QSize(22, 5);
    const ListShape lists[] = {
        {&Catalogue::Form1Buttons, kForm1Buttons, 20, QSize(64, 64), {{16, QSize(48, 48)}}},
        {&Catalogue::LCD9,
         kLCD9,
         13,
         QSize(9, 11),
         {{2, QSize(4, 11)}, {12, QSize(12, 11)}, {13, QSize(12, 11)}}},
        {&Catalogue::Day9, kDay9, 10, QSize(12, 17), {{2, QSize(10, 17)}}},
        {&Catalogue::WeekMonth, kWeekMonth, 19, QSize(19, 5), months},
        {&Catalogue::ConfigButtons, kConfigButtons, 12, QSize(64, 31), {}},
    };
    for (const ListShape& shape : lists) {
        const ImageList& list = (Art().*shape.List)();
        EXPECT_EQ(list.Name(), shape.Name);
        ASSERT_EQ(list.Count(), shape.Count) << shape.Name;
        for (int index = 1; index <= list.Count(); ++index) {
            const PicturePtr& picture = list.ListImages(index);
            const auto exception = shape.Exceptions.find(index);
            const QSize size = exception == shape.Exceptions.end() ? shape.Nominal : exception->second;
            // The size is known before the picture is decoded, and the decoded picture holds to it.
            EXPECT_EQ(QSize(picture->WidthPixels(), picture->HeightPixels()), size) << shape.Name << index;
            EXPECT_EQ(picture->Image().size(), size) << shape.Name << " " << index;
            EXPECT_TRUE(picture->IsFrom(shape.Name, index)) << shape.Name << " " << index;
        }
    }
}

TEST_F(CatalogueTest, NoTwoPicturesOfAListAreAlike)
{
    // Catches a picture drawn twice or a list filled from the wrong files.
    for (const ImageList* list :
         {&Art().Form1Buttons(), &Art().LCD9(), &Art().Day9(), &Art().WeekMonth(), &Art().ConfigButtons()}) {
        for (int a = 1; a <= list->Count(); ++a) {
            for (int b = a + 1; b <= list->Count(); ++b)
                EXPECT_NE(list->ListImages(a)->Image(), list->ListImages(b)->Image())
                    << list->Name() << " " << a << " " << b;
        }
    }
}

TEST_F(CatalogueTest, TheIndexRulesReachTheRightPictures)
{
    const ImageList& buttons = Art().Form1Buttons();
    // Each texture row names five distinct pictures, and the three rows share none.
    std::set<int> rowIndices;
    for (const TextureRow& row : {kFlatRow, kMetalRow, kMarbleRow}) {
        for (int index : {row.Logo, row.AlternativeLogo, row.ClockFace, row.Recycler, row.ButtonFace}) {
            EXPECT_TRUE(rowIndices.insert(index).second) << index;
            EXPECT_EQ(buttons.ListImages(index)->Image().size(), QSize(64, 64)) << index;
        }
        EXPECT_EQ(row.ClockFace, row.Recycler - 1);
    }
    EXPECT_EQ(rowIndices.size(), 15u);
    for (int unnamed : {kPressedFace, kPlaceholderIcon, 4, 9, 14})
        EXPECT_FALSE(rowIndices.count(unnamed)) << unnamed;
    EXPECT_EQ(kAboutLogo, kMarbleRow.Logo);
    EXPECT_EQ(kAboutHiddenLogo, kMarbleRow.AlternativeLogo);
    EXPECT_EQ(kMetalClockFace, kMetalRow.ClockFace);

    // The narrow digits sit where the digit 1 is asked for; weekdays and months stay inside WeekMonth.
    EXPECT_EQ(Art().LCD9().ListImages(LcdDigit(1))->WidthPixels(), 4);
    EXPECT_EQ(Art().Day9().ListImages(DayDigit(1))->WidthPixels(), 10);
    EXPECT_EQ(Art().WeekMonth().ListImages(WeekdayWord(7))->WidthPixels(), 19);
    EXPECT_EQ(Art().WeekMonth().ListImages(MonthWord(1))->WidthPixels(), 22);
    EXPECT_EQ(MonthWord(12), Art().WeekMonth().Count());
    EXPECT_EQ(Art().LCD9().ListImages(kLcdAM)->WidthPixels(), 12);
    EXPECT_EQ(Art().LCD9().ListImages(kLcdPM)->WidthPixels(), 12);

    // The editor's rule covers the twelve pictures once each, Down being Up plus 3 in every state.
    std::set<int> editor;
    for (EditorButton button :
         {EditorButton::Up, EditorButton::Down, EditorButton::Create, EditorButton::Delete}) {
        for (EditorButtonState state :
             {EditorButtonState::Normal, EditorButtonState::Pressed, EditorButtonState::Disabled})
            editor.insert(EditorButtonPicture(button, state));
    }
    EXPECT_EQ(editor, (std::set<int> {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    for (EditorButtonState state :
         {EditorButtonState::Normal, EditorButtonState::Pressed, EditorButtonState::Disabled})
        EXPECT_EQ(EditorButtonPicture(EditorButton::Down, state),
                  EditorButtonPicture(EditorButton::Up, state) + 3);
}

TEST(TextureRowFor, MatchesExactlyAndCaseSensitively)
{
    const struct {
        std::string_view Texture;
        TextureRow Row;
    } cases[] = {
        {"Marble", kMarbleRow}, {"Metal", kMetalRow}, {"Flat", kFlatRow},    {"marble", kFlatRow},
        {"METAL", kFlatRow},    {"", kFlatRow},       {"Marble ", kFlatRow}, {"Wood", kFlatRow},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextureRowFor(c.Texture), c.Row) << "'" << c.Texture << "'";
}

TEST_F(CatalogueTest, PlaceholderIsPlainWhiteAndPressedFaceIsNoTexture)
{
    const QImage placeholder = Art().Form1Buttons().ListImages(kPlaceholderIcon)->Image();
    for (int y = 0; y < placeholder.height(); ++y) {
        for (int x = 0; x < placeholder.width(); ++x)
            ASSERT_EQ(placeholder.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    }
    const QImage pressed = Art().Form1Buttons().ListImages(kPressedFace)->Image();
    for (const TextureRow& row : {kFlatRow, kMetalRow, kMarbleRow})
        EXPECT_NE(pressed, Art().Form1Buttons().ListImages(row.ButtonFace)->Image());
}

// Every pixel of `area` of `face` has the colour `ground`.
void ExpectGround(const QImage& face, const QRect& area, QRgb ground, const char* what)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ASSERT_EQ(face.pixel(x, y), ground) << what << " at " << x << "," << y;
    }
}

TEST_F(CatalogueTest, ClockPicturesSitOnTheFacesGroundWithoutASeam)
{
    const QRgb lcdGround = Art().LCD9().ListImages(1)->Image().pixel(0, 0);
    const QRgb pageGround = Art().Day9().ListImages(1)->Image().pixel(0, 0);
    EXPECT_EQ(Art().Colon()->Image().pixel(0, 0), lcdGround);
    EXPECT_EQ(Art().LCD9().ListImages(kLcdPM)->Image().pixel(0, 0), lcdGround);
    EXPECT_EQ(Art().WeekMonth().ListImages(1)->Image().pixel(0, 0), pageGround);
    EXPECT_EQ(Art().WeekMonth().ListImages(19)->Image().pixel(21, 4), pageGround);
    for (const TextureRow& row : {kFlatRow, kMetalRow, kMarbleRow}) {
        const QImage face = Art().Form1Buttons().ListImages(row.ClockFace)->Image();
        // Where the clock puts the time (hour tens at 7 to the AM or PM mark ending at 54), the weekday,
        // the day digits and the month.
        ExpectGround(face, QRect(QPoint(7, 7), QPoint(54, 17)), lcdGround, "time row");
        ExpectGround(face, QRect(QPoint(21, 25), QPoint(39, 29)), pageGround, "weekday");
        ExpectGround(face, QRect(QPoint(14, 32), QPoint(46, 48)), pageGround, "day");
        ExpectGround(face, QRect(QPoint(19, 50), QPoint(40, 54)), pageGround, "month");
        // The strip and the page end where they should: the face around them is another colour.
        EXPECT_NE(face.pixel(3, 12), lcdGround);
        EXPECT_NE(face.pixel(58, 12), lcdGround);
        EXPECT_NE(face.pixel(13, 40), pageGround);
        EXPECT_NE(face.pixel(47, 40), pageGround);
        EXPECT_NE(face.pixel(30, 56), pageGround);
    }
}

TEST_F(CatalogueTest, ColonAndWindowIcons)
{
    EXPECT_EQ(Art().Colon()->Image().size(), QSize(5, 11));
    EXPECT_EQ(Art().Colon()->Origin().Path, "colon");
    EXPECT_TRUE(Art().Colon()->Origin().List.empty());
    for (const QIcon* icon : {&Art().BarIcon(), &Art().DialogIcon(), &Art().ConverterIcon()}) {
        const QList<QSize> sizes = icon->availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(16, 16)));
        EXPECT_TRUE(sizes.contains(QSize(48, 48)));
        EXPECT_FALSE(icon->pixmap(48, 48).toImage().pixelColor(24, 24).alpha() == 0);
    }
}

// Every whole page between the first and the last embedded picture's bytes.
struct ArtPages {
    const uchar* Begin {nullptr};
    const uchar* End {nullptr};
};

std::uintptr_t PageSize()
{
    return static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
}

ArtPages PagesOfTheArt()
{
    const uchar* low = nullptr;
    const uchar* high = nullptr;
    QDirIterator files(":/art", QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QResource resource(files.next());
        low = low ? std::min(low, resource.data()) : resource.data();
        high = std::max(high, resource.data() + resource.size());
    }
    const std::uintptr_t page = PageSize();
    return {low + (page - reinterpret_cast<std::uintptr_t>(low) % page) % page,
            high - reinterpret_cast<std::uintptr_t>(high) % page};
}

// How many of the pages are mapped into this process now: the present bit of /proc/self/pagemap, which
// takes reads of whole entries only.
int PresentPages(const ArtPages& pages)
{
    const int pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    EXPECT_GE(pagemap, 0);
    int present = 0;
    for (const uchar* at = pages.Begin; at < pages.End && pagemap >= 0; at += PageSize()) {
        std::uint64_t entry = 0;
        const auto offset =
            static_cast<off_t>(reinterpret_cast<std::uintptr_t>(at) / PageSize() * sizeof entry);
        EXPECT_EQ(pread(pagemap, &entry, sizeof entry, offset), static_cast<ssize_t>(sizeof entry));
        present += static_cast<int>(entry >> 63);
    }
    if (pagemap >= 0)
        close(pagemap);
    return present;
}

TEST_F(CatalogueTest, TheArtsPagesAreGivenBackAfterAReadAndReadAgainWhole)
{
    const ArtPages pages = PagesOfTheArt();
    ASSERT_LT(pages.Begin, pages.End);
    std::uint8_t sum = 0;
    for (const volatile uchar* at = pages.Begin; at < pages.End; at += PageSize())
        sum += *at;
    (void)sum;
    ASSERT_GT(PresentPages(pages), 0) << "reading the art maps its pages";

    // A new catalogue reads every picture's header, and gives the pages back when it is built.
    const Catalogue fresh;
    EXPECT_EQ(PresentPages(pages), 0);
    // So does the read of a picture, which maps its neighbours too.
    EXPECT_EQ(fresh.LCD9().ListImages(7)->Image().size(), QSize(9, 11));
    EXPECT_EQ(PresentPages(pages), 0);

    // Read again, from the program's file: every picture's bytes are those of the art it was made from.
    QDirIterator files(":/art", QDir::Files, QDirIterator::Subdirectories);
    int compared = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        QFile source(QStringLiteral(MASTLINE_ART_DIR) + path.mid(QStringLiteral(":/art").size()));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << source.fileName().toStdString();
        EXPECT_EQ(QResource(path).uncompressedData(), source.readAll()) << path.toStdString();
        ++compared;
    }
    EXPECT_EQ(compared, 162); // every picture in art.qrc
}

TEST(ImageList, IndexOutsideTheListIsCaught)
{
    const ImageList list("Test", {std::make_shared<const Picture>(QImage(2, 2, QImage::Format_ARGB32),
                                                                  PictureOrigin {"Test", 1, {}})});
    EXPECT_FALSE(list.ListImages(1)->IsEmpty());
    for (int index : {0, -1, 2}) {
#ifdef NDEBUG
        EXPECT_TRUE(list.ListImages(index)->IsEmpty()) << index;
#else
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_DEATH(list.ListImages(index), "outside 1..Count") << index;
#endif
    }
}

} // namespace
} // namespace mastline
