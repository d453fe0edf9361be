// PictureLimits.h: the bounds that keep a hostile picture file from costing unbounded time or memory.
#pragma once

#include <cstdint>

namespace mastline {

// What all the pictures being read and decoded at one time may hold between them: their files' bytes and
// what decoding them takes. Any picture whose file and decoding fit in it is shown, whatever its size.
inline constexpr std::int64_t kPictureMemoryBudget = std::int64_t {64} * 1024 * 1024;
// Files larger than the budget could never be held beside anything: they are refused unread.
inline constexpr std::int64_t kMaxPictureFileBytes = kPictureMemoryBudget;
// No picture wider or taller than this is decoded, checked before decoding: a picture made at a reduced
// size costs little memory, but its rows are still inflated or decoded one by one, and this bounds the time.
inline constexpr int kMaxPictureSide = 16384;
// An image inside an icon file is at most this big a side; larger ones are passed over.
inline constexpr int kMaxIconImageSide = 1024;
// An icon directory that claims more images than this is refused before any is read.
inline constexpr int kMaxIconImages = 64;
// Qt's image reader allocation limit: no one image may take more than the whole budget.
inline constexpr int kImageAllocationLimitMegabytes =
    int(kPictureMemoryBudget / (std::int64_t {1024} * 1024));
// An SVG whose drawing would cost more than this (elements plus the numbers of its shapes, uses
// expanded) is refused before it is drawn: drawing cannot be stopped once it has begun.
inline constexpr std::int64_t kMaxSvgDrawingCost = 200'000;
// Icons are shown at this size, the size of the bar's icon images.
inline constexpr int kIconPictureSide = 48;

} // namespace mastline
