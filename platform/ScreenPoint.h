// ScreenPoint.h: a point on the screen in pixels, as the desktop reports the cursor.
#pragma once

#include <cstdint>

namespace mastline {

struct ScreenPoint {
    std::int32_t x {0};
    std::int32_t y {0};
};

} // namespace mastline
