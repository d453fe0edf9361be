// Strut.cpp: the reserved space of a bar on a monitor's right edge.
#include "platform/x11/Strut.h"

#include <algorithm>

namespace mastline {
namespace {

// Computes the strut of a bar from its rectangle, its monitor and the width of the whole screen.
// The bar's rows are first clipped to its monitor; then a monitor found between the bar and the
// screen's right edge in those rows turns the result into a warning with no reservation.
constexpr std::size_t kRight = 1;
constexpr std::size_t kRightStartY = 6;
constexpr std::size_t kRightEndY = 7;

bool Overlaps(std::int32_t a1, std::int32_t a2, std::int32_t b1, std::int32_t b2)
{
    // Ends are exclusive, so monitors that merely touch do not overlap.
    return a1 < b2 && b1 < a2;
}

} // namespace

RightEdgeStrut RightEdgeStrutFor(const ScreenRect& bar, const ScreenRect& monitor,
                                 const std::vector<MonitorInfo>& monitors, std::int32_t rootWidth)
{
    RightEdgeStrut strut;
    const std::int32_t top = std::max(bar.Top, monitor.Top);
    const std::int32_t bottom = std::min(bar.Bottom(), monitor.Bottom());
    if (bar.Width <= 0 || bottom <= top || bar.Left >= rootWidth)
        return strut;
    for (const MonitorInfo& other : monitors) {
        const ScreenRect& area = other.Area;
        if (area == monitor)
            continue;
        if (Overlaps(area.Left, area.Right(), bar.Right(), rootWidth) &&
            Overlaps(area.Top, area.Bottom(), top, bottom)) {
            strut.Warning = "The bar reserves no screen space: the monitor \"" + other.Name +
                            "\" lies to the right of its own, and window managers measure reserved space "
                            "from the right edge of the whole screen.";
            return strut;
        }
    }
    // With a root 2560 wide and the bar at 1820, the strut is 740, however narrow the bar is.
    strut.Partial[kRight] = static_cast<std::uint32_t>(rootWidth - bar.Left);
    strut.Partial[kRightStartY] = static_cast<std::uint32_t>(top);
    // The span's end is inclusive: rows 0 up to 1080 are written as 0 and 1079.
    strut.Partial[kRightEndY] = static_cast<std::uint32_t>(bottom - 1);
    return strut;
}

} // namespace mastline
