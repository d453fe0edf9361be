// BoundedPng.cpp: walks a PNG's chunks and inflates its image data with zlib, stopping at the header's size.
#include "readers/pictures/BoundedPng.h"

#include "readers/pictures/PictureFormat.h"
#include "readers/pictures/PictureLimits.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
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

// The chunk at `at`, or none when it runs past the end of the file.
std::optional<Chunk> ChunkAt(QByteArrayView png, qsizetype at)
{
    if (png.size() - at < kChunkOverhead)
        return std::nullopt;
    const std::uint32_t length = ReadBig32(png, at);
    if (length > std::uint64_t(png.size() - at - kChunkOverhead))
        return std::nullopt;
    return Chunk {png.sliced(at + 4, 4), png.sliced(at + 8, length)};
}

// What is kept of a PNG's chunks, found by one walk to IEND that stores nothing else: a file of a million
// tiny chunks costs no more than one of a few.
struct PngParts {
    QByteArrayView Header;
    std::vector<Chunk> Kept; // the palette and its transparency
};

std::optional<PngParts> ReadParts(QByteArrayView png)
{
    PngParts parts;
    qsizetype at = kPngSignature.size();
    while (true) {
        const std::optional<Chunk> chunk = ChunkAt(png, at);
        if (!chunk)
            return std::nullopt;
        if (at == kPngSignature.size()) {
            if (chunk->Type != QByteArrayView("IHDR"))
                return std::nullopt;
            parts.Header = chunk->Data;
        }
        if (chunk->Type == QByteArrayView("PLTE") || chunk->Type == QByteArrayView("tRNS"))
            parts.Kept.push_back(*chunk);
        if (chunk->Type == QByteArrayView("IEND"))
            return parts;
        at += kChunkOverhead + chunk->Data.size();
    }
}

// Rows are handed on in stored deflate blocks of at most this many bytes, one image data chunk each.
constexpr qint64 kPieceBytes = qint64 {32} * 1024;

// The bounded PNG, made as it is read: the chunks that are kept, then the image data inflated a piece at a
// time into stored deflate blocks, until the rows the header calls for are all there. Reading fails when
// the data breaks off, or is broken, before that.
class BoundedPngDevice : public QIODevice {
public:
    BoundedPngDevice(QByteArrayView png, const PngParts& parts, qint64 wanted)
        : m_png(png), m_wanted(wanted), m_adler(adler32(0, nullptr, 0))
    {
        m_pending = QByteArray(kPngSignature.data(), kPngSignature.size());
        AppendChunk(m_pending, "IHDR", parts.Header);
        for (const Chunk& chunk : parts.Kept)
            AppendChunk(m_pending, chunk.Type, chunk.Data);
        m_ready = inflateInit(&m_stream) == Z_OK;
        m_dataAt = kPngSignature.size();
        open(QIODevice::ReadOnly);
    }
    ~BoundedPngDevice() override
    {
        if (m_ready)
            inflateEnd(&m_stream);
    }
    BoundedPngDevice(const BoundedPngDevice&) = delete;
    BoundedPngDevice& operator=(const BoundedPngDevice&) = delete;

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        qint64 given = 0;
        while (given < maxSize) {
            if (m_pendingAt == m_pending.size()) {
                m_pending.clear();
                m_pendingAt = 0;
                if (m_done == m_wanted && m_ended)
                    break;
                if (!Produce())
                    return given > 0 ? given : -1;
            }
            const qint64 part = std::min<qint64>(maxSize - given, m_pending.size() - m_pendingAt);
            std::copy_n(m_pending.constData() + m_pendingAt, part, data + given);
            m_pendingAt += part;
            given += part;
        }
        return given;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // Appends the next image data chunk, or IEND once every row is there; false when the data cannot give
    // the rows.
    bool Produce()
    {
        if (!m_ready)
            return false;
        if (m_done == m_wanted) {
            AppendChunk(m_pending, "IEND", {});
            m_ended = true;
            return true;
        }
        QByteArray rows(static_cast<qsizetype>(std::min(kPieceBytes, m_wanted - m_done)), Qt::Uninitialized);
        if (!Inflate(rows))
            return false;
        m_adler = adler32(m_adler, reinterpret_cast<const Bytef*>(rows.constData()), uInt(rows.size()));
        QByteArray piece;
        if (m_done == 0)
            piece.append("\x78\x01", 2); // a zlib stream with a 32 KiB window and no dictionary
        m_done += rows.size();
        const bool last = m_done == m_wanted;
        const auto length = static_cast<std::uint16_t>(rows.size());
        piece.append(char(last ? 1 : 0)); // a stored block, the final one with the last rows
        for (const std::uint16_t value : {length, static_cast<std::uint16_t>(~length)})
            piece.append(char(value & 0xff)).append(char(value >> 8));
        piece.append(rows);
        if (last)
            PutBig32(piece, static_cast<std::uint32_t>(m_adler));
        AppendChunk(m_pending, "IDAT", piece);
        return true;
    }

