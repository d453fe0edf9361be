// LayerPlacement.h: where the bar's layer surface and its reserved column stand: anchors, margins, zones.
#pragma once

#include "platform/ScreenPoint.h"

#include <cstdint>

namespace mastline {

// The anchors of the layer-shell protocol, as its bitfield numbers them.
enum LayerAnchor : std::uint32_t { kAnchorTop = 1, kAnchorBottom = 2, kAnchorLeft = 4, kAnchorRight = 8 };

struct LayerPlacement {
    std::uint32_t Anchor {kAnchorTop | kAnchorRight};
    std::uint32_t Width {0};
    std::uint32_t Height {0}; // 0: as tall as the output, for a surface anchored top and bottom
    std::int32_t MarginTop {0};
    std::int32_t MarginRight {0};
    std::int32_t MarginBottom {0};
    bool operator==(const LayerPlacement&) const = default;
};

// The bar's surface: anchored at the output's top right corner with the window's own size, its margins
// the window's distance from that corner; the top margin reaches below the output when tucked away. Never
// a height left over between two margins: an output made smaller (a new mode or scale) would leave that
// negative before the bar could answer, and sway 1.7 aborts on it. Compositors ignore an exclusive zone at
// a corner: the reserved column holds it.
LayerPlacement PlacementFor(const ScreenRect& window, const ScreenRect& monitor);

// The bar's surface is placed against the whole output, other panels' zones and its own column's ignored,
// as the bar's arithmetic counts it.
constexpr std::int32_t kWholeOutputZone = -1;

// The reserved column: a surface one pixel wide, anchored top, bottom and right, whose exclusive zone the
// compositor honours and whose height is the output's, whatever the output becomes.
LayerPlacement ColumnPlacement();

enum class ZoneWish { Reserve, None };

// The column's exclusive zone: the window's width while any of its rows lies on the monitor and space is
// wished for; else 0, no column at all.
std::int32_t ExclusiveZoneFor(const ScreenRect& window, const ScreenRect& monitor, ZoneWish wish);

} // namespace mastline
