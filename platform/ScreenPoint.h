// ScreenPoint.h: a point and a rectangle on the screen in pixels: the cursor, a monitor, a window.
#pragma once

#include <cstdint>

namespace mastline {

struct ScreenPoint {
    std::int32_t x {0};
    std::int32_t y {0};
};

// A rectangle in screen pixels, relative to the top left corner of the whole screen (the root window).
struct ScreenRect {
    std::int32_t Left {0};
    std::int32_t Top {0};
    std::int32_t Width {0};
    std::int32_t Height {0};
    std::int32_t Right() const { return Left + Width; }
    std::int32_t Bottom() const { return Top + Height; }
    bool operator==(const ScreenRect&) const = default;
};

} // namespace mastline
