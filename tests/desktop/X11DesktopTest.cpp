// X11DesktopTest.cpp: the bar window's placement and dock properties on a real X server (Xvfb, no
// window manager), read back from the server.
#include "platform/x11/X11Desktop.h"

#include "platform/x11/PlacementKeeper.h"
#include "platform/x11/X11Connection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace mastline {
namespace {

xcb_connection_t* Connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(const std::string& name)
{
    ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            Connection(),
            xcb_intern_atom(Connection(), 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::string AtomName(xcb_atom_t atom)
{
    ReplyPtr<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(Connection(), xcb_get_atom_name(Connection(), atom), nullptr), &std::free);
    return reply
               ? std::string(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()))
               : "";
}

// A property's 32-bit values as the server holds them; empty when the window has no such property.
std::vector<std::uint32_t> Property(const QWidget& window, const std::string& name)
{
    auto cookie = xcb_get_property(Connection(), 0, static_cast<xcb_window_t>(window.winId()), Atom(name),
                                   XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(Connection(), cookie, nullptr),
                                             &std::free);
    if (!reply || reply->format != 32)
        return {};
    auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<std::uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

std::vector<std::string> AtomNames(const QWidget& window, const std::string& property)
{
    std::vector<std::string> names;
    for (std::uint32_t atom : Property(window, property))
        names.push_back(AtomName(atom));
    return names;
}

struct ServerGeometry {
    int X, Y, Width, Height;
    bool Viewable;
    bool operator==(const ServerGeometry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ServerGeometry& g)
{
    return out << g.X << "," << g.Y << " " << g.Width << "x" << g.Height
               << (g.Viewable ? " viewable" : " unmapped");
}

// The window's rectangle on the root window and whether it is mapped, from the server.
ServerGeometry GeometryOnServer(const QWidget& window)
{
    const auto id = static_cast<xcb_window_t>(window.winId());
    ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), id), nullptr), &std::free);
    ReplyPtr<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(
            Connection(), xcb_translate_coordinates(Connection(), id, geometry->root, 0, 0), nullptr),
        &std::free);
    ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(Connection(), xcb_get_window_attributes(Connection(), id), nullptr),
        &std::free);
    return {origin->dst_x, origin->dst_y, geometry->width, geometry->height,
            attributes->map_state == XCB_MAP_STATE_VIEWABLE};
}

WindowHandle HandleOf(const QWidget& window)
{
    return static_cast<WindowHandle>(window.winId());
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The bar's window as the forms layer makes it: frameless, a tool window, top-most, never focused.
std::unique_ptr<QWidget> BarWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    return window;
}

TEST(X11Desktop, TheScreenIsTheWholeXvfbScreen)
{
    X11Desktop desktop(X11Connection::OfQt()); // as main makes it
    EXPECT_EQ(desktop.ScreenWidthPixels(), 1024);
    EXPECT_EQ(desktop.ScreenHeightPixels(), 768);
}

TEST(X11Desktop, ARegisteredBarIsAnAboveDockOnEveryDesktopThatTakesNoFocus)
{
    X11Desktop desktop(X11Connection::OfQt()); // as main makes it
    auto bar = BarWindow();
    desktop.SetWindowPos(HandleOf(*bar), 960, 0, 64, 768, Stacking::TopMost);
    desktop.RegisterAppBar(HandleOf(*bar));
    QApplication::processEvents();

    EXPECT_EQ(GeometryOnServer(*bar), (ServerGeometry {960, 0, 64, 768, true}));
    // The type replaces the utility type that Qt gives a tool window.
    EXPECT_EQ(AtomNames(*bar, "_NET_WM_WINDOW_TYPE"), std::vector<std::string> {"_NET_WM_WINDOW_TYPE_DOCK"});
    const std::vector<std::string> states = AtomNames(*bar, "_NET_WM_STATE");
    for (const char* state : {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                              "_NET_WM_STATE_STICKY"})
        EXPECT_TRUE(Contains(states, state)) << state;
    EXPECT_EQ(Property(*bar, "_NET_WM_DESKTOP"), std::vector<std::uint32_t> {0xFFFFFFFF});
    const std::vector<std::uint32_t> hints = Property(*bar, "WM_HINTS");
    ASSERT_GE(hints.size(), 2u);
    EXPECT_EQ(hints[0] & 1u, 1u); // the input field is set ...
    EXPECT_EQ(hints[1], 0u);      // ... to "no keyboard input"
    // Registration alone reserves no screen space.
    EXPECT_TRUE(Property(*bar, "_NET_WM_STRUT").empty());
    EXPECT_TRUE(Property(*bar, "_NET_WM_STRUT_PARTIAL").empty());
}

TEST(X11Desktop, PlacementsAreExactAlsoPastTheFootOfTheScreen)
{
    struct Case {
        int Y, Height;
    };
    // Full length with nine buttons, tucked away with fifteen (reaching 1152 - 64 pixels below the
    // screen), the empty bar, and back to the top: one window, moved while mapped, as a drag does.
    const std::vector<Case> cases {{0, 768}, {704, 1152}, {0, 192}, {350, 1152}, {0, 1152}};
    X11Desktop desktop(X11Connection::OfQt()); // as main makes it
    auto bar = BarWindow();
    for (const Case& c : cases) {
        desktop.SetWindowPos(HandleOf(*bar), 960, c.Y, 64, c.Height, Stacking::TopMost);
        QApplication::processEvents();
        EXPECT_EQ(GeometryOnServer(*bar), (ServerGeometry {960, c.Y, 64, c.Height, true})) << c.Y;
        EXPECT_EQ(desktop.WindowTop(HandleOf(*bar)), c.Y);
    }
    EXPECT_EQ(bar->geometry(), QRect(960, 0, 64, 1152));
}

