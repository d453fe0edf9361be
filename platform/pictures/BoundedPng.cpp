// BoundedPng.cpp: walks a PNG's chunks and inflates its image data with zlib, stopping at the header's size.
#include "platform/pictures/BoundedPng.h"

#include "platform/pictures/PictureFormat.h"
#include "platform/pictures/PictureLimits.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>
#include <zlib.h>

namespace mastline {

namespace {

constexpr qsizetype kChunkOverhead = 12; // length, type and checksum around a chunk's data
constexpr qsizetype kHeaderBytes = 13;

std::uint32_t ReadBig32(QByteArrayView data, qsizetype at)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(data[at + i]);
    return value;
}

void PutBig32(QByteArray& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(static_cast<char>((value >> shift) & 0xff));
}

void AppendChunk(QByteArray& png, QByteArrayView type, QByteArrayView data)
{
    PutBig32(png, static_cast<std::uint32_t>(data.size()));
    const qsizetype typeAt = png.size();
    png.append(type.data(), type.size());
    png.append(data.data(), data.size());
    const auto* checked = reinterpret_cast<const Bytef*>(png.constData() + typeAt);
    PutBig32(png, static_cast<std::uint32_t>(crc32(0, checked, static_cast<uInt>(4 + data.size()))));
}

// Bits per pixel, or 0 for a colour type and depth that PNG does not allow.
int BitsPerPixel(int colourType, int depth)
{
    const auto oneOf = [depth](std::initializer_list<int> depths) {
        for (int allowed : depths) {
            if (depth == allowed)
                return true;
        }
        return false;
    };
    switch (colourType) {
    case 0: // grey
        return oneOf({1, 2, 4, 8, 16}) ? depth : 0;
    case 2: // red, green, blue
        return oneOf({8, 16}) ? 3 * depth : 0;
    case 3: // palette
        return oneOf({1, 2, 4, 8}) ? depth : 0;
    case 4: // grey and alpha
        return oneOf({8, 16}) ? 2 * depth : 0;
    case 6: // red, green, blue and alpha
        return oneOf({8, 16}) ? 4 * depth : 0;
    default:
        return 0;
    }
}

qint64 PassBytes(qint64 width, qint64 height, int bits)
{
    if (width == 0 || height == 0)
        return 0;
    return height * (1 + (width * bits + 7) / 8);
}

struct Chunk {
    QByteArrayView Type;
    QByteArrayView Data;
};

// The chunks up to IEND, or none when one runs past the end of the file.
std::optional<std::vector<Chunk>> ReadChunks(QByteArrayView png)
{
    std::vector<Chunk> chunks;
    qsizetype at = kPngSignature.size();
    while (true) {
        if (png.size() - at < kChunkOverhead)
            return std::nullopt;
        const std::uint32_t length = ReadBig32(png, at);
        if (length > std::uint64_t(png.size() - at - kChunkOverhead))
            return std::nullopt;
        const Chunk chunk {png.sliced(at + 4, 4), png.sliced(at + 8, length)};
        chunks.push_back(chunk);
        if (chunk.Type == QByteArrayView("IEND"))
            return chunks;
        at += kChunkOverhead + length;
    }
}

// Inflates the image data chunks, in order, into exactly `wanted` bytes; none if they are broken or short.
std::optional<QByteArray> InflateImageData(const std::vector<Chunk>& chunks, qint64 wanted)
{
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    QByteArray pixels(static_cast<qsizetype>(wanted), Qt::Uninitialized);
    stream.next_out = reinterpret_cast<Bytef*>(pixels.data());
    stream.avail_out = static_cast<uInt>(wanted);
    int status = Z_OK;
    for (const Chunk& chunk : chunks) {
        if (chunk.Type != QByteArrayView("IDAT"))
            continue;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.Data.data()));
        stream.avail_in = static_cast<uInt>(chunk.Data.size());
        // Stops as soon as the output is full: what follows is never inflated.
        while (stream.avail_in > 0 && stream.avail_out > 0 && status == Z_OK)
            status = inflate(&stream, Z_NO_FLUSH);
        if (stream.avail_out == 0 || status != Z_OK)
            break;
    }
    inflateEnd(&stream);
    // Every byte the rows need is there: whatever follows (a broken checksum, as libpng too forgives, or
    // gigabytes more) is not the picture's.
    if (stream.avail_out != 0)
        return std::nullopt;
    return pixels;
}

