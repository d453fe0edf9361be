// SecondaryWindow.h: keeps a program's second window (a dialog, a tool) out of the taskbar and the pager
// and ties it to the window it belongs to.
#pragma once

class QWidget;

namespace mastline {

class X11Connection;

// Marks the window skip-taskbar and skip-pager: written on a window that is not mapped, asked of the window
// manager by client messages on one that is. With an owner the window becomes transient for it (ICCCM
// WM_TRANSIENT_FOR), now and at every later show, so that window managers keep it above its owner and
// with it. An owner that is destroyed and built anew needs the call again. Without a connection (outside
// X11) only the transient tie is made, through Qt.
void MarkSecondaryWindow(QWidget& window, QWidget* owner, const X11Connection* connection);

// The same for a program without an X11 backend of its own: on Qt's connection where Qt runs on X11, which
// costs the atoms' round trip at each call.
void MarkSecondaryWindow(QWidget& window, QWidget* owner);

} // namespace mastline
