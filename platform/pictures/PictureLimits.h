// PictureLimits.h: the bounds that keep a hostile picture file from costing unbounded time or memory.
#pragma once

#include <cstdint>

namespace mastline {

// No picture wider or taller than this is decoded; the size is checked before decoding.
inline constexpr int kMaxPictureSide = 1024;
// Files larger than this are refused unread: no real icon or button picture comes near it.
inline constexpr std::int64_t kMaxPictureFileBytes = 16 * 1024 * 1024;
// An icon directory that claims more images than this is refused before any is read.
inline constexpr int kMaxIconImages = 64;
// Qt's image reader allocation limit, lowered from its default of 128 MB.
inline constexpr int kImageAllocationLimitMegabytes = 16;
// An SVG whose drawing would cost more than this (elements plus the numbers of its shapes, uses
// expanded) is refused before it is drawn: drawing cannot be stopped once it has begun.
inline constexpr std::int64_t kMaxSvgDrawingCost = 200'000;
// What all the pictures being read and decoded at one time may hold between them: their files' bytes and
// what decoding them takes.
inline constexpr std::int64_t kPictureMemoryBudget = 64 * 1024 * 1024;
// Icons are shown at this size, the size of the bar's icon images.
inline constexpr int kIconPictureSide = 48;

} // namespace mastline
