// QtConnection.h: Qt's own Wayland objects, for the parts of the bar that speak to the compositor beside Qt.
#pragma once

struct wl_display;
struct wl_output;
struct wl_surface;
class QScreen;
class QWindow;

namespace mastline {

// Null where Qt does not run on its wayland platform.
wl_display* QtDisplay();
// Null while the window has no surface (not created, or hidden: Qt makes a new one when it is shown).
wl_surface* QtSurface(QWindow* window);
wl_output* QtOutput(QScreen* screen);

} // namespace mastline
