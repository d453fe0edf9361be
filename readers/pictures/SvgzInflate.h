// SvgzInflate.h: a compressed SVG (.svgz, one gzip stream) made plain within a bound, before it is measured
// and drawn as any SVG.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>

namespace mastline {

// True when the bytes open as a gzip stream (its two magic bytes and the deflate method).
bool IsGzip(QByteArrayView bytes);

// The size the stream's trailer declares for the plain document; none when the bytes are too short to have
// a trailer. The declaration is what memory is reserved for, so that nothing is inflated unaccounted.
std::optional<std::int64_t> GzipDeclaredSize(QByteArrayView bytes);

// The plain document. None when the bytes are not one whole gzip stream, when it declares more than `limit`
// bytes, or when it inflates to anything but what it declares: a stream that would inflate further is
// stopped at that size, so a bomb costs no more than its declaration.
std::optional<QByteArray> InflateSvgz(QByteArrayView bytes, std::int64_t limit);

} // namespace mastline
