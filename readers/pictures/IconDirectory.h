// IconDirectory.h: the directory of an icon file, and the choice of the image that suits a given size.
#pragma once

#include <QByteArrayView>
#include <vector>

namespace mastline {

enum class IconImageFormat { Dib, Png };

// One image of an icon file, with the size and depth its own header states (the directory's byte-sized
// fields can lie, and cannot say 512).
struct IconImageInfo {
    int Width {0};
    int Height {0};
    int BitDepth {0};
    IconImageFormat Format {IconImageFormat::Dib};
    QByteArrayView Data; // the image's bytes inside the file
};

enum class IconDirectoryStatus {
    Ok,            // Images holds at least one readable image
    TooManyImages, // the directory claims more than kMaxIconImages images; none was looked at
    TooLarge,      // every image is larger than kMaxIconImageSide pixels a side
    Damaged,       // no image count, a directory cut short, or no image whose header and bytes are sound
};

struct IconDirectory {
    IconDirectoryStatus Status {IconDirectoryStatus::Damaged};
    std::vector<IconImageInfo> Images; // the readable images, in file order
};

// True when the bytes begin as an icon file does (reserved 0, type 1), whatever the file is called.
bool IsIconFile(QByteArrayView bytes);

// Reads the directory of an icon file held in `bytes`; the images refer into `bytes`.
IconDirectory ReadIconDirectory(QByteArrayView bytes);

// The index of the image that suits a side x side picture, chosen as a desktop chooses: an exact size
// first, else the nearest larger one (to scale down), else the largest smaller one (to scale up); ties go
// to the deeper colour, then to the earlier image. -1 for no images.
int ChooseIconImage(const std::vector<IconImageInfo>& images, int side);

} // namespace mastline
