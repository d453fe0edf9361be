// ArtToolMain.cpp: mastline_arttool draws every picture of the bar and the dialog into PNG files under art/.
// Run by hand after changing a drawing: mastline_arttool [art-directory]; the PNGs are committed.
#include "art/tool/ArtPalette.h"
#include "art/tool/CalendarArt.h"
#include "art/tool/ClockFaceArt.h"
#include "art/tool/EditorButtonArt.h"
#include "art/tool/Emblems.h"
#include "art/tool/LcdArt.h"
#include "art/tool/Textures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>
#include <functional>
#include <vector>

using namespace mastline::art;

namespace {

// Collects one drawing function per picture, in list order, and then runs each at both scales and
// saves the results as numbered PNG files. A picture's place in its list becomes its file number,
// which Catalogue loads and PictureIndex.h refers to, so order is part of the contract. The colon
// and the window and menu icons lie outside the lists and are written afterwards by
// WriteFixedPictures. The caption font is loaded before anything is drawn, and the first failure
// ends the run with exit code 1, leaving the files already written in place.
constexpr int kMenuIconSizes[] = {MASTLINE_MENU_ICON_SIZES};

// Holds functions and not images, so building a list draws nothing and WriteList can ask for each
// scale. Folder has to match the folder name Catalogue passes to LoadList, and the number of
// pictures has to match the count given there.
struct ListArt {
    const char* Folder;
    std::vector<std::function<QImage(int scale)>> Pictures; // in list order, index 1 first
};

// Each picture is written at 1 and at 2, the second as NAME@2x.png beside the first, as Qt names them.
constexpr int kScales[] = {1, 2};

QString AtScale(const QString& name, int scale)
{
    return scale == 1 ? name + ".png" : QString("%1@%2x.png").arg(name).arg(scale);
}

QImage Placeholder(int scale)
{
    QImage image(kIconSide * scale, kIconSide * scale, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// The order here sets the numbers inside a texture's block of five: with Metal starting at 6, its
// full recycler is 9. The functions capture by value because they are called long after this one
// has returned.
std::vector<std::function<QImage(int)>> TextureRow(Texture texture)
{
    return {[=](int scale) { return DrawLogo(texture, scale); },
            [=](int scale) { return DrawClockFace(texture, scale); },
            [=](int scale) { return DrawRecycler(texture, BinFill::Empty, scale); },
            [=](int scale) { return DrawRecycler(texture, BinFill::Full, scale); },
            [=](int scale) { return DrawFace(texture, 2, scale); }};
}

ListArt Form1Buttons()
{
    ListArt list {"form1buttons", {}};
    for (Texture texture : {Texture::Flat, Texture::Metal, Texture::Marble}) {
        for (auto& picture : TextureRow(texture))
            list.Pictures.push_back(picture);
    }
    // The Marble row's blank face moves from 15 to 20: 15 is the pressed face and 16 the placeholder.
    const auto marbleFace = list.Pictures.back();
    // Safe to drop because marbleFace holds its own copy of the function.
    list.Pictures.pop_back();
    list.Pictures.push_back([](int scale) { return DrawPressedFace(scale); });
    list.Pictures.push_back(Placeholder);
    // Fourteen texture pictures, the pressed face and the placeholder come before these, so they
    // land at 17, 18 and 19, the AlternativeLogo numbers of the three rows.
    for (Texture texture : {Texture::Flat, Texture::Metal, Texture::Marble})
        list.Pictures.push_back([=](int scale) { return DrawAlternativeLogo(texture, scale); });
    list.Pictures.push_back(marbleFace);
    return list;
}

ListArt Lcd9()
{
    ListArt list {"lcd9", {}};
    for (int digit = 0; digit <= 9; ++digit)
        list.Pictures.push_back([=](int scale) { return DrawLcdDigit(digit, scale); });
    // The ten digits fill 1 to 10, so the blank is 11, which leaves 12 and 13 for kLcdAM and
    // kLcdPM.
    list.Pictures.push_back([](int scale) { return DrawLcdBlank(scale); });
    list.Pictures.push_back([](int scale) { return DrawLcdMeridiem(Meridiem::AM, scale); });
    list.Pictures.push_back([](int scale) { return DrawLcdMeridiem(Meridiem::PM, scale); });
    return list;
}

ListArt Day9()
{
    ListArt list {"day9", {}};
    for (int digit = 0; digit <= 9; ++digit)
        list.Pictures.push_back([=](int scale) { return DrawDayDigit(digit, scale); });
    return list;
}

ListArt WeekMonth()
{
    ListArt list {"weekmonth", {}};
    for (int weekday = 1; weekday <= 7; ++weekday)
        list.Pictures.push_back([=](int scale) { return DrawWeekday(weekday, scale); });
    // These follow the seven weekdays, which is why MonthWord adds 7: October is file 17.
    for (int month = 1; month <= 12; ++month)
        list.Pictures.push_back([=](int scale) { return DrawMonth(month, scale); });
    return list;
}

ListArt ConfigButtons()
{
    ListArt list {"configbuttons", {}};
    // The looks vary fastest, as EditorButtonPicture assumes: Down greyed is the sixth picture, 3
    // * 1 + 3.
    for (EditorCommand command :
         {EditorCommand::Up, EditorCommand::Down, EditorCommand::Create, EditorCommand::Delete}) {
        for (EditorLook look : {EditorLook::Normal, EditorLook::Pressed, EditorLook::Greyed})
            list.Pictures.push_back([=](int scale) { return DrawEditorButton(command, look, scale); });
    }
    return list;
}

bool Save(const QImage& image, const QString& path)
{
    // The doubled pictures are the bulk of the embedded art: they get zlib's strongest compression. The
    // pictures at 1 keep the default, so that their files stay as they were.
    const int quality = path.contains("@2x.") ? 0 : -1;
    if (image.save(path, "PNG", quality))
        return true;
    std::fprintf(stderr, "mastline_arttool: cannot write %s; check that the directory is writable\n",
                 qPrintable(path));
    return false;
}

bool WriteList(const QDir& art, const ListArt& list)
{
    // This also succeeds when the folder exists already, so a later run simply overwrites the
    // pictures.
    if (!art.mkpath(list.Folder)) {
        std::fprintf(stderr, "mastline_arttool: cannot create %s\n", qPrintable(art.filePath(list.Folder)));
        return false;
    }
    for (std::size_t i = 0; i < list.Pictures.size(); ++i) {
        // Numbers are padded to two digits, as LoadList builds its resource names: i = 4 gives 05.
        const QString name = QString("%1/%2").arg(list.Folder).arg(i + 1, 2, 10, QChar('0'));
        for (int scale : kScales) {
            if (!Save(list.Pictures[i](scale), art.filePath(AtScale(name, scale))))
                return false;
        }
    }
    return true;
}

// An SVG of a painting `side` units square, for the menu's scalable icon.
bool SaveSvg(const std::function<void(QPainter&, int)>& paint, int side, const QString& title,
             const QString& path)
{
    // The file name, size, view box and title must be set before painting begins, because
    // QSvgGenerator refuses to change them while it is active. With equal size and view box, one
    // painting unit is one SVG pixel.
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(side, side));
    svg.setViewBox(QRect(0, 0, side, side));
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg)) {
        std::fprintf(stderr, "mastline_arttool: cannot write %s; check that the directory is writable\n",
                     qPrintable(path));
        return false;
    }
    paint(painter, side);
    // The document is completed when painting ends, so that result decides success.
    return painter.end();
}

