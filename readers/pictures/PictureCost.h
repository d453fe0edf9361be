// PictureCost.h: what decoding a picture file will hold in memory at most, told from what its headers
// declare.
#pragma once

#include <QByteArrayView>
#include <cstdint>

namespace mastline {

// The bytes that decoding `bytes` into a picture of `side` x `side` (or, for a side of 0, at its own size)
// holds at its peak beside the file itself, told before anything is decoded: from the header of a PNG, from
// the image an icon file would give, and for any other format from the largest picture that may be
// decoded and, for a text format, what parsing the file takes. A file that is refused before it is decoded
// costs nothing.
std::int64_t DecodingBytes(QByteArrayView bytes, int side);

} // namespace mastline
