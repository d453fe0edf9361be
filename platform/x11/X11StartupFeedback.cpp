// X11StartupFeedback.cpp: the X side of the startup notification protocol, over xcb.
#include "platform/x11/X11StartupFeedback.h"

#include "platform/x11/StartupMessage.h"
#include "platform/x11/X11Connection.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <qpa/qplatformnativeinterface.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace mastline {
namespace {

constexpr const char* kUnreachable =
    "MastlineBeta: the desktop is not told of program starts: the X display cannot be reached.\n";

// A number that Qt's X11 platform keeps for the primary screen, as its native interface hands it out; 0
// where it has none.
std::uint32_t QtScreenNumber(const char* resource)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!native || !screen)
        return 0;
    return static_cast<std::uint32_t>(
        reinterpret_cast<quintptr>(native->nativeResourceForScreen(resource, screen)));
}

std::string HostName()
{
    char host[256] {};
    return gethostname(host, sizeof host - 1) == 0 ? host : "localhost";
}

} // namespace

X11StartupFeedback::X11StartupFeedback(const X11Connection& connection, int timeoutMilliseconds)
    : m_timeoutMilliseconds(timeoutMilliseconds)
{
    Attach(connection);
}

X11StartupFeedback::X11StartupFeedback(int timeoutMilliseconds) : m_timeoutMilliseconds(timeoutMilliseconds)
{
}

X11StartupFeedback::~X11StartupFeedback()
{
    for (const std::string& id : std::set<std::string>(m_pending))
        Remove(id);
    // A connection of our own takes its window with it when it closes.
    if (!m_connection || m_connection->Owned())
        return;
    xcb_destroy_window(m_connection->Native(), m_window);
    xcb_flush(m_connection->Native());
}

// Makes the window that sends the messages, waiting for nothing.
void X11StartupFeedback::Attach(const X11Connection& connection)
{
    m_connection = &connection;
    xcb_connection_t* native = connection.Native();
    m_window = xcb_generate_id(native);
    // Our own connection learns the server's time from the notification of a change to this window.
    const std::uint32_t events = connection.Owned() ? XCB_EVENT_MASK_PROPERTY_CHANGE : 0;
    xcb_create_window(native, XCB_COPY_FROM_PARENT, m_window, connection.Root(), -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_flush(native);
}

// At the first start, a connection of our own where there is no backend's; the atoms came with it.
bool X11StartupFeedback::Ready()
{
    if (!m_tried && !m_connection) {
        m_own = X11Connection::Open();
        if (m_own)
            Attach(*m_own);
    }
    const bool ready = m_connection && m_connection->Atom(AtomId::NetStartupInfoBegin) != XCB_ATOM_NONE &&
                       m_connection->Atom(AtomId::NetStartupInfo) != XCB_ATOM_NONE;
    if (!ready && !m_tried)
        std::fputs(kUnreachable, stderr);
    m_tried = true;
    return ready;
}

// The time of the user's action that started the program, which lets the window manager give the new
// window the focus: the last input Qt saw, else the last event time it saw. On our own connection, the
// server's time now.
std::uint32_t X11StartupFeedback::LaunchTime()
{
    if (m_connection->Owned())
        return ServerTime();
    if (const std::uint32_t user = QtScreenNumber("appusertime"))
        return user;
    return QtScreenNumber("apptime");
}

// The standard way to learn the server's time: change a property and read the time of its notification.
std::uint32_t X11StartupFeedback::ServerTime()
{
    xcb_connection_t* connection = m_connection->Native();
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(connection);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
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
    xcb_connection_t* connection = m_connection->Native();
    bool first = true;
    for (const std::array<char, 20>& piece : StartupMessagePieces(text)) {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 8;
        message.window = m_window;
        message.type = m_connection->Atom(first ? AtomId::NetStartupInfoBegin : AtomId::NetStartupInfo);
        std::memcpy(message.data.data8, piece.data(), piece.size());
        xcb_send_event(connection, 0, m_connection->Root(), XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&message));
        first = false;
    }
    xcb_flush(connection);
}

std::string X11StartupFeedback::Begin(const StartupAnnouncement& announcement)
{
    if (!Ready())
        return {};
    std::string id = MakeStartupId(HostName(), static_cast<long>(getpid()), announcement.Binary, ++m_sequence,
                                   LaunchTime());
    StartupKeys keys {{"ID", id},
                      {"NAME", announcement.Name},
                      {"SCREEN", std::to_string(m_connection->ScreenNumber())},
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
