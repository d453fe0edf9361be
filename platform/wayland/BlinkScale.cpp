// BlinkScale.cpp: the whole buffer scale of a still picture, if it has one.
#include "platform/wayland/BlinkScale.h"

namespace mastline {

std::optional<int> BufferScaleFor(PixelSize area, PixelSize picture)
{
    if (area.Width <= 0 || area.Height <= 0 || picture.Width % area.Width != 0)
        return std::nullopt;
    const int scale = picture.Width / area.Width;
    if (scale < 1 || picture.Height != area.Height * scale)
        return std::nullopt;
    return scale;
}

} // namespace mastline
