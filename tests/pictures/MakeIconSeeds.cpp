// MakeIconSeeds.cpp: mastline_iconseeds writes the fuzz harness's seed corpus of small real picture files.
// Run by hand: mastline_iconseeds DIRECTORY (tests/fuzz/icons/corpus); the files are committed.
#include "tests/pictures/IconFixtures.h"

#include <QDir>
#include <QFile>
#include <cstdio>

using namespace mastline::testing;

namespace {

bool WriteSeed(const QDir& directory, const char* name, const QByteArray& bytes)
{
    QFile file(directory.filePath(name));
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "mastline_iconseeds: cannot write %s\n", qPrintable(file.fileName()));
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mastline_iconseeds DIRECTORY\n");
        return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    const QImage pattern = PatternImage(16, 16, 2);
    const QImage rich = PatternImage(32, 32, 6);
    const struct {
        const char* Name;
        QByteArray Bytes;
    } seeds[] = {
        {"sizes-16-32-48.ico", BuildIcon({{PatternImage(16, 16, 6), IconEncoding::Dib4},
                                          {PatternImage(32, 32, 6), IconEncoding::Dib8},
                                          {PatternImage(48, 48, 6), IconEncoding::Dib32}})},
        {"only-32.ico", BuildIcon({{rich, IconEncoding::Dib24}})},
        {"png-inside.ico", BuildIcon({{PatternImage(64, 64, 6), IconEncoding::Png}})},
        {"depth-1.ico", BuildIcon({{pattern, IconEncoding::Dib1}})},
        {"depth-4.ico", BuildIcon({{rich, IconEncoding::Dib4}})},
        {"depth-8.ico", BuildIcon({{rich, IconEncoding::Dib8}})},
        {"depth-32.ico", BuildIcon({{rich, IconEncoding::Dib32}})},
        {"picture.bmp", Encode(rich.convertToFormat(QImage::Format_RGB32), "BMP")},
        {"picture-8.bmp", Encode(rich.convertToFormat(QImage::Format_Indexed8), "BMP")},
        {"picture.png", Encode(rich, "PNG")},
        {"picture.xpm", Encode(PatternImage(8, 8, 3), "XPM")},
        {"picture.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                        "<circle cx='8' cy='8' r='6' fill='navy'/></svg>"},
    };
    for (const auto& seed : seeds) {
        if (!WriteSeed(directory, seed.Name, seed.Bytes))
            return 1;
    }
    std::printf("mastline_iconseeds: wrote %zu seeds into %s\n", std::size(seeds),
                qPrintable(directory.absolutePath()));
    return 0;
}
