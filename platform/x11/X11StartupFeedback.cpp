// X11StartupFeedback.cpp: the X side of the startup notification protocol, over xcb.
#include "platform/x11/X11StartupFeedback.h"

#include "platform/x11/StartupMessage.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <qpa/qplatformnativeinterface.h>
#include <unistd.h>
#include <xcb/xcb.h>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#endif

namespace mastline {
namespace {

constexpr const char* kUnreachable =
    "MastlineBeta: the desktop is not told of program starts: the X display cannot be reached.\n";

xcb_connection_t* QtConnection()
{
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
#else
    return nullptr;
#endif
}

// A number that Qt's X11 platform keeps, as its native interface hands it out; 0 where it has none.
std::uint32_t QtNumber(const char* resource, bool ofScreen)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native)
        return 0;
    QScreen* screen = QGuiApplication::primaryScreen();
    void* value = ofScreen ? (screen ? native->nativeResourceForScreen(resource, screen) : nullptr)
                           : native->nativeResourceForIntegration(resource);
    return static_cast<std::uint32_t>(reinterpret_cast<quintptr>(value));
}

xcb_intern_atom_cookie_t AskForAtom(xcb_connection_t* connection, const char* name)
{
    return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
}

std::uint32_t TakeAtom(xcb_connection_t* connection, unsigned sequence)
{
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom_cookie_t {sequence}, nullptr), &std::free);
    return reply ? reply->atom : 0;
}

xcb_screen_t* ScreenNumber(xcb_connection_t* connection, int number)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; screens.rem > 0; ++i, xcb_screen_next(&screens))
        if (i == number)
            return screens.data;
    return nullptr;
}

std::string HostName()
{
    char host[256] {};
    return gethostname(host, sizeof host - 1) == 0 ? host : "localhost";
}

} // namespace

// On Qt's connection the atoms are asked for now and their answers taken at the first start, long after
// they came, so that no start waits for the server.
X11StartupFeedback::X11StartupFeedback(int timeoutMilliseconds) : m_timeoutMilliseconds(timeoutMilliseconds)
{
    if (xcb_connection_t* qt = QtConnection())
        Attach(qt, static_cast<int>(QtNumber("x11screen", false)), Owner::Qt);
}

X11StartupFeedback::~X11StartupFeedback()
{
    for (const std::string& id : std::set<std::string>(m_pending))
        Remove(id);
    if (!m_connection)
        return;
    if (m_owner == Owner::Qt) {
        if (m_window)
            xcb_destroy_window(m_connection, m_window);
        xcb_flush(m_connection);
        return;
    }
    // A round trip before closing: closed at once, with events of its own still unread, the connection lost
    // its last remove: messages on the way to the server in most runs of its test.
    if (!xcb_connection_has_error(m_connection))
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    xcb_disconnect(m_connection);
}

// Asks for the atoms and makes the window that sends the messages, waiting for nothing. False when the
// connection has failed or has no such screen.
bool X11StartupFeedback::Attach(xcb_connection_t* connection, int screenNumber, Owner owner)
{
    m_connection = connection;
    m_owner = owner;
    m_screen = screenNumber;
    xcb_screen_t* screen =
        xcb_connection_has_error(connection) ? nullptr : ScreenNumber(connection, screenNumber);
    if (!screen)
        return false;
    m_root = screen->root;
    m_beginCookie = AskForAtom(connection, "_NET_STARTUP_INFO_BEGIN").sequence;
    m_infoCookie = AskForAtom(connection, "_NET_STARTUP_INFO").sequence;
    m_window = xcb_generate_id(connection);
    // Our own connection learns the server's time from the notification of a change to this window.
    const std::uint32_t events = owner == Owner::Us ? XCB_EVENT_MASK_PROPERTY_CHANGE : 0;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, m_window, m_root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection);
    return true;
}

// At the first start: the atoms' answers, and a connection of our own where Qt has none.
bool X11StartupFeedback::Ready()
{
    if (m_tried)
        return m_beginAtom && m_infoAtom;
    m_tried = true;
    if (!m_connection) {
        int screen = 0;
        xcb_connection_t* own = xcb_connect(nullptr, &screen);
        Attach(own, screen, Owner::Us);
    }
    if (m_window) {
        m_beginAtom = TakeAtom(m_connection, m_beginCookie);
        m_infoAtom = TakeAtom(m_connection, m_infoCookie);
    }
    if (!m_beginAtom || !m_infoAtom) {
        std::fputs(kUnreachable, stderr);
        return false;
    }
    return true;
}

// The time of the user's action that started the program, which lets the window manager give the new
// window the focus: the last input Qt saw, else the last event time it saw. On our own connection, the
// server's time now.
std::uint32_t X11StartupFeedback::LaunchTime()
{
    if (m_owner == Owner::Us)
        return ServerTime();
    if (const std::uint32_t user = QtNumber("appusertime", true))
        return user;
    return QtNumber("apptime", true);
}

// The standard way to learn the server's time: change a property and read the time of its notification.
std::uint32_t X11StartupFeedback::ServerTime()
{
    xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(m_connection);
    while (xcb_generic_event_t* event = xcb_wait_for_event(m_connection)) {
        const bool ours = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                          reinterpret_cast<xcb_property_notify_event_t*>(event)->window == m_window;
        const std::uint32_t time = ours ? reinterpret_cast<xcb_property_notify_event_t*>(event)->time : 0;
        std::free(event);
        if (ours)
            return time;
    }
    return XCB_CURRENT_TIME; // the connection broke
}

void X11StartupFeedback::Send(const std::string& text)
{
    bool first = true;
    for (const std::array<char, 20>& piece : StartupMessagePieces(text)) {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 8;
        message.window = m_window;
        message.type = first ? m_beginAtom : m_infoAtom;
        std::memcpy(message.data.data8, piece.data(), piece.size());
        xcb_send_event(m_connection, 0, m_root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&message));
        first = false;
    }
    xcb_flush(m_connection);
}

std::string X11StartupFeedback::Begin(const StartupAnnouncement& announcement)
{
    if (!Ready())
        return {};
    std::string id = MakeStartupId(HostName(), static_cast<long>(getpid()), announcement.Binary, ++m_sequence,
                                   LaunchTime());
    StartupKeys keys {{"ID", id},
                      {"NAME", announcement.Name},
                      {"SCREEN", std::to_string(m_screen)},
                      {"BIN", announcement.Binary},
                      {"DESCRIPTION", "Starting " + announcement.Name}};
    if (!announcement.Icon.empty())
        keys.emplace_back("ICON", announcement.Icon);
    if (!announcement.WmClass.empty())
        keys.emplace_back("WMCLASS", announcement.WmClass);
    if (!announcement.ApplicationId.empty())
        keys.emplace_back("APPLICATION_ID", announcement.ApplicationId);
    Send(StartupMessageText("new", keys));
    m_pending.insert(id);
    return id;
}

void X11StartupFeedback::End(const std::string& id, StartupEnd when)
{
    if (when == StartupEnd::Now) {
        Remove(id);
        return;
    }
    QTimer::singleShot(m_timeoutMilliseconds, &m_timers, [this, id] { Remove(id); });
}

void X11StartupFeedback::Remove(const std::string& id)
{
    if (m_pending.erase(id) == 0)
        return;
    Send(StartupMessageText("remove", {{"ID", id}}));
}

} // namespace mastline
