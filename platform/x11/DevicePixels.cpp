// DevicePixels.cpp: the scaling of monitors and window rectangles between logical and device pixels.
#include "platform/x11/DevicePixels.h"

#include <cmath>

namespace mastline {
namespace {

std::int32_t Rounded(double value)
{
    return static_cast<std::int32_t>(std::lround(value));
}

} // namespace

ScreenRect LogicalMonitor(const ScreenRect& deviceMonitor, double ratio)
{
    return {deviceMonitor.Left, deviceMonitor.Top, Rounded(deviceMonitor.Width / ratio),
            Rounded(deviceMonitor.Height / ratio)};
}

ScreenRect DeviceRect(const ScreenRect& logical, const ScreenRect& deviceMonitor, double ratio)
{
    const ScreenRect monitor = LogicalMonitor(deviceMonitor, ratio);
    const std::int32_t width = Rounded(logical.Width * ratio);
    const std::int32_t height = Rounded(logical.Height * ratio);
    const std::int32_t left = logical.Right() == monitor.Right()
                                  ? deviceMonitor.Right() - width
                                  : monitor.Left + Rounded((logical.Left - monitor.Left) * ratio);
    const std::int32_t top = monitor.Top + Rounded((logical.Top - monitor.Top) * ratio);
    return {left, top, width, height};
}

std::int32_t LogicalCoordinate(std::int32_t device, std::int32_t origin, double ratio)
{
    return origin + Rounded((device - origin) / ratio);
}

} // namespace mastline
