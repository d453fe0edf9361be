// X11StartupFeedbackTest.cpp: the startup messages on the root window of a private Xvfb, as a desktop sees
// them: new: at the start, remove: at once for a failure, after the timeout for a start, and at the end; in
// a Qt GUI program, on Qt's own connection with the time of the click.
#include "platform/x11/X11StartupFeedback.h"

#include "platform/x11/X11Connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <xcb/xcb.h>

namespace mastline {
namespace {

// Listens on the root window on a connection of its own and puts the pieces of each message together.
class RootListener {
public:
    RootListener() : m_connection(xcb_connect(nullptr, nullptr))
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_request_check(m_connection, xcb_change_window_attributes_checked(m_connection, root,
                                                                             XCB_CW_EVENT_MASK, &events));
        m_begin = Atom("_NET_STARTUP_INFO_BEGIN");
        m_info = Atom("_NET_STARTUP_INFO");
    }
    ~RootListener() { xcb_disconnect(m_connection); }

    // The complete messages that arrived while Qt's events ran for the given time.
    std::vector<std::string> During(int milliseconds)
    {
        QElapsedTimer clock;
        clock.start();
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        while (clock.elapsed() < milliseconds);
        Sync();
        std::vector<std::string> messages;
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            Take(event, messages);
            std::free(event);
        }
        return messages;
    }

private:
    // A round trip: every message sent before it is here when it returns.
    void Sync()
    {
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    xcb_atom_t Atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return atom;
    }

    void Take(xcb_generic_event_t* event, std::vector<std::string>& messages)
    {
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return;
        const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
        if (message->format != 8 || (message->type != m_begin && message->type != m_info))
            return;
        std::string& text = m_partial[message->window];
        if (message->type == m_begin)
            text.clear();
        const char* data = reinterpret_cast<const char*>(message->data.data8);
        const std::size_t length = strnlen(data, 20);
        text.append(data, length);
        if (length < 20) {
            messages.push_back(text);
            Senders.push_back(message->window);
            m_partial.erase(message->window);
        }
    }

public:
    std::vector<xcb_window_t> Senders; // the window of each complete message, in order

private:
    xcb_connection_t* m_connection;
    xcb_atom_t m_begin {XCB_NONE};
    xcb_atom_t m_info {XCB_NONE};
    std::map<xcb_window_t, std::string> m_partial;
};

TEST(X11StartupFeedback, AnnouncesAndEndsEachStartOnTheRootWindow)
{
    RootListener listener;
    auto feedback = std::make_unique<X11StartupFeedback>(300);
    const StartupAnnouncement editor {"Text \"Editor\"", "gedit", "accessories-text-editor", "Gedit",
                                      "/usr/share/applications/org.gnome.gedit.desktop"};
    const std::string started = feedback->Begin(editor);
    const std::string failed = feedback->Begin({"Broken", "broken", "", "", ""});
    const std::string pending = feedback->Begin({"Last", "last", "", "", ""});
    ASSERT_FALSE(started.empty());
    EXPECT_NE(started, failed);
    EXPECT_EQ(started.find("_TIME0"), std::string::npos) << "the id carries the server's time: " << started;

    feedback->End(started, StartupEnd::AfterTimeout);
    feedback->End(failed, StartupEnd::Now);
    EXPECT_EQ(listener.During(50),
              (std::vector<std::string> {
                  "new: ID=" + started +
                      " NAME=\"Text \\\"Editor\\\"\" SCREEN=0 BIN=gedit DESCRIPTION=\"Starting Text "
                      "\\\"Editor\\\"\" "
                      "ICON=accessories-text-editor WMCLASS=Gedit "
                      "APPLICATION_ID=/usr/share/applications/org.gnome.gedit.desktop",
                  "new: ID=" + failed + " NAME=Broken SCREEN=0 BIN=broken DESCRIPTION=\"Starting Broken\"",
                  "new: ID=" + pending + " NAME=Last SCREEN=0 BIN=last DESCRIPTION=\"Starting Last\"",
                  "remove: ID=" + failed}));

    EXPECT_EQ(listener.During(500), std::vector<std::string> {"remove: ID=" + started})
        << "after the timeout";
    feedback->End(failed, StartupEnd::Now);
    EXPECT_TRUE(listener.During(50).empty()) << "an ended start is not removed twice";

    feedback->End(pending, StartupEnd::AfterTimeout);
    feedback.reset();
    EXPECT_EQ(listener.During(400), std::vector<std::string> {"remove: ID=" + pending})
        << "once, when the feedback goes, and not again when its timeout would have come";
}

// A window that records the time of the last button press the X server sent it.
class PressedWindow : public QWindow {
public:
    ulong PressTime {0};

private:
    void mousePressEvent(QMouseEvent* event) override { PressTime = event->timestamp(); }
};

// The bar runs under Qt's X11 platform: the messages go out on the backend's connection, Qt's own, and the
// start carries the time of the click that made it, which Qt already knows, so that the start asks the server
// nothing.
TEST(X11StartupFeedbackOnQtsConnection, SendsOnQtsConnectionWithTheTimeOfTheClick)
{
    xcb_connection_t* qt = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    ASSERT_NE(qt, nullptr) << "the test runs under Qt's xcb platform";
    RootListener listener;
    const std::unique_ptr<X11Connection> backend = X11Connection::OfQt();
    ASSERT_NE(backend, nullptr);
    X11StartupFeedback feedback(*backend, 300);

    PressedWindow window;
    window.setGeometry(100, 100, 50, 50);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(std::system("xdotool mousemove --sync 125 125 click 1"), 0) << "xdotool clicks the window";
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.PressTime != 0; }, 5000))
        << "the click reached the window";

    const std::string id = feedback.Begin({"Editor", "gedit", "", "", ""});
    EXPECT_NE(id.find("_TIME" + std::to_string(window.PressTime)), std::string::npos)
        << "the id carries the click's time " << window.PressTime << ": " << id;
    feedback.End(id, StartupEnd::Now);
    const std::vector<std::string> messages = listener.During(50);
    EXPECT_EQ(messages,
              (std::vector<std::string> {"new: ID=" + id +
                                             " NAME=Editor SCREEN=0 BIN=gedit DESCRIPTION=\"Starting "
                                             "Editor\"",
                                         "remove: ID=" + id}));
    const xcb_setup_t* setup = xcb_get_setup(qt);
    ASSERT_EQ(listener.Senders.size(), 2U);
    for (const xcb_window_t sender : listener.Senders)
        EXPECT_EQ(sender & ~setup->resource_id_mask, setup->resource_id_base)
            << "the sending window " << sender << " belongs to Qt's connection";
}

} // namespace
} // namespace mastline

// With --on-qt-connection the tests run in a Qt GUI program on the X display, as the bar does; without it
// in a program without a GUI, where the feedback opens a connection of its own.
int main(int argc, char** argv)
{
    const bool onQt = argc > 1 && std::strcmp(argv[1], "--on-qt-connection") == 0;
    if (onQt) {
        argv[1] = argv[0];
        ++argv;
        --argc;
        qputenv("QT_QPA_PLATFORM", "xcb");
        ::testing::GTEST_FLAG(filter) = "X11StartupFeedbackOnQtsConnection.*";
    } else {
        ::testing::GTEST_FLAG(filter) = "-X11StartupFeedbackOnQtsConnection.*";
    }
    ::testing::InitGoogleTest(&argc, argv);
    if (onQt) {
        QGuiApplication application(argc, argv);
        return RUN_ALL_TESTS();
    }
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
