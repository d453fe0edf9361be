// LayerPlacement.h: where a layer surface at the right edge stands, as anchors, margins and exclusive zone.
#pragma once

#include "platform/ScreenPoint.h"

#include <cstdint>

namespace mastline {

// The anchors of the layer-shell protocol, as its bitfield numbers them.
enum LayerAnchor : std::uint32_t { kAnchorTop = 1, kAnchorBottom = 2, kAnchorLeft = 4, kAnchorRight = 8 };

struct LayerPlacement {
    std::uint32_t Anchor {kAnchorTop | kAnchorBottom | kAnchorRight};
    std::uint32_t Width {0};
    std::uint32_t Height {0}; // 0: the compositor gives the height left between the two margins
    std::int32_t MarginTop {0};
    std::int32_t MarginRight {0};
    std::int32_t MarginBottom {0};
    bool operator==(const LayerPlacement&) const = default;
};

// The placement that puts the window's rectangle (screen pixels) on the monitor. Compositors honour an
// exclusive zone only for a surface anchored to one edge, or to one edge and both of its neighbours, and
// place a surface anchored top and bottom with a height of its own in the middle, margins ignored: so the
// surface is anchored top, bottom and right with no height, and its margins leave the window's height
// between them. The bottom margin is negative when the window reaches below the monitor (tucked away).
LayerPlacement PlacementFor(const ScreenRect& window, const ScreenRect& monitor);

enum class ZoneWish { Reserve, None };

// The exclusive zone: the window's width while any of its rows lies on the monitor and space is wished
// for; else -1, so that the compositor places the surface against the whole output, other panels' zones
// ignored, as the bar's arithmetic counts it.
std::int32_t ExclusiveZoneFor(const ScreenRect& window, const ScreenRect& monitor, ZoneWish wish);

} // namespace mastline
