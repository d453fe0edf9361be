// SvgzInflate.cpp: zlib's inflate into a buffer of exactly the declared size, and no further.
#include "readers/pictures/SvgzInflate.h"

#include <limits>
#include <zlib.h>

namespace mastline {

namespace {

constexpr int kGzipWindowBits = 16 + MAX_WBITS; // a gzip header and trailer around deflate data
constexpr qsizetype kGzipTrailerBytes = 8;

class Inflater {
public:
    Inflater() { m_ready = inflateInit2(&m_stream, kGzipWindowBits) == Z_OK; }
    ~Inflater()
    {
        if (m_ready)
            inflateEnd(&m_stream);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // True when the whole input is one stream that ends exactly when the output is full.
    bool Into(QByteArrayView input, QByteArray& output)
    {
        if (!m_ready || input.size() > std::numeric_limits<uInt>::max())
            return false;
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
        m_stream.avail_in = uInt(input.size());
        // One spare byte: a stream that fills it inflates past its declaration.
        m_stream.next_out = reinterpret_cast<Bytef*>(output.data());
        m_stream.avail_out = uInt(output.size());
        const int status = inflate(&m_stream, Z_FINISH);
        return status == Z_STREAM_END && m_stream.avail_in == 0 && m_stream.avail_out == 1;
    }

private:
    z_stream m_stream {};
    bool m_ready {false};
};

} // namespace

bool IsGzip(QByteArrayView bytes)
{
    return bytes.size() >= 3 && bytes[0] == '\x1f' && bytes[1] == '\x8b' && bytes[2] == '\x08';
}

std::optional<std::int64_t> GzipDeclaredSize(QByteArrayView bytes)
{
    if (bytes.size() < 10 + kGzipTrailerBytes)
        return std::nullopt;
    const auto* trailer = reinterpret_cast<const unsigned char*>(bytes.data()) + bytes.size() - 4;
    return std::int64_t(trailer[0]) | std::int64_t(trailer[1]) << 8 | std::int64_t(trailer[2]) << 16 |
           std::int64_t(trailer[3]) << 24;
}

std::optional<QByteArray> InflateSvgz(QByteArrayView bytes, std::int64_t limit)
{
    const std::optional<std::int64_t> declared = GzipDeclaredSize(bytes);
    if (!IsGzip(bytes) || !declared || *declared > limit ||
        *declared + 1 > std::int64_t(std::numeric_limits<uInt>::max()))
        return std::nullopt;
    QByteArray plain(qsizetype(*declared + 1), Qt::Uninitialized);
    if (!Inflater().Into(bytes, plain))
        return std::nullopt;
    plain.chop(1);
    return plain;
}

} // namespace mastline