    // Fills `rows` from the image data chunks, in order; what follows the last row is never inflated.
    bool Inflate(QByteArray& rows)
    {
        m_stream.next_out = reinterpret_cast<Bytef*>(rows.data());
        m_stream.avail_out = static_cast<uInt>(rows.size());
        while (m_stream.avail_out > 0) {
            if (m_stream.avail_in == 0 && !NextImageData())
                return false;
            const int status = inflate(&m_stream, Z_NO_FLUSH);
            // Every byte the rows need is there once the output is full: whatever follows (a broken
            // checksum, as libpng too forgives, or gigabytes more) is not the picture's.
            if (m_stream.avail_out == 0)
                return true;
            if (status != Z_OK)
                return false;
        }
        return true;
    }

    bool NextImageData()
    {
        while (true) {
            const std::optional<Chunk> chunk = ChunkAt(m_png, m_dataAt);
            if (!chunk || chunk->Type == QByteArrayView("IEND"))
                return false;
            m_dataAt += kChunkOverhead + chunk->Data.size();
            if (chunk->Type == QByteArrayView("IDAT") && !chunk->Data.isEmpty()) {
                m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk->Data.data()));
                m_stream.avail_in = static_cast<uInt>(chunk->Data.size());
                return true;
            }
        }
    }

    QByteArrayView m_png;
    qint64 m_wanted;
    qint64 m_done {0};
    uLong m_adler;
    z_stream m_stream {};
    bool m_ready {false};
    bool m_ended {false};
    qsizetype m_dataAt {0}; // where the walk for image data goes on
    QByteArray m_pending;   // made, not yet read
    qsizetype m_pendingAt {0};
};

// The device that reads as the bounded PNG, or none when the file's chunks or header are unsound.
std::unique_ptr<BoundedPngDevice> OpenBoundedPng(QByteArrayView png)
{
    if (!png.startsWith(kPngSignature))
        return nullptr;
    const std::optional<PngParts> parts = ReadParts(png);
    if (!parts)
        return nullptr;
    const auto wanted = PngImageDataBytes(parts->Header);
    if (!wanted || ReadBig32(parts->Header, 0) > kMaxPictureSide ||
        ReadBig32(parts->Header, 4) > kMaxPictureSide)
        return nullptr;
    return std::make_unique<BoundedPngDevice>(png, *parts, *wanted);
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
    const std::unique_ptr<BoundedPngDevice> device = OpenBoundedPng(png);
    if (!device)
        return std::nullopt;
    QByteArray bounded;
    char piece[4096];
    while (true) {
        const qint64 got = device->read(piece, sizeof piece);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return bounded;
        bounded.append(piece, got);
    }
}

QImage DecodeBoundedPng(QByteArrayView png, std::optional<QSize> scaled)
{
    const std::unique_ptr<BoundedPngDevice> device = OpenBoundedPng(png);
    if (!device)
        return {};
    QImageReader reader(device.get(), "png");
    reader.setAutoDetectImageFormat(false); // PNG is built in: no image plugin needs to be asked
    if (scaled)
        reader.setScaledSize(*scaled);
    return reader.read();
}

bool PngScalesByRows(QByteArrayView ihdr)
{
    if (ihdr.size() != kHeaderBytes)
        return false;
    const int depth = static_cast<unsigned char>(ihdr[8]);
    const int colourType = static_cast<unsigned char>(ihdr[9]);
    return depth == 8 && (colourType == 2 || colourType == 6) && ihdr[12] == 0;
}

} // namespace mastline
