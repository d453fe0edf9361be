// LayerPlacement.cpp: the layer surfaces' anchors, margins and exclusive zone from the window's rectangle.
#include "platform/wayland/LayerPlacement.h"

#include <algorithm>

namespace mastline {

LayerPlacement PlacementFor(const ScreenRect& window, const ScreenRect& monitor)
{
    LayerPlacement placement;
    placement.Width = static_cast<std::uint32_t>(std::max(window.Width, 1));
    placement.Height = static_cast<std::uint32_t>(std::max(window.Height, 1));
    placement.MarginTop = window.Top - monitor.Top;
    placement.MarginRight = monitor.Right() - window.Right();
    return placement;
}

LayerPlacement ColumnPlacement()
{
    LayerPlacement placement;
    placement.Anchor = kAnchorTop | kAnchorBottom | kAnchorRight;
    placement.Width = 1;
    return placement;
}

std::int32_t ExclusiveZoneFor(const ScreenRect& window, const ScreenRect& monitor, ZoneWish wish)
{
    const bool onMonitor = window.Width > 0 && window.Height > 0 && window.Top < monitor.Bottom() &&
                           window.Bottom() > monitor.Top;
    return wish == ZoneWish::Reserve && onMonitor ? window.Width : 0;
}

} // namespace mastline
