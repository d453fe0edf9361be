// ScreenSaverWatch.cpp: MIT-SCREEN-SAVER notifications over Qt's native event filter.
#include "platform/x11/ScreenSaverWatch.h"

#include "platform/x11/X11Connection.h"

#include <QCoreApplication>
#include <xcb/screensaver.h>

namespace mastline {

// Turns the X server's screen saver notifications into calls of one handler. The constructor looks
// up the extension, selects its notify events on the root and installs the object as a native
// event filter, which maps each event's state to a ScreenView and reports changes only.
// Prefetching belongs before construction, since the constructor's lookup otherwise waits for the
// server itself.
void PrefetchScreenSaverExtension(const X11Connection& connection)
{
    xcb_prefetch_extension_data(connection.Native(), &xcb_screensaver_id);
}

ScreenSaverWatch::ScreenSaverWatch(const X11Connection& x11, std::function<void(ScreenView)> handler)
    : m_handler(std::move(handler))
{
    xcb_connection_t* connection = x11.Native();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_screensaver_id);
    if (!extension || !extension->present)
        return;
    // Extension event codes start at 64, so 0 is free to mean that nothing was selected or
    // installed.
    m_firstEvent = extension->first_event;
    // The cycle notifications come while a saver that changes its picture runs; they change nothing here.
    xcb_screensaver_select_input(connection, x11.Root(), XCB_SCREENSAVER_EVENT_NOTIFY_MASK);
    xcb_flush(connection);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

ScreenSaverWatch::~ScreenSaverWatch()
{
    if (m_firstEvent != 0 && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool ScreenSaverWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto& event = *static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is masked off before comparing.
    if ((event.response_type & ~0x80) != m_firstEvent + XCB_SCREENSAVER_NOTIFY)
        return false;
    const auto& notify = reinterpret_cast<const xcb_screensaver_notify_event_t&>(event);
    const ScreenView view =
        notify.state == XCB_SCREENSAVER_STATE_ON || notify.state == XCB_SCREENSAVER_STATE_CYCLE
            ? ScreenView::Blanked
            : ScreenView::Shown;
    // A Cycle after On is still Blanked, so the handler is not called twice for it.
    if (view != m_view) {
        m_view = view;
        if (m_handler)
            m_handler(view);
    }
    return false;
}

} // namespace mastline
