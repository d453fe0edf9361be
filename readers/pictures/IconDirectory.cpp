// IconDirectory.cpp: reads and checks an icon directory and ranks its images for a wanted size.
#include "readers/pictures/IconDirectory.h"

#include "readers/pictures/IconDib.h"
#include "readers/pictures/PictureFormat.h"
#include "readers/pictures/PictureLimits.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace mastline {

namespace {

// Turns the bytes of an icon file into a list of usable images and picks one of them for a wanted
// size. ReadIconDirectory walks the fixed-size entries, takes only an image's byte range from
// each, and has DescribeImage read size and depth from the PNG or bitmap header found there.
// Nothing is decoded, and the resulting images are views, so the caller's buffer must outlive
// them. ChooseIconImage needs only that list and returns an index into it.
constexpr qsizetype kHeaderBytes = 6;
constexpr qsizetype kEntryBytes = 16;
constexpr qsizetype kPngHeaderEnd = 8 + 8 + 13; // signature, chunk length and type, IHDR data

// Goes from the highest byte down, so 01 02 gives 0x0201, or 513. It checks no bounds: callers
// must first make sure that at + bytes lies within the data. The unsigned cast keeps bytes from
// 0x80 up from being sign-extended.
std::uint32_t ReadLittle(QByteArrayView data, qsizetype at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(data[at + i]);
    return value;
}

std::uint32_t ReadBig32(QByteArrayView data, qsizetype at)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(data[at + i]);
    return value;
}

// Bits per pixel of a PNG from its IHDR's bit depth and colour type.
int PngBitDepth(int bitDepth, int colourType)
{
    // Samples per pixel times bits per sample: colour type 6 at 8 bits gives 32.
    switch (colourType) {
    case 2:
        return 3 * bitDepth;
    case 4:
        return 2 * bitDepth;
    case 6:
        return 4 * bitDepth;
    default:
        return bitDepth; // grey or palette
    }
}

// Size and depth of an image from its own header; none when the header is unreadable.
std::optional<IconImageInfo> DescribeImage(QByteArrayView data)
{
    if (data.startsWith(kPngSignature)) {
        // The length test must come first, as the slice and the reads up to offset 25 rely on it.
        if (data.size() < kPngHeaderEnd || data.sliced(12, 4) != QByteArrayView("IHDR"))
            return std::nullopt;
        const std::uint32_t width = ReadBig32(data, 16);
        const std::uint32_t height = ReadBig32(data, 20);
        if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu)
            return std::nullopt;
        const int depth =
            PngBitDepth(static_cast<unsigned char>(data[24]), static_cast<unsigned char>(data[25]));
        // Clamping keeps a huge side within int yet far above kMaxIconImageSide, so such an image
        // counts as too large, not as damaged.
        return IconImageInfo {int(std::min<std::uint32_t>(width, 1u << 30)),
                              int(std::min<std::uint32_t>(height, 1u << 30)), depth, IconImageFormat::Png,
                              data};
    }
    const auto header = ReadDibHeader(data);
    if (!header)
        return std::nullopt;
    return IconImageInfo {header->Width, header->Height, header->BitsPerPixel, IconImageFormat::Dib, data};
}

bool FitsLimit(const IconImageInfo& image)
{
    return image.Width <= kMaxIconImageSide && image.Height <= kMaxIconImageSide;
}

} // namespace

bool IsIconFile(QByteArrayView bytes)
{
    return bytes.size() >= 4 && ReadLittle(bytes, 0, 2) == 0 && ReadLittle(bytes, 2, 2) == 1;
}

IconDirectory ReadIconDirectory(QByteArrayView bytes)
{
    // IsIconFile vouches for four bytes only; the count at offset 4 needs six.
    if (!IsIconFile(bytes) || bytes.size() < kHeaderBytes)
        return {};
    const int count = static_cast<int>(ReadLittle(bytes, 4, 2));
    if (count > kMaxIconImages)
        return {IconDirectoryStatus::TooManyImages, {}};
    if (count == 0 || bytes.size() < kHeaderBytes + count * kEntryBytes)
        return {};
    IconDirectory directory {IconDirectoryStatus::Damaged, {}};
    bool sawTooLarge = false;
    for (int entry = 0; entry < count; ++entry) {
        const qsizetype at = kHeaderBytes + entry * kEntryBytes;
        const std::uint32_t size = ReadLittle(bytes, at + 8, 4);
        const std::uint32_t offset = ReadLittle(bytes, at + 12, 4);
        // Subtracting avoids a 32-bit offset + size that could wrap, and the first test keeps the
        // difference positive. In a 100-byte file, offset 90 with size 20 is skipped, since 20 >
        // 10.
        if (offset >= std::uint64_t(bytes.size()) || size > std::uint64_t(bytes.size()) - offset)
            continue; // points outside the file
        const auto image = DescribeImage(bytes.sliced(offset, size));
        if (image && FitsLimit(*image))
            directory.Images.push_back(*image);
        // Matters only when no image is kept: it tells TooLarge from Damaged.
        sawTooLarge = sawTooLarge || (image && !FitsLimit(*image));
    }
    if (!directory.Images.empty())
        directory.Status = IconDirectoryStatus::Ok;
    else if (sawTooLarge)
        directory.Status = IconDirectoryStatus::TooLarge;
    return directory;
}

int ChooseIconImage(const std::vector<IconImageInfo>& images, int side)
{
    // Rank: 0 exact, 1 larger (smaller area better), 2 smaller (larger area better); then deeper colour.
    const auto rank = [side](const IconImageInfo& image) {
        if (image.Width == side && image.Height == side)
            return 0;
        // Both sides must reach the wanted one: for 48, a 64 x 32 image ranks 2.
        return image.Width >= side && image.Height >= side ? 1 : 2;
    };
    const auto better = [&](const IconImageInfo& a, const IconImageInfo& b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        const qint64 areaA = qint64(a.Width) * a.Height, areaB = qint64(b.Width) * b.Height;
        // For 48, 64 x 64 (4096) beats 256 x 256 (65536), while among smaller images 32 x 32 beats
        // 16 x 16.
        if (areaA != areaB)
            return rank(a) == 1 ? areaA < areaB : areaA > areaB;
        return a.BitDepth > b.BitDepth;
    };
    int chosen = -1;
    for (int i = 0; i < static_cast<int>(images.size()); ++i) {
        // The comparison is strict, so a full tie keeps the earlier index.
        if (chosen < 0 || better(images[i], images[chosen]))
            chosen = i;
    }
    return chosen;
}

} // namespace mastline