TEST(X11Desktop, AWindowTuckedAtStartIsExactBeforeAnyEventIsHandled)
{
    X11Desktop desktop(X11Connection::OfQt()); // as main makes it
    auto bar = BarWindow();
    desktop.SetWindowPos(HandleOf(*bar), 960, 704, 64, 1152, Stacking::TopMost);
    EXPECT_EQ(GeometryOnServer(*bar), (ServerGeometry {960, 704, 64, 1152, true}));
    EXPECT_EQ(desktop.WindowTop(HandleOf(*bar)), 704);
}

TEST(X11Desktop, RegisteringAnAlreadyShownWindowMakesItADockWithoutInput)
{
    X11Desktop desktop(X11Connection::OfQt()); // as main makes it
    auto window = BarWindow();
    desktop.SetWindowPos(HandleOf(*window), 960, 0, 64, 192,
                         Stacking::Normal); // shown without being prepared
    QApplication::processEvents();
    ASSERT_NE(AtomNames(*window, "_NET_WM_WINDOW_TYPE"),
              std::vector<std::string> {"_NET_WM_WINDOW_TYPE_DOCK"});

    desktop.RegisterAppBar(HandleOf(*window));
    QApplication::processEvents();
    EXPECT_EQ(AtomNames(*window, "_NET_WM_WINDOW_TYPE"),
              std::vector<std::string> {"_NET_WM_WINDOW_TYPE_DOCK"});
    const std::vector<std::uint32_t> hints = Property(*window, "WM_HINTS");
    ASSERT_GE(hints.size(), 2u);
    EXPECT_EQ(hints[1], 0u);
    EXPECT_EQ(GeometryOnServer(*window), (ServerGeometry {960, 0, 64, 192, true}));
}

TEST(X11Desktop, TheCursorIsReadInScreenPixels)
{
    X11Desktop desktop(X11Connection::OfQt()); // as main makes it
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root;
    struct Case {
        int X, Y;
    };
    for (const Case& c : std::vector<Case> {{100, 200}, {1023, 767}, {0, 0}}) {
        xcb_warp_pointer(Connection(), XCB_NONE, root, 0, 0, 0, 0, static_cast<std::int16_t>(c.X),
                         static_cast<std::int16_t>(c.Y));
        xcb_flush(Connection());
        const ScreenPoint cursor = desktop.CursorPos();
        EXPECT_EQ(cursor.x, c.X);
        EXPECT_EQ(cursor.y, c.Y);
    }
}

// What a window manager does to a window: a configuration of its own, which Qt learns of only from the
// server's notification.
void ConfigureOnServer(const QWidget& window, const QRect& area)
{
    const std::array<std::uint32_t, 4> values {
        static_cast<std::uint32_t>(area.x()), static_cast<std::uint32_t>(area.y()),
        static_cast<std::uint32_t>(area.width()), static_cast<std::uint32_t>(area.height())};
    xcb_configure_window(Connection(), static_cast<xcb_window_t>(window.winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values.data());
    xcb_flush(Connection());
}

// Handles events until the condition holds, for at most five seconds; whether it holds.
template <typename Condition> bool HandleEventsUntil(Condition condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

ServerGeometry Viewable(const QRect& area)
{
    return {area.x(), area.y(), area.width(), area.height(), true};
}

TEST(PlacementKeeper, PutsTheWindowBackWhereverTheManagerFirstMovesOrSizesIt)
{
    struct Case {
        const char* What;
        QRect ByTheManager;
    };
    // i3 widens a floating window to 75 pixels and shifts it by the title bar that it planned for.
    const std::vector<Case> cases {
        {"moved only", QRect(960, 20, 64, 448)},
        {"resized only", QRect(960, 0, 75, 448)},
        {"moved and resized", QRect(949, 20, 75, 468)},
    };
    const QRect placed(960, 0, 64, 448);
    for (const Case& c : cases) {
        auto bar = BarWindow();
        bar->setGeometry(placed);
        bar->show();
        ASSERT_TRUE(HandleEventsUntil([&] { return GeometryOnServer(*bar) == Viewable(placed); })) << c.What;
        QPointer<PlacementKeeper> keeper = new PlacementKeeper(*bar, placed); // owned by the window

        ConfigureOnServer(*bar, c.ByTheManager);
        ASSERT_EQ(GeometryOnServer(*bar), Viewable(c.ByTheManager)) << c.What << ": the manager's geometry";
        EXPECT_TRUE(HandleEventsUntil([&] { return GeometryOnServer(*bar) == Viewable(placed); }))
            << c.What << ": the window stays at " << GeometryOnServer(*bar);
        EXPECT_TRUE(HandleEventsUntil([&] { return keeper.isNull(); }))
            << c.What << ": the keeper stays after its one correction";
    }
}

} // namespace
} // namespace mastline

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    if (!qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        std::fprintf(stderr, "X11DesktopTest: needs the xcb platform (run it under with-xvfb)\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
