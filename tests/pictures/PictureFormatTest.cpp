// PictureFormatTest.cpp: the format told from a file's first bytes, and an SVG icon decoded with no other
// image plugin loaded.
#include "readers/pictures/PictureFormat.h"

#include "platform/pictures/PictureDecoder.h"

#include <QImage>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace mastline {
namespace {

struct FormatCase {
    const char* Name;
    QByteArray Bytes;
    const char* Format;
};

TEST(PictureFormatTest, TellsTheCommonFormatsByTheirFirstBytes)
{
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>";
    const QByteArray longComment = "<!--" + QByteArray(5000, 'x') + "-->" + svg;
    const FormatCase cases[] = {
        {"png signature", QByteArray("\x89PNG\r\n\x1a\n", 8) + "rest", "png"},
        {"bmp", "BM\x36\0\0\0", "bmp"},
        {"xpm", "/* XPM */\nstatic char* x[] = {};", "xpm"},
        {"svg element first", svg, "svg"},
        {"svg after a byte order mark and white space", "\xEF\xBB\xBF \r\n\t" + svg, "svg"},
        {"svg after an xml declaration", "<?xml version='1.0'?>\n" + svg, "svg"},
        {"svg after a document type", "<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN' 'x'>" + svg, "svg"},
        {"svg after a comment", "<!-- drawn by hand -->" + svg, "svg"},
        {"svg element that closes at once", "<svg/>", "svg"},
        // Not told here: Qt's own detection still reads them.
        {"svg beyond the first 4 KiB", longComment, ""},
        {"xml of another kind", "<?xml version='1.0'?><html><body/></html>", ""},
        {"an element whose name only starts with svg", "<svgfoo/>", ""},
        {"compressed svg", "\x1f\x8b\x08\0", ""},
        {"jpeg", "\xFF\xD8\xFF\xE0", ""},
        {"a truncated png signature", "\x89PNG", ""},
        {"empty", "", ""},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(PictureFormatOf(c.Bytes), QByteArray(c.Format)) << c.Name;
}

std::set<std::string> ImagePluginsMapped()
{
    std::set<std::string> plugins;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const auto at = line.find("/imageformats/");
        if (at != std::string::npos)
            plugins.insert(line.substr(at + 14));
    }
    return plugins;
}

// Telling an SVG file by content through Qt loads other image plugins (and their libraries) before the SVG
// one claims it, at every start of a bar with SVG icons.
TEST(PictureFormatTest, SvgIconLoadsNoImagePluginButTheSvgOne)
{
    const std::set<std::string> before = ImagePluginsMapped();
    const PictureLoad load = DecodeIconPicture(
        "<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
        "<rect width='16' height='16' fill='#ff0000'/></svg>",
        "red.svg", IconSize {16, 1.0});
    ASSERT_TRUE(std::holds_alternative<PicturePtr>(load));
    const QImage& image = std::get<PicturePtr>(load)->Image();
    ASSERT_EQ(image.size(), QSize(16, 16));
    EXPECT_EQ(image.pixelColor(8, 8), QColor(Qt::red));
    for (const std::string& plugin : ImagePluginsMapped()) {
        if (!before.contains(plugin)) {
            EXPECT_EQ(plugin, "libqsvg.so") << "loaded for an SVG icon";
        }
    }
}

} // namespace
} // namespace mastline
