// ClockInView.cpp: the clock button against the monitor and the screen saver.
#include "clockface/ClockInView.h"

#include <algorithm>

namespace mastline {

bool ClockInView(const ClockView& view)
{
    if (view.Screen == ScreenView::Blanked)
        return false;
    const ScreenRect& clock = view.ClockButton;
    const ScreenRect& monitor = view.Monitor;
    const bool rows = std::max(clock.Top, monitor.Top) < std::min(clock.Bottom(), monitor.Bottom());
    const bool columns = std::max(clock.Left, monitor.Left) < std::min(clock.Right(), monitor.Right());
    return rows && columns;
}

} // namespace mastline
