// JpegFrame.cpp: walks a JPEG's marker segments by their lengths to its frame header and first scan.
#include "readers/pictures/JpegFrame.h"

namespace mastline {

namespace {

int Byte(QByteArrayView data, qsizetype at)
{
    return static_cast<unsigned char>(data[at]);
}

// Start of frame markers: C0 to CF but for the Huffman table (C4), the reserved C8 and arithmetic
// conditioning (CC).
bool IsFrame(int marker)
{
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

bool IsProgressive(int marker)
{
    return marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce;
}

} // namespace

std::optional<JpegFrame> ReadJpegFrame(QByteArrayView jpeg)
{
    if (jpeg.size() < 4 || Byte(jpeg, 0) != 0xff || Byte(jpeg, 1) != 0xd8)
        return std::nullopt;
    std::optional<JpegFrame> frame;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size()) {
        if (Byte(jpeg, at) != 0xff)
            return std::nullopt;
        const int marker = Byte(jpeg, at + 1);
        if (marker == 0xff) { // a fill byte before the marker
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) { // no length follows these
            at += 2;
            continue;
        }
        const qsizetype length = Byte(jpeg, at + 2) << 8 | Byte(jpeg, at + 3);
        if (length < 2 || at + 2 + length > jpeg.size())
            return std::nullopt;
        if (IsFrame(marker) && length >= 8)
            frame = JpegFrame {Byte(jpeg, at + 9), IsProgressive(marker), false};
        if (marker == 0xda) { // the first scan: the components it holds
            if (!frame || length < 3)
                return std::nullopt;
            frame->MultiScan = Byte(jpeg, at + 4) < frame->Components;
            return frame;
        }
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace mastline
