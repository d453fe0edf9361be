// X11Connection.cpp: Qt's connection or one of our own, with the atoms interned once on it.
#include "platform/x11/X11Connection.h"

#include <QGuiApplication>
#include <cstdlib>
#include <qpa/qplatformnativeinterface.h>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#endif

namespace mastline {

namespace {

xcb_screen_t* ScreenNumbered(xcb_connection_t* connection, int number)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; screens.rem > 0; ++i, xcb_screen_next(&screens))
        if (i == number)
            return screens.data;
    return nullptr;
}

// The screen Qt's X11 platform opened, as its native interface hands it out.
int QtScreenNumber()
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<int>(
                        reinterpret_cast<quintptr>(native->nativeResourceForIntegration("x11screen")))
                  : 0;
}

} // namespace

xcb_connection_t* QtX11Connection()
{
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
#else
    return nullptr;
#endif
}

std::unique_ptr<X11Connection> X11Connection::OfQt()
{
    xcb_connection_t* connection = QtX11Connection();
    if (!connection)
        return nullptr;
    const int number = QtScreenNumber();
    const xcb_screen_t* screen = ScreenNumbered(connection, number);
    if (!screen)
        return nullptr;
    return std::unique_ptr<X11Connection>(new X11Connection(connection, screen->root, number, false));
}

std::unique_ptr<X11Connection> X11Connection::Open()
{
    int number = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &number);
    const xcb_screen_t* screen =
        xcb_connection_has_error(connection) ? nullptr : ScreenNumbered(connection, number);
    if (!screen) {
        xcb_disconnect(connection); // also frees a connection in the error state
        return nullptr;
    }
    return std::unique_ptr<X11Connection>(new X11Connection(connection, screen->root, number, true));
}

X11Connection::X11Connection(xcb_connection_t* connection, xcb_window_t root, int screenNumber, bool owned)
    : m_connection(connection), m_root(root), m_screenNumber(screenNumber), m_owned(owned),
      m_atoms(X11Atoms::Intern(connection))
{
}

X11Connection::~X11Connection()
{
    if (!m_owned)
        return;
    // A round trip before closing: closed at once, with events of its own still unread, the connection lost
    // the last requests on the way to the server (the startup feedback's last remove: messages, in most runs
    // of its test).
    if (!xcb_connection_has_error(m_connection))
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    xcb_disconnect(m_connection);
}

} // namespace mastline
