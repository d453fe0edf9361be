// IconDibTest.cpp: the icon bitmap decoder against the source images and against Qt's own icon reader.
#include "readers/pictures/IconDib.h"

#include "tests/pictures/IconFixtures.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

using testing::EncodeDib;
using testing::IconEncoding;
using testing::PatternImage;

enum class Transparency { Compared, Ignored };

// Equal colours where a pixel is opaque, transparency where it is transparent.
void ExpectSamePixels(const QImage& actual, const QImage& expected,
                      Transparency transparency = Transparency::Compared)
{
    ASSERT_EQ(actual.size(), expected.size());
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < e.height(); ++y) {
        for (int x = 0; x < e.width(); ++x) {
            const QRgb got = a.pixel(x, y), want = e.pixel(x, y);
            if (transparency == Transparency::Compared) {
                ASSERT_EQ(qAlpha(got), qAlpha(want)) << "at " << x << "," << y;
            }
            if (qAlpha(want) != 0 && qAlpha(got) != 0) {
                ASSERT_EQ(got & 0xffffffu, want & 0xffffffu) << "at " << x << "," << y;
            }
        }
    }
}

struct DecodeCase {
    IconEncoding Encoding;
    int Bits;
    int Colours;
    int Width, Height; // odd widths exercise the row padding
};

std::string CaseName(const ::testing::TestParamInfo<DecodeCase>& info)
{
    return "Bits" + std::to_string(info.param.Bits) + "Size" + std::to_string(info.param.Width) + "x" +
           std::to_string(info.param.Height);
}

class DibDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DibDecodeTest, GivesTheSourceImageAsQtsIconReaderDoes)
{
    const DecodeCase c = GetParam();
    const QImage source = PatternImage(c.Width, c.Height, c.Colours);
    const QByteArray dib = EncodeDib(source, c.Encoding);

    const QImage decoded = DecodeDib(dib);
    ExpectSamePixels(decoded, source);
    // An independent decoder of the same bytes: guards against the writer and the reader sharing a mistake.
    // Qt's reader ignores the AND mask of 24-bit images, which the desktop honours; there only the colours
    // are compared.
    const QImage byQt = QImage::fromData(testing::BuildIcon({{source, c.Encoding}}), "ICO");
    ExpectSamePixels(decoded, byQt, c.Bits == 24 ? Transparency::Ignored : Transparency::Compared);
    EXPECT_EQ(ReadDibHeader(dib)->BitsPerPixel, c.Bits);
}

INSTANTIATE_TEST_SUITE_P(EveryDepth, DibDecodeTest,
                         ::testing::Values(DecodeCase {IconEncoding::Dib1, 1, 2, 16, 16},
                                           DecodeCase {IconEncoding::Dib1, 1, 2, 13, 7},
                                           DecodeCase {IconEncoding::Dib4, 4, 6, 32, 32},
                                           DecodeCase {IconEncoding::Dib4, 4, 6, 5, 9},
                                           DecodeCase {IconEncoding::Dib8, 8, 6, 48, 48},
                                           DecodeCase {IconEncoding::Dib8, 8, 6, 7, 3},
                                           DecodeCase {IconEncoding::Dib24, 24, 6, 48, 48},
                                           DecodeCase {IconEncoding::Dib24, 24, 6, 11, 5},
                                           DecodeCase {IconEncoding::Dib32, 32, 6, 48, 48},
                                           DecodeCase {IconEncoding::Dib32, 32, 6, 3, 3}),
                         CaseName);

TEST(DibDecode, ThirtyTwoBitImageKeepsItsOwnPartialAlpha)
{
    QImage source = PatternImage(8, 8, 3);
    source.setPixel(5, 6, qRgba(10, 200, 30, 128));
    const QImage decoded = DecodeDib(EncodeDib(source, IconEncoding::Dib32));
    EXPECT_EQ(decoded.pixel(5, 6), qRgba(10, 200, 30, 128));
    EXPECT_EQ(qAlpha(decoded.pixel(0, 0)), 0);
}

TEST(DibDecode, ThirtyTwoBitImageWithoutAlphaFallsBackOnTheMask)
{
    const QImage source = PatternImage(16, 16, 4);
    QByteArray dib = EncodeDib(source, IconEncoding::Dib32);
    for (int pixel = 0; pixel < 16 * 16; ++pixel)
        dib[40 + 4 * pixel + 3] = '\0'; // an old icon: alpha bytes all zero
    ExpectSamePixels(DecodeDib(dib), source);
}

// A sound 8-bit bitmap of 4 x 4 pixels, then broken one field at a time.
QByteArray Patched(qsizetype at, std::initializer_list<unsigned char> bytes,
                   IconEncoding encoding = IconEncoding::Dib8)
{
    QByteArray dib = EncodeDib(PatternImage(4, 4, 3), encoding);
    for (unsigned char byte : bytes)
        dib[at++] = char(byte);
    return dib;
}

TEST(DibDecode, RefusesBrokenHeadersAndShortData)
{
    const QByteArray sound = EncodeDib(PatternImage(4, 4, 3), IconEncoding::Dib8);
    const QByteArray sound24 = EncodeDib(PatternImage(4, 4, 3), IconEncoding::Dib24);
    const struct {
        const char* What;
        QByteArray Data;
    } cases[] = {
        {"an OS/2 core header", Patched(0, {12, 0, 0, 0})},
        {"a header larger than the data", Patched(0, {0xff, 0xff, 0, 0})},
        {"width 0", Patched(4, {0, 0, 0, 0})},
        {"width 65535", Patched(4, {0xff, 0xff, 0, 0})},
        {"negative width", Patched(4, {0xfc, 0xff, 0xff, 0xff})},
        {"height 0", Patched(8, {1, 0, 0, 0})},
        {"height 65535", Patched(8, {0xfe, 0xff, 1, 0})},
        {"top-down height", Patched(8, {0xf8, 0xff, 0xff, 0xff})},
        {"7 bits per pixel", Patched(14, {7, 0})},
        {"16 bits per pixel", Patched(14, {16, 0})},
        {"run-length compression", Patched(16, {1, 0, 0, 0})},
        {"a palette of 300 colours", Patched(32, {0x2c, 1, 0, 0})},
        {"pixels cut short", sound.first(sound.size() - 20)},
        {"a 24-bit image without its mask", sound24.first(sound24.size() - 4)},
        {"no header at all", sound.first(39)},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ReadDibHeader(c.Data)) << c.What;
        EXPECT_TRUE(DecodeDib(c.Data).isNull()) << c.What;
    }
}

TEST(DibDecode, ThirtyTwoBitImageMayOmitItsMask)
{
    const QImage source = PatternImage(4, 4, 3);
    const QByteArray dib = EncodeDib(source, IconEncoding::Dib32);
    const QImage decoded = DecodeDib(dib.first(dib.size() - 16)); // 4 mask rows of 4 bytes
    ExpectSamePixels(decoded, source);
}

TEST(DibDecode, PaletteIndexPastAShortPaletteIsBlack)
{
    QByteArray dib = EncodeDib(PatternImage(4, 4, 3), IconEncoding::Dib8); // a palette of 3 colours
    dib[40 + 3 * 4 + 3] = char(200); // the first stored row is the image's bottom row
    EXPECT_EQ(DecodeDib(dib).pixel(3, 3), qRgb(0, 0, 0));
}

} // namespace
} // namespace mastline
