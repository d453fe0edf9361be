// QtConnection.cpp: the Wayland objects behind Qt's windows and screens, from its native interface.
#include "platform/wayland/QtConnection.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

namespace mastline {

wl_display* QtDisplay()
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
}

wl_surface* QtSurface(QWindow* window)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native && window ? static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window))
                            : nullptr;
}

wl_output* QtOutput(QScreen* screen)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native && screen ? static_cast<wl_output*>(native->nativeResourceForScreen("output", screen))
                            : nullptr;
}

} // namespace mastline
