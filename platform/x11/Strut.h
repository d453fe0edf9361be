// Strut.h: the space a bar on a monitor's right edge reserves, in the terms of EWMH struts.
#pragma once

#include "platform/Desktop.h"
#include "platform/x11/MonitorChoice.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mastline {

// _NET_WM_STRUT_PARTIAL: left, right, top, bottom, then start and end of each edge's span.
using StrutPartial = std::array<std::uint32_t, 12>;

struct RightEdgeStrut {
    StrutPartial Partial {}; // all zero: nothing reserved
    std::string Warning;     // why nothing was reserved, when a reservation would swallow another monitor
};

// A strut is measured from the edge of the whole screen, so a bar on a monitor that has another monitor to
// its right would reserve that monitor's rows too: then nothing is reserved, with a warning. The rows are
// those of the bar that lie on its monitor (a tucked bar reserves only the logo's).
RightEdgeStrut RightEdgeStrutFor(const ScreenRect& bar, const ScreenRect& monitor,
                                 const std::vector<MonitorInfo>& monitors, std::int32_t rootWidth);

} // namespace mastline
