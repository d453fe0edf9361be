// ContactSheetMain.cpp: mastline_contactsheet renders every embedded picture at 4x into one PNG, with a
// bar column per texture put together as the bar places its pictures, for looking the art over.
// Usage: mastline_contactsheet OUTPUT.png. Fails if any picture is missing from the embedded art.
#include "art/Catalogue.h"
#include "art/PictureIndex.h"

#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstdio>

using namespace mastline;

namespace {

// Checks that the five image lists are complete, then lays their pictures out on one tall canvas
// and saves the part that was used. Sheet keeps a cursor that Place moves right and NewLine moves
// down; nothing wraps by itself, so the callers decide where a row ends. BarColumn and PaintClock
// build the sample bars from the same numbers in PictureIndex.h, which makes a wrong index
// visible. The exit code is 2 for wrong usage and 1 for a missing picture or a failed write.
constexpr int kZoom = 4;
constexpr int kGap = 12;
constexpr int kLabelHeight = 18;

// The painter stays open on m_image from the constructor until Finish, so Finish comes last and
// nothing may be placed after it.
class Sheet {
public:
    explicit Sheet(QSize size) : m_image(size, QImage::Format_ARGB32)
    {
        m_image.fill(QColor(0x6f, 0x77, 0x80));
        m_painter.begin(&m_image);
        m_painter.setPen(Qt::white);
    }
    // The sheet cut down to what was drawn on it.
    QImage Finish()
    {
        // Painting ends before the image is copied. The height is capped at the canvas, so rows
        // beyond it are lost and the canvas must be made taller when art is added; the width is
        // kept whole.
        m_painter.end();
        return m_image.copy(0, 0, m_image.width(), std::min(m_image.height(), m_y + m_rowHeight + kGap));
    }
    void Heading(const QString& text)
    {
        NewLine();
        m_painter.drawText(QPoint(kGap, m_y + 14), text);
        // The row height is still 0 here, so the pictures that follow start directly under the
        // text.
        m_y += kLabelHeight + 4;
    }
    // Draws a picture at the cursor, zoomed with hard pixel edges, with a caption under it.
    void Place(const QImage& picture, const QString& caption, int zoom = kZoom)
    {
        const QSize size = picture.size() * zoom;
        m_painter.drawImage(QRect(QPoint(m_x, m_y), size), picture);
        m_painter.drawText(QPoint(m_x, m_y + size.height() + 14), caption);
        // Narrow pictures still take 30 pixels, which leaves room for their captions. A 12 x 17
        // digit at zoom 4 covers 48 x 68, moves the cursor by 60 and asks for a row 86 high.
        m_x += std::max(size.width(), 30) + kGap;
        m_rowHeight = std::max(m_rowHeight, size.height() + kLabelHeight);
    }
    void NewLine()
    {
        // An empty row takes no space, so calling this twice is harmless: a list that ends exactly
        // on a full row gets no extra gap before the next heading.
        if (m_rowHeight > 0)
            m_y += m_rowHeight + kGap;
        m_x = kGap;
        m_rowHeight = 0;
    }

private:
    // Declared before the painter so that it is destroyed after it; a painter must not outlive the
    // image it paints on.
    QImage m_image;
    QPainter m_painter;
    int m_x {kGap};
    int m_y {kGap};
    int m_rowHeight {0};
};

bool AllPresent(const ImageList& list)
{
    for (int index = 1; index <= list.Count(); ++index) {
        if (list.ListImages(index)->IsEmpty())
            return false;
    }
    return true;
}

void PlaceList(Sheet& sheet, const ImageList& list, int perRow)
{
    sheet.Heading(QString::fromStdString(list.Name()));
    for (int index = 1; index <= list.Count(); ++index) {
        sheet.Place(list.ListImages(index)->Image(), QString::number(index));
        if (index % perRow == 0)
            sheet.NewLine();
    }
}

// The clock face showing 10:45 PM on Wednesday 17 October, placed as the clock places its pictures.
void PaintClock(QPainter& painter, const Catalogue& art, QPoint face)
{
    const auto draw = [&](const PicturePtr& picture, int x, int y) {
        painter.drawImage(face + QPoint(x, y), picture->Image());
    };
    const ImageList& lcd = art.LCD9();
    const int colon = 20;
    // The hour is set from the colon leftwards using each picture's own width, so a narrower digit
    // still touches its neighbour. The minutes run rightwards from colon + 5, the colon being 5
    // wide.
    const int hour2 = colon - lcd.ListImages(LcdDigit(0))->WidthPixels();
    draw(lcd.ListImages(LcdDigit(0)), hour2, 7);
    draw(lcd.ListImages(LcdDigit(1)), hour2 - lcd.ListImages(LcdDigit(1))->WidthPixels(), 7);
    draw(art.Colon(), colon, 7);
    draw(lcd.ListImages(LcdDigit(4)), colon + 5, 7);
    draw(lcd.ListImages(LcdDigit(5)), colon + 5 + lcd.ListImages(LcdDigit(4))->WidthPixels(), 7);
    draw(lcd.ListImages(kLcdPM), 43, 7);
    draw(art.WeekMonth().ListImages(WeekdayWord(4)), 21, 25);
    // The page begins at x = 14 and is 33 wide, so this is 14 + 16 = 30. The 7 fills 30 to 41 and
    // the narrow 1 fills 20 to 29, which makes the two digits meet in the middle of the page.
    const int mon2 = 14 + 33 / 2;
    draw(art.Day9().ListImages(DayDigit(7)), mon2, 32);
    draw(art.Day9().ListImages(DayDigit(1)), mon2 - art.Day9().ListImages(DayDigit(1))->WidthPixels(), 32);
    draw(art.WeekMonth().ListImages(MonthWord(10)), 19, 50);
}

// A bar column: logo, clock, two user buttons (one with an icon, one with the placeholder), the pressed
// face of a flash, and the recycler.
QImage BarColumn(const Catalogue& art, const TextureRow& row)
{
    const ImageList& buttons = art.Form1Buttons();
    // Six cells of 64 pixels, one below the other. A 48-pixel icon sits 8 pixels inside its cell,
    // since (64 - 48) / 2 = 8.
    QImage column(64, 6 * 64, QImage::Format_ARGB32);
    column.fill(Qt::transparent);
    QPainter painter(&column);
    painter.drawImage(0, 0, buttons.ListImages(row.Logo)->Image());
    painter.drawImage(0, 64, buttons.ListImages(row.ClockFace)->Image());
    PaintClock(painter, art, QPoint(0, 64));
    const QImage icon = art.DialogIcon().pixmap(48, 48).toImage();
    painter.drawImage(0, 128, buttons.ListImages(row.ButtonFace)->Image());
    painter.drawImage(8, 136, icon);
    painter.drawImage(0, 192, buttons.ListImages(row.ButtonFace)->Image());
    painter.drawImage(8, 200, buttons.ListImages(kPlaceholderIcon)->Image());
    painter.drawImage(0, 256, buttons.ListImages(kPressedFace)->Image());
    painter.drawImage(8, 264, icon);
    painter.drawImage(0, 320, buttons.ListImages(row.Recycler)->Image());
    return column;
}

void PlaceIcons(Sheet& sheet, const Catalogue& art)
{
    sheet.Heading("window icons: bar, dialog, converter (16 and 48)");
    for (const QIcon* icon : {&art.BarIcon(), &art.DialogIcon(), &art.ConverterIcon()}) {
        for (int side : {16, 48})
            sheet.Place(icon->pixmap(side, side).toImage(), QString("%1").arg(side));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Qt reads this when the application object is constructed, so it has to be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mastline_contactsheet OUTPUT.png\n");
        return 2;
    }
    const Catalogue art;
    for (const ImageList* list :
         {&art.Form1Buttons(), &art.LCD9(), &art.Day9(), &art.WeekMonth(), &art.ConfigButtons()}) {
        if (!AllPresent(*list)) {
            std::fprintf(stderr, "mastline_contactsheet: a picture of %s is missing from the embedded art\n",
                         list->Name().c_str());
            return 1;
        }
    }
    Sheet sheet(QSize(1400, 4300));
    // A 64-pixel picture takes 64 * 4 + 12 = 268 pixels, so five end at 1352 and still fit the
    // 1400 of the sheet.
    PlaceList(sheet, art.Form1Buttons(), 5);
    PlaceList(sheet, art.LCD9(), 13);
    sheet.Heading("colon");
    sheet.Place(art.Colon()->Image(), "colon");
    PlaceList(sheet, art.Day9(), 10);
    PlaceList(sheet, art.WeekMonth(), 7);
    PlaceList(sheet, art.ConfigButtons(), 3);
    PlaceIcons(sheet, art);
    sheet.Heading("the bar in each texture, at 2x and at its own size");
    for (const TextureRow& row : {kFlatRow, kMetalRow, kMarbleRow})
        sheet.Place(BarColumn(art, row), "", 2);
    // No new line in between: the small columns stand in the same row as the large ones.
    for (const TextureRow& row : {kFlatRow, kMetalRow, kMarbleRow})
        sheet.Place(BarColumn(art, row), "", 1);
    const QImage image = sheet.Finish();
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "mastline_contactsheet: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("mastline_contactsheet: wrote %s\n", argv[1]);
    return 0;
}
