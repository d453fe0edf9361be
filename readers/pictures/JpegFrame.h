// JpegFrame.h: what a JPEG's frame header says of how libjpeg will decode it, read before decoding.
#pragma once

#include <QByteArrayView>
#include <optional>

namespace mastline {

struct JpegFrame {
    int Components {0};
    // Progressive, or sequential with its components in more than one scan: libjpeg then holds the
    // coefficients of the whole picture, whatever size it is decoded at.
    bool Progressive {false};
    bool MultiScan {false};
};

// The frame of a JPEG, from its markers up to the first scan; none when the markers break off or no frame
// header comes before the first scan.
std::optional<JpegFrame> ReadJpegFrame(QByteArrayView jpeg);

} // namespace mastline
