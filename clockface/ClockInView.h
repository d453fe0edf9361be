// ClockInView.h: whether the clock button can be seen, which is when its one-second tick is worth running.
#pragma once

#include "platform/Desktop.h"
#include "platform/ScreenPoint.h"

namespace mastline {

struct ClockView {
    ScreenRect ClockButton; // where the clock button stands, in screen pixels
    ScreenRect Monitor;     // the monitor the bar stands on
    ScreenView Screen {ScreenView::Shown};
};

// True when some pixel of the clock button lies on the monitor and the screen is not blanked. A bar tucked
// away, or dragged so far down that only the logo shows, has its clock below the monitor's foot.
bool ClockInView(const ClockView& view);

} // namespace mastline
