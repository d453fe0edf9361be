// Catalogue.cpp: fills the image lists from the pictures embedded as Qt resources.
#include "art/Catalogue.h"

#include "art/PictureIndex.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <QString>
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

// The resources live in a static library; naming their initialiser here makes the linker keep them in
// every program that builds a Catalogue.
static void InitArtResources()
{
    static const bool initialised = [] {
        Q_INIT_RESOURCE(art);
        return true;
    }();
    (void)initialised;
}

namespace mastline {

namespace {

// The whole pages that lie within the embedded art's bytes: one array of the program's read-only data, never
// written, so that the kernel reads any of its pages again from the program's file when it is touched.
struct ArtPages {
    char* Begin {nullptr};
    std::size_t Length {0};
};

ArtPages FindArtPages()
{
    InitArtResources();
    const uchar* low = nullptr;
    const uchar* high = nullptr;
    QDirIterator files(":/art", QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QResource resource(files.next());
        const uchar* bytes = resource.data();
        if (!bytes)
            continue;
        low = low ? std::min(low, bytes) : bytes;
        high = std::max(high, bytes + resource.size());
    }
    if (!low)
        return {};
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const uchar* begin = low + (page - reinterpret_cast<std::uintptr_t>(low) % page) % page;
    const uchar* end = high - reinterpret_cast<std::uintptr_t>(high) % page;
    if (end <= begin)
        return {};
    // madvise takes a plain pointer; the pages are only ever read.
    return {reinterpret_cast<char*>(const_cast<uchar*>(begin)), static_cast<std::size_t>(end - begin)};
}

// The art's compressed bytes are needed only while a picture is read, and reading one maps its neighbours
// too: some 400 kB that would stay resident all day. They are given back after each read; a refusal costs
// only that memory.
void ReleaseArtPages()
{
    static const ArtPages pages = FindArtPages();
    if (pages.Length > 0)
        madvise(pages.Begin, pages.Length, MADV_DONTNEED);
}

// Read as PNG and not left to detection: Qt would otherwise load and ask every image plugin installed.
QImage ReadPng(const QString& resource, double devicePixelRatio)
{
    InitArtResources();
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    assert(!image.isNull() && "a picture is missing from the embedded art");
    image.setDevicePixelRatio(devicePixelRatio);
    ReleaseArtPages();
    return image;
}

// The size a PNG's header states, read from the embedded bytes without decoding anything.
QSize PngSize(const QString& resource)
{
    InitArtResources();
    const QByteArray bytes = QResource(resource).uncompressedData();
    assert(bytes.size() >= 24 && "a picture is missing from the embedded art");
    const auto big32 = [&](int at) {
        return int(
            static_cast<unsigned char>(bytes[at]) << 24 | static_cast<unsigned char>(bytes[at + 1]) << 16 |
            static_cast<unsigned char>(bytes[at + 2]) << 8 | static_cast<unsigned char>(bytes[at + 3]));
    };
    return bytes.size() >= 24 ? QSize(big32(16), big32(20)) : QSize();
}

// Screens of more than one device pixel to a logical pixel get the art drawn at twice the size.
bool WantsDoubleArt()
{
    return qGuiApp && qGuiApp->devicePixelRatio() > 1.0;
}

// Decoded the first time it is shown; the bar shows a fifth of its pictures at most.
PicturePtr LoadPicture(const QString& resource, PictureOrigin origin)
{
    const QSize size = PngSize(resource);
    QString source = resource;
    double ratio = 1.0;
    if (WantsDoubleArt()) {
        const QString doubled = QString(resource).replace(".png", "@2x.png");
        if (QResource(doubled).isValid()) {
            source = doubled;
            ratio = 2.0;
        }
    }
    return std::make_shared<const Picture>(
        size, [source, ratio] { return ReadPng(source, ratio); }, std::move(origin));
}

ImageList LoadList(std::string_view name, const char* folder, int count)
{
    std::vector<PicturePtr> pictures;
    pictures.reserve(count);
    for (int index = 1; index <= count; ++index) {
        const QString resource = QString(":/art/%1/%2.png").arg(folder).arg(index, 2, 10, QChar('0'));
        pictures.push_back(LoadPicture(resource, PictureOrigin {std::string(name), index, {}}));
    }
    return ImageList(std::string(name), std::move(pictures));
}

// Every size goes in, the doubled ones too: the window manager and the task bar pick among them.
QIcon LoadIcon(const char* name)
{
    QIcon icon;
    for (int side : {16, 48}) {
        for (const char* suffix : {".png", "@2x.png"}) {
            const QString resource = QString(":/art/icons/%1-%2%3").arg(name).arg(side).arg(suffix);
            if (QResource(resource).isValid())
                icon.addPixmap(QPixmap::fromImage(ReadPng(resource, 1.0)));
        }
    }
    return icon;
}

} // namespace

ImageList::ImageList(std::string name, std::vector<PicturePtr> pictures)
    : m_name(std::move(name)), m_pictures(std::move(pictures))
{
}

const PicturePtr& ImageList::ListImages(int index) const
{
    if (index >= 1 && index <= Count())
        return m_pictures[index - 1];
    assert(!"an image list index lies outside 1..Count()");
    static const PicturePtr empty = std::make_shared<const Picture>(QImage(), PictureOrigin {});
    return empty;
}

Catalogue::Catalogue()
    : m_form1Buttons(LoadList(kForm1Buttons, "form1buttons", 20)), m_lcd9(LoadList(kLCD9, "lcd9", 13)),
      m_day9(LoadList(kDay9, "day9", 10)), m_weekMonth(LoadList(kWeekMonth, "weekmonth", 19)),
      m_configButtons(LoadList(kConfigButtons, "configbuttons", 12)),
      m_colon(LoadPicture(":/art/colon.png", PictureOrigin {{}, 0, "colon"})), m_doubled(WantsDoubleArt())
{
    ReleaseArtPages(); // the sizes were read from every picture's header
}

void Catalogue::FollowScreenScale()
{
    if (WantsDoubleArt() != m_doubled)
        *this = Catalogue();
}

const QIcon& Catalogue::BarIcon() const
{
    if (!m_barIcon)
        m_barIcon = LoadIcon("bar");
    return *m_barIcon;
}

const QIcon& Catalogue::DialogIcon() const
{
    if (!m_dialogIcon)
        m_dialogIcon = LoadIcon("dialog");
    return *m_dialogIcon;
}

const QIcon& Catalogue::ConverterIcon() const
{
    if (!m_converterIcon)
        m_converterIcon = LoadIcon("converter");
    return *m_converterIcon;
}

} // namespace mastline
