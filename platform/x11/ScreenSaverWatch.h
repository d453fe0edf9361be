// ScreenSaverWatch.h: the X server's screen saver turning on and off, from MIT-SCREEN-SAVER notifications.
#pragma once

#include "platform/Desktop.h"

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>
#include <xcb/xcb.h>

namespace mastline {

class X11Connection;

// Asks the server, without waiting, whether it has the screen saver extension; the answer is then ready
// for the watch when the round trips made in between have come back.
void PrefetchScreenSaverExtension(const X11Connection& connection);

// Installed on the application while it lives. The handler hears Blanked when the server's screen saver
// starts (its timeout runs out, or `xset s activate`) and Shown when it ends. DPMS sends no events in the
// protocol version that libxcb speaks, so a monitor that DPMS switches off is seen only where the server
// starts the saver with it. A server without the extension gives no call at all: the screen then counts as
// always shown, as it does when the bar starts under a saver that is already on.
class ScreenSaverWatch : public QAbstractNativeEventFilter {
public:
    // Watches the root of the connection's screen.
    ScreenSaverWatch(const X11Connection& connection, std::function<void(ScreenView)> handler);
    ~ScreenSaverWatch() override;
    ScreenSaverWatch(const ScreenSaverWatch&) = delete;
    ScreenSaverWatch& operator=(const ScreenSaverWatch&) = delete;

    bool Watching() const { return m_firstEvent != 0; }
    // Every event goes on to Qt.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void(ScreenView)> m_handler;
    std::uint8_t m_firstEvent {0}; // the extension's event code; 0 when the server has no such extension
    ScreenView m_view {ScreenView::Shown};
};

} // namespace mastline
