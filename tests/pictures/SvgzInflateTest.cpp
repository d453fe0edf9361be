// SvgzInflateTest.cpp: compressed SVG inflated to what it declares and no further, alone and as an icon.
#include "readers/pictures/SvgzInflate.h"

#include "platform/pictures/QtPictures.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <zlib.h>

namespace mastline {
namespace {

// One gzip stream of the bytes, as gzip(1) writes it.
QByteArray Gzip(const QByteArray& plain)
{
    z_stream stream {};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(plain.size()))) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    stream.avail_in = uInt(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// The size a stream's trailer declares, set to something else.
QByteArray Declaring(QByteArray gzip, quint32 size)
{
    for (int i = 0; i < 4; ++i)
        gzip[gzip.size() - 4 + i] = char(size >> (8 * i));
    return gzip;
}

const QByteArray kRedSquare = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\">"
                              "<rect width=\"48\" height=\"48\" fill=\"#ff0000\"/></svg>";
// A megabyte of comment that compresses to a kilobyte or so.
const QByteArray kPadded =
    "<svg xmlns=\"http://www.w3.org/2000/svg\"><!--" + QByteArray(1 << 20, ' ') + "--></svg>";

TEST(InflateSvgz, GivesExactlyWhatTheStreamDeclaresOrNothing)
{
    const QByteArray red = Gzip(kRedSquare);
    const struct {
        const char* What;
        QByteArray Bytes;
        std::int64_t Limit;
        std::optional<QByteArray> Plain;
    } cases[] = {
        {"a whole stream", red, 1 << 20, kRedSquare},
        {"a stream at the limit", red, kRedSquare.size(), kRedSquare},
        {"declared past the limit", red, kRedSquare.size() - 1, std::nullopt},
        {"a bomb declaring less than it holds", Declaring(Gzip(kPadded), 100), 64 << 20, std::nullopt},
        {"declaring more than it holds", Declaring(red, quint32(kRedSquare.size() + 1)), 1 << 20,
         std::nullopt},
        {"cut short", red.first(red.size() - 12), 1 << 20, std::nullopt},
        {"bytes after the stream", red + "tail", 1 << 20, std::nullopt},
        {"not compressed", kRedSquare, 1 << 20, std::nullopt},
        {"only a header", red.first(10), 1 << 20, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InflateSvgz(c.Bytes, c.Limit), c.Plain) << c.What;
}

// Through the Pictures service: an .svgz file is drawn as its SVG, as a file and as a theme icon; a bomb
// and a declaration past the largest file are refused with a sentence.
TEST(InflateSvgz, ACompressedSvgIsAnIconLikeAnyOther)
{
    testing::TempDir root;
    std::filesystem::create_directories(root.File("icons/fixture/scalable/apps"));
    root.Write("icons/fixture/index.theme",
               "[Icon Theme]\nDirectories=scalable/apps\n[scalable/apps]\nSize=48\nType=Scalable\n");
    root.Write("icons/fixture/scalable/apps/red.svgz", Gzip(kRedSquare).toStdString());
    root.Write("red.svgz", Gzip(kRedSquare).toStdString());
    root.Write("bomb.svgz", Declaring(Gzip(kPadded), 100).toStdString());
    root.Write("huge.svgz", Declaring(Gzip(kRedSquare), 0xF0000000).toStdString());
    QtPictures pictures("fixture", {root.File("icons")}, {});
    for (const std::string& icon : {root.File("red.svgz"), std::string("red")}) {
        const PictureLoad load = pictures.LoadIcon(icon, {});
        ASSERT_TRUE(std::holds_alternative<PicturePtr>(load)) << std::get<PictureLoadFailure>(load).Reason;
        EXPECT_EQ(std::get<PicturePtr>(load)->Image().size(), QSize(48, 48)) << icon;
        EXPECT_EQ(std::get<PicturePtr>(load)->Image().pixelColor(24, 24), QColor(Qt::red)) << icon;
    }
    const struct {
        std::string File;
        std::string Reason;
    } refused[] = {
        {root.File("bomb.svgz"), "icon file " + root.File("bomb.svgz") +
                                     " is not a compressed SVG that inflates to the size it declares"},
        {root.File("huge.svgz"), "icon file " + root.File("huge.svgz") + " inflates to more than 64 MiB"},
    };
    for (const auto& c : refused) {
        const PictureLoad load = pictures.LoadIcon(c.File, {});
        ASSERT_TRUE(std::holds_alternative<PictureLoadFailure>(load)) << c.File;
        EXPECT_EQ(std::get<PictureLoadFailure>(load).Reason, c.Reason);
    }
}

} // namespace
} // namespace mastline