bool WriteFixedPictures(const QDir& art)
{
    if (!art.mkpath("icons"))
        return false;
    // Each step runs only while this is still true. After a failure the loops go on but draw and
    // write nothing more.
    bool written = true;
    for (int scale : kScales)
        written = written && Save(DrawLcdColon(scale), art.filePath(AtScale("colon", scale)));
    // The windows' own icons, each drawn afresh at its size in device pixels; the menu's come at every
    // size a desktop asks of the hicolor theme.
    for (int side : {16, 48}) {
        for (int scale : kScales) {
            const QString size = QString::number(side);
            written = written && Save(DrawDialogIcon(side * scale),
                                      art.filePath(AtScale("icons/dialog-" + size, scale)));
            // At scale 1 the bar and converter names would be bar-SIZE.png and converter-SIZE.png,
            // the names the menu loop below writes, so only their doubled versions are made here.
            // The dialog icon has no menu counterpart and gets both.
            if (scale != 1) {
                written = written &&
                          Save(DrawBarIcon(side * scale), art.filePath(AtScale("icons/bar-" + size, scale)));
                written = written && Save(DrawConverterIcon(side * scale),
                                          art.filePath(AtScale("icons/converter-" + size, scale)));
            }
        }
    }
    for (int side : kMenuIconSizes) {
        written = written && Save(DrawBarIcon(side), art.filePath(QString("icons/bar-%1.png").arg(side)));
        written = written &&
                  Save(DrawConverterIcon(side), art.filePath(QString("icons/converter-%1.png").arg(side)));
    }
    written = written && SaveSvg(PaintBarIcon, 48, "Mastline Beta", art.filePath("icons/bar.svg"));
    written = written && SaveSvg(PaintConverterIcon, 48, "Mastline Settings Converter",
                                 art.filePath("icons/converter.svg"));
    return written;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen"); // draws without a display
    QGuiApplication application(argc, argv);
    const QDir art(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString(MASTLINE_ART_DIR));
    QString error;
    if (!LoadCaptionFont(error)) {
        std::fprintf(stderr, "mastline_arttool: %s\n", qPrintable(error));
        return 1;
    }
    // All five lists are built before the first is written, which is cheap since they hold only
    // functions.
    for (const ListArt& list : {Form1Buttons(), Lcd9(), Day9(), WeekMonth(), ConfigButtons()}) {
        if (!WriteList(art, list))
            return 1;
    }
    if (!WriteFixedPictures(art))
        return 1;
    std::printf("mastline_arttool: wrote the pictures into %s\n", qPrintable(art.absolutePath()));
    return 0;
}
