// IconFixtures.cpp: a small, plain writer of icon files, independent of the reader under test.
#include "tests/pictures/IconFixtures.h"

#include <QBuffer>
#include <algorithm>
#include <stdexcept>

namespace mastline::testing {

namespace {

void Put16(QByteArray& bytes, int value)
{
    bytes.append(char(value & 0xff));
    bytes.append(char((value >> 8) & 0xff));
}

void Put32(QByteArray& bytes, qint64 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((value >> shift) & 0xff));
}

int Bits(IconEncoding encoding)
{
    switch (encoding) {
    case IconEncoding::Dib1:
        return 1;
    case IconEncoding::Dib4:
        return 4;
    case IconEncoding::Dib8:
        return 8;
    case IconEncoding::Dib24:
        return 24;
    case IconEncoding::Dib32:
    case IconEncoding::Png:
        break;
    }
    return 32;
}

std::vector<QRgb> Palette(const QImage& image, int bits)
{
    std::vector<QRgb> palette;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = image.pixel(x, y) | 0xff000000u;
            if (qAlpha(image.pixel(x, y)) != 0 &&
                std::find(palette.begin(), palette.end(), colour) == palette.end())
                palette.push_back(colour);
        }
    }
    if (palette.size() > (std::size_t(1) << bits))
        throw std::invalid_argument("too many colours for the palette encoding");
    if (palette.empty())
        palette.push_back(qRgb(0, 0, 0));
    return palette;
}

int Stride(int width, int bits)
{
    return ((width * bits + 31) / 32) * 4;
}

void PutPixelRow(QByteArray& bytes, const QImage& image, int y, int bits, const std::vector<QRgb>& palette)
{
    QByteArray row(Stride(image.width(), bits), '\0');
    for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        if (bits == 24 || bits == 32) {
            const int at = x * bits / 8;
            row[at] = char(qBlue(pixel));
            row[at + 1] = char(qGreen(pixel));
            row[at + 2] = char(qRed(pixel));
            if (bits == 32)
                row[at + 3] = char(qAlpha(pixel));
            continue;
        }
        const auto found = std::find(palette.begin(), palette.end(), pixel | 0xff000000u);
        const int index = qAlpha(pixel) == 0 || found == palette.end() ? 0 : int(found - palette.begin());
        const int bit = x * bits;
        row[bit / 8] = char(row[bit / 8] | (index << (8 - bits - bit % 8)));
    }
    bytes.append(row);
}

void PutMaskRow(QByteArray& bytes, const QImage& image, int y)
{
    QByteArray row(Stride(image.width(), 1), '\0');
    for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.pixel(x, y)) == 0)
            row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
    }
    bytes.append(row);
}

quint32 Crc32(QByteArrayView bytes)
{
    quint32 crc = 0xffffffffu;
    for (char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
    }
    return ~crc;
}

void PutBig32(QByteArray& bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (24 - 8 * i));
}

} // namespace

QByteArray PngClaiming(quint32 width, quint32 height)
{
    QByteArray png = Encode(SolidImage(2, Qt::blue), "PNG");
    PutBig32(png, 16, width);
    PutBig32(png, 20, height);
    PutBig32(png, 29, Crc32(QByteArrayView(png).sliced(12, 17))); // over the chunk type and its 13 bytes
    return png;
}

QByteArray EncodeDib(const QImage& source, IconEncoding encoding)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int bits = Bits(encoding);
    const std::vector<QRgb> palette = bits <= 8 ? Palette(image, bits) : std::vector<QRgb> {};
    // The 8-bit images list only the colours they use; the 1- and 4-bit ones a full palette.
    const int paletteCount = bits == 8 ? int(palette.size()) : bits < 8 ? 1 << bits : 0;
    QByteArray bytes;
    Put32(bytes, 40);
    Put32(bytes, image.width());
    Put32(bytes, qint64 {image.height()} * 2);
    Put16(bytes, 1);
    Put16(bytes, bits);
    Put32(bytes, 0);
    Put32(bytes, qint64 {Stride(image.width(), bits) + Stride(image.width(), 1)} * image.height());
    Put32(bytes, 0);
    Put32(bytes, 0);
    Put32(bytes, bits == 8 ? paletteCount : 0);
    Put32(bytes, 0);
    for (int i = 0; i < paletteCount; ++i) {
        const QRgb colour = i < int(palette.size()) ? palette[i] : qRgb(0, 0, 0);
        bytes.append(char(qBlue(colour)))
            .append(char(qGreen(colour)))
            .append(char(qRed(colour)))
            .append('\0');
    }
    for (int y = image.height() - 1; y >= 0; --y)
        PutPixelRow(bytes, image, y, bits, palette);
    for (int y = image.height() - 1; y >= 0; --y)
        PutMaskRow(bytes, image, y);
    return bytes;
}

QByteArray BuildIcon(const std::vector<IconEntryImage>& images)
{
    QByteArray header;
    Put16(header, 0);
    Put16(header, 1);
    Put16(header, int(images.size()));
    QByteArray data;
    const qint64 firstOffset = 6 + 16 * qint64(images.size());
    for (const IconEntryImage& entry : images) {
        const QByteArray encoded = entry.Encoding == IconEncoding::Png
                                       ? Encode(entry.Image, "PNG")
                                       : EncodeDib(entry.Image, entry.Encoding);
        const int bits = Bits(entry.Encoding);
        header.append(char(entry.Image.width() >= 256 ? 0 : entry.Image.width()));
        header.append(char(entry.Image.height() >= 256 ? 0 : entry.Image.height()));
        header.append(char(bits < 8 ? 1 << bits : 0));
        header.append('\0');
        Put16(header, 1);
        Put16(header, bits);
        Put32(header, encoded.size());
        Put32(header, firstOffset + data.size());
        data.append(encoded);
    }
    return header + data;
}

QImage SolidImage(int side, QColor colour)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QImage PatternImage(int width, int height, int colours)
{
    static const QRgb kColours[] {qRgb(220, 40, 40),  qRgb(40, 160, 60), qRgb(40, 70, 210),
                                  qRgb(240, 200, 30), qRgb(20, 20, 20),  qRgb(250, 250, 250)};
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, kColours[(x * 3 / width + 2 * (y * 2 / height)) % colours]);
    }
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, qRgba(0, 0, 0, 0));
    }
    return image;
}

QByteArray Encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        throw std::runtime_error(std::string("cannot encode a test image as ") + format);
    return bytes;
}

} // namespace mastline::testing
