// BlinkScale.h: the buffer scale at which a picture of device pixels covers an area of logical pixels.
#pragma once

#include <optional>

namespace mastline {

struct PixelSize {
    int Width {0};
    int Height {0};
};

// The whole scale s at which picture is exactly area times s on both sides; none for an empty area or a
// picture drawn at a fractional ratio, which a buffer scale cannot state.
std::optional<int> BufferScaleFor(PixelSize area, PixelSize picture);

} // namespace mastline
