// DevicePixels.h: between the device-independent pixels the bar lays itself out in and the X server's pixels.
#pragma once

#include "platform/ScreenPoint.h"

#include <cstdint>

namespace mastline {

// The monitor as Qt's widgets see it at a device pixel ratio: its top left corner stays where the server has
// it and only its size is divided by the ratio, rounded. Positions on it scale about that corner.
ScreenRect LogicalMonitor(const ScreenRect& deviceMonitor, double ratio);

// Where a rectangle laid out in logical pixels on the monitor goes in the server's pixels. Its width and
// height are scaled and rounded on their own, so that a column keeps its width wherever it stands. A
// rectangle that ends on the monitor's right edge in logical pixels ends on it in device pixels too: rounding
// its left edge instead would leave it a pixel past or short of the edge at a fractional ratio.
ScreenRect DeviceRect(const ScreenRect& logical, const ScreenRect& deviceMonitor, double ratio);

// A coordinate in device pixels back in logical ones, about the monitor's corner at origin on that axis.
std::int32_t LogicalCoordinate(std::int32_t device, std::int32_t origin, double ratio);

} // namespace mastline