std::optional<QByteArray> Deflate(const QByteArray& pixels)
{
    // Stored, not compressed: the stream only travels from here to the decoder. Compressing cost more than
    // the decoding itself (a tenth of a millisecond for a 48 x 48 icon, 20 ms for 512 x 512 noise), and
    // zlib's default state, a quarter of a megabyte set up afresh in every worker thread, more than that.
    z_stream stream {};
    if (deflateInit2(&stream, Z_NO_COMPRESSION, Z_DEFLATED, 9, 6, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    QByteArray packed(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(pixels.size()))),
                      Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pixels.data()));
    stream.avail_in = static_cast<uInt>(pixels.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    const int status = deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        return std::nullopt;
    packed.truncate(static_cast<qsizetype>(stream.total_out));
    return packed;
}

} // namespace

std::optional<qint64> PngImageDataBytes(QByteArrayView ihdr)
{
    if (ihdr.size() != kHeaderBytes)
        return std::nullopt;
    const qint64 width = ReadBig32(ihdr, 0);
    const qint64 height = ReadBig32(ihdr, 4);
    const int bits = BitsPerPixel(static_cast<unsigned char>(ihdr[9]), static_cast<unsigned char>(ihdr[8]));
    const int interlace = static_cast<unsigned char>(ihdr[12]);
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff || bits == 0 || interlace > 1)
        return std::nullopt;
    if (interlace == 0)
        return PassBytes(width, height, bits);
    // Adam7: each pass's first column and row, and its steps across and down.
    constexpr std::array<std::array<int, 4>, 7> kPasses {
        {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    qint64 total = 0;
    for (const auto& [x0, y0, dx, dy] : kPasses) {
        const qint64 passWidth = width > x0 ? (width - x0 + dx - 1) / dx : 0;
        const qint64 passHeight = height > y0 ? (height - y0 + dy - 1) / dy : 0;
        total += PassBytes(passWidth, passHeight, bits);
    }
    return total;
}

std::optional<QSize> PngHeaderSize(QByteArrayView png)
{
    if (!png.startsWith(kPngSignature) || png.size() < 8 + 8 + kHeaderBytes ||
        png.sliced(12, 4) != QByteArrayView("IHDR"))
        return std::nullopt;
    const std::uint32_t width = ReadBig32(png, 16);
    const std::uint32_t height = ReadBig32(png, 20);
    const auto side = [](std::uint32_t value) { return int(std::min<std::uint32_t>(value, 1u << 30)); };
    return QSize(side(width), side(height));
}

std::optional<QByteArray> BoundedPng(QByteArrayView png)
{
    if (!png.startsWith(kPngSignature))
        return std::nullopt;
    const auto chunks = ReadChunks(png);
    if (!chunks || chunks->front().Type != QByteArrayView("IHDR"))
        return std::nullopt;
    const QByteArrayView header = chunks->front().Data;
    const auto wanted = PngImageDataBytes(header);
    if (!wanted || ReadBig32(header, 0) > kMaxPictureSide || ReadBig32(header, 4) > kMaxPictureSide)
        return std::nullopt;
    const auto pixels = InflateImageData(*chunks, *wanted);
    if (!pixels)
        return std::nullopt;
    const auto packed = Deflate(*pixels);
    if (!packed)
        return std::nullopt;
    QByteArray bounded(kPngSignature.data(), kPngSignature.size());
    AppendChunk(bounded, "IHDR", header);
    for (const Chunk& chunk : *chunks) {
        if (chunk.Type == QByteArrayView("PLTE") || chunk.Type == QByteArrayView("tRNS"))
            AppendChunk(bounded, chunk.Type, chunk.Data);
    }
    AppendChunk(bounded, "IDAT", *packed);
    AppendChunk(bounded, "IEND", {});
    return bounded;
}

QImage DecodeBoundedPng(QByteArrayView png)
{
    std::optional<QByteArray> bounded = BoundedPng(png);
    if (!bounded)
        return {};
    QBuffer buffer(&*bounded);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false); // PNG is built in: no image plugin needs to be asked
    return reader.read();
}

} // namespace mastline
