// PictureFormat.h: the format of a picture file told from its first bytes, for the formats the bar reads
// most.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace mastline {

// The eight bytes every PNG file begins with.
inline constexpr QByteArrayView kPngSignature("\x89PNG\r\n\x1a\n", 8);

// "png", "bmp", "xpm" or "svg" when the content plainly is one of them, else empty. Telling the format from
// the content is otherwise Qt's work, which loads and asks every image plugin installed until one claims
// the file (some 20 ms of a start with SVG icons); naming the format loads only the plugin that reads it.
// An SVG document is one whose text, after an optional byte order mark and white space, opens with its
// <svg> element, or with an XML declaration, a comment or a document type that is followed by an <svg>
// element in the first 4 KiB. Compressed SVG is not told here.
QByteArray PictureFormatOf(QByteArrayView bytes);

} // namespace mastline
