// BombFixtures.cpp: writes PNG chunks and zlib streams directly, so that a stream can say what it likes.
#include "tests/pictures/BombFixtures.h"

#include <stdexcept>
#include <zlib.h>

namespace mastline::testing {

namespace {

void PutBig32(QByteArray& bytes, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xff));
}

void AppendChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    PutBig32(png, quint32(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    png.append(typed);
    PutBig32(png, quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))));
}

QByteArray Header(const QImage& image)
{
    QByteArray header;
    PutBig32(header, quint32(image.width()));
    PutBig32(header, quint32(image.height()));
    header.append(char(8)).append(char(6)).append('\0').append('\0').append('\0'); // RGBA 8, not interlaced
    return header;
}

// Each row with filter byte 0 (none), then red, green, blue and alpha, not premultiplied.
QByteArray Rows(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGBA8888);
    QByteArray rows;
    for (int y = 0; y < image.height(); ++y) {
        rows.append('\0');
        rows.append(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype {image.width()} * 4);
    }
    return rows;
}

class Deflater {
public:
    Deflater()
    {
        if (deflateInit(&m_stream, 9) != Z_OK)
            throw std::runtime_error("zlib");
    }
    ~Deflater() { deflateEnd(&m_stream); }
    // The compressed bytes of `input`, flushed so that the block that holds it ends on a byte.
    QByteArray Push(const QByteArray& input, int flush)
    {
        QByteArray output(int(deflateBound(&m_stream, uLong(input.size()))) + 64, '\0');
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
        m_stream.avail_in = uInt(input.size());
        m_stream.next_out = reinterpret_cast<Bytef*>(output.data());
        m_stream.avail_out = uInt(output.size());
        deflate(&m_stream, flush);
        output.truncate(output.size() - int(m_stream.avail_out));
        return output;
    }

private:
    z_stream m_stream {};
};

QByteArray Png(const QImage& image, const QByteArray& beforeData, const QByteArray& data)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", Header(image));
    png.append(beforeData);
    AppendChunk(png, "IDAT", data);
    AppendChunk(png, "IEND", {});
    return png;
}

QByteArray Svg(const QByteArray& body)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='48' "
           "height='48'>" +
           body + "</svg>";
}

} // namespace

QByteArray PngBomb(const QImage& image, int extraMebibytes)
{
    Deflater deflater;
    QByteArray data = deflater.Push(Rows(image), Z_FULL_FLUSH);
    // After a full flush the compressor starts afresh, so each MiB of zeros compresses to the same bytes:
    // they are made once and repeated.
    const QByteArray zeros(1 << 20, '\0');
    const QByteArray first = deflater.Push(zeros, Z_FULL_FLUSH);
    const QByteArray again = deflater.Push(zeros, Z_FULL_FLUSH);
    if (first != again)
        throw std::runtime_error("zlib did not start afresh after a full flush");
    for (int i = 0; i < extraMebibytes; ++i)
        data.append(first);
    data.append(deflater.Push({}, Z_FINISH));
    return Png(image, {}, data);
}

QByteArray PngWithText(const QImage& image, int textBytes)
{
    Deflater deflater;
    QByteArray text("Comment");
    text.append('\0').append(QByteArray(textBytes, 'x'));
    QByteArray chunk;
    AppendChunk(chunk, "tEXt", text);
    return Png(image, chunk, deflater.Push(Rows(image), Z_FINISH));
}

QByteArray SvgOfSquares(int count)
{
    QByteArray body;
    for (int i = 0; i < count; ++i)
        body += "<rect x='" + QByteArray::number(i % 40) + "' y='" + QByteArray::number(i % 37) +
                "' width='8' height='8' fill='red'/>";
    return Svg(body);
}

QByteArray SvgOfNestedUses(int fanOut, int levels)
{
    QByteArray body = "<defs><path id='l0' d='M0 0 L8 0 L8 8 Z' fill='blue'/>";
    for (int level = 1; level <= levels; ++level) {
        body += "<g id='l" + QByteArray::number(level) + "'>";
        for (int i = 0; i < fanOut; ++i)
            body += "<use xlink:href='#l" + QByteArray::number(level - 1) + "'/>";
        body += "</g>";
    }
    body += "</defs><use xlink:href='#l" + QByteArray::number(levels) + "'/>";
    return Svg(body);
}

} // namespace mastline::testing
