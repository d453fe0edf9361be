// ServerBlinkTest.cpp: images shown and hidden on a real X server (Xvfb), read back from the server: the
// X server's blink of the image that asks for it, and ordinary images that never leave windows behind.
#include "platform/x11/ServerBlink.h"

#include "forms/Image.h"
#include "forms/StillBlink.h"
#include "tests/forms/HostWindow.h"

#include <QApplication>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace mastline::forms {
namespace {

using testing::SolidPicture;

xcb_connection_t* Connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPtr<Reply> Owned(Reply* reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

std::vector<xcb_window_t> Children(xcb_window_t window)
{
    const auto tree =
        Owned(xcb_query_tree_reply(Connection(), xcb_query_tree(Connection(), window), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* first = xcb_query_tree_children(tree.get());
    return {first, first + xcb_query_tree_children_length(tree.get())};
}

bool Mapped(xcb_window_t window)
{
    const auto attributes = Owned(xcb_get_window_attributes_reply(
        Connection(), xcb_get_window_attributes(Connection(), window), nullptr));
    return attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
}

// The colour the X server shows at a pixel of the window, its child windows included; Qt's own painting
// reaches the server later than the requests of a blink, so callers wait for it.
QColor ServerPixel(xcb_window_t window, QPoint at)
{
    const auto image = Owned(xcb_get_image_reply(Connection(),
                                                 xcb_get_image(Connection(), XCB_IMAGE_FORMAT_Z_PIXMAP,
                                                               window, static_cast<std::int16_t>(at.x()),
                                                               static_cast<std::int16_t>(at.y()), 1, 1, ~0u),
                                                 nullptr));
    if (!image || xcb_get_image_data_length(image.get()) < 4)
        return {};
    const std::uint8_t* bgrx = xcb_get_image_data(image.get());
    return QColor(bgrx[2], bgrx[1], bgrx[0]);
}

bool ServerShows(xcb_window_t window, QPoint at, QColor colour)
{
    return QTest::qWaitFor([&] { return ServerPixel(window, at) == colour; }, 3000);
}

// A red window with a green image at 10, 10 (150 twips), 8 x 8 pixels.
class ServerBlinkTest : public ::testing::Test {
protected:
    ServerBlinkTest()
    {
        host.Fill(Qt::red);
        colon.Move(150, 150);
        colon.SetPicture(SolidPicture(8, 8, Qt::green));
    }
    xcb_window_t Window() { return static_cast<xcb_window_t>(host.Widget().winId()); }
    static constexpr QPoint kInside {13, 13};

    testing::HostWindow host;
    Image colon {host.Widget()};
};

struct CreateCase {
    bool ShownWhenCreated;
    QColor Seen;
};

void PrintTo(const CreateCase& c, std::ostream* out)
{
    *out << (c.ShownWhenCreated ? "created shown" : "created hidden");
}

class ServerBlinkCreated : public ServerBlinkTest, public ::testing::WithParamInterface<CreateCase> {};

// The first change of visibility in a shown window hands the image to the server, in either direction.
TEST_P(ServerBlinkCreated, ShowsThePictureAsTheControlSaysAndTogglesItAfter)
{
    const CreateCase& c = GetParam();
    colon.SetBlink(BlinkBy::Server);
    colon.SetVisible(!c.ShownWhenCreated); // before the window is shown: an ordinary widget's visibility
    host.Show();
    ASSERT_TRUE(ServerShows(Window(), kInside, c.ShownWhenCreated ? QColor(Qt::red) : QColor(Qt::green)))
        << "the window is painted before the image changes";

    colon.SetVisible(c.ShownWhenCreated);
    const std::vector<xcb_window_t> children = Children(Window());
    ASSERT_EQ(children.size(), 1u) << "one child window of the server's blink";
    const std::vector<xcb_window_t> picture = Children(children.front());
    ASSERT_EQ(picture.size(), 1u) << "the blink's backdrop holds the picture's window";
    EXPECT_TRUE(Mapped(children.front())) << "the backdrop is mapped";
    EXPECT_EQ(Mapped(picture.front()), c.ShownWhenCreated) << "the picture's window is mapped when shown";
    EXPECT_EQ(colon.Visible(), c.ShownWhenCreated);
    EXPECT_TRUE(ServerShows(Window(), kInside, c.Seen)) << "the screen shows what the control says";

    colon.SetVisible(!c.ShownWhenCreated);
    EXPECT_EQ(Mapped(picture.front()), !c.ShownWhenCreated) << "the next change goes to the server";
    EXPECT_TRUE(ServerShows(Window(), kInside, c.ShownWhenCreated ? QColor(Qt::red) : QColor(Qt::green)));
    EXPECT_EQ(Children(Window()).size(), 1u) << "no further window";
}

INSTANTIATE_TEST_SUITE_P(BothWays, ServerBlinkCreated,
                         ::testing::Values(CreateCase {true, Qt::green}, CreateCase {false, Qt::red}));

TEST_F(ServerBlinkTest, BackToTheToolkitRemovesTheServersWindowsAndKeepsTheVisibility)
{
    colon.SetBlink(BlinkBy::Server);
    host.Show();
    colon.SetVisible(false);
    ASSERT_EQ(Children(Window()).size(), 1u);

    colon.SetBlink(BlinkBy::Toolkit);
    EXPECT_TRUE(Children(Window()).empty());
    ASSERT_NE(colon.Widget(), nullptr);
    EXPECT_FALSE(colon.Widget()->isVisible());
    colon.SetVisible(true);
    EXPECT_TRUE(Children(Window()).empty()) << "an ordinary show";
    EXPECT_TRUE(ServerShows(Window(), kInside, Qt::green));
}

// As the date does for a one-digit day: the first digit takes its new picture at the second digit's place,
// the second digit is hidden, then the first moves away. What the screen shows there afterwards is the
// window, not the first digit's picture of that moment.
TEST_F(ServerBlinkTest, AnOrdinaryImageHiddenInAShownWindowLeavesNothingBehindItself)
{
    Image first(host.Widget());
    first.Move(0, 150);
    first.SetPicture(SolidPicture(8, 8, Qt::blue));
    colon.ZOrder(ZPosition::Front);
    host.Show();
    ASSERT_TRUE(ServerShows(Window(), kInside, Qt::green));

    first.SetLeft(150); // under the second digit, as its new picture lands where the old one was
    colon.SetVisible(false);
    ASSERT_TRUE(ServerShows(Window(), kInside, Qt::blue));
    first.SetLeft(600);
    EXPECT_TRUE(ServerShows(Window(), kInside, Qt::red)) << "the place shows the window again";
    EXPECT_TRUE(ServerShows(Window(), QPoint(43, 13), Qt::blue)) << "the first digit at its new place";
    EXPECT_TRUE(Children(Window()).empty()) << "no native window for an ordinary image";

    colon.SetVisible(true);
    EXPECT_TRUE(ServerShows(Window(), kInside, Qt::green)) << "and it shows again as any widget";
    EXPECT_TRUE(Children(Window()).empty());
}

} // namespace
} // namespace mastline::forms

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    if (!qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        std::fprintf(stderr, "ServerBlinkTest: needs the xcb platform (run it under with-xvfb)\n");
        return 1;
    }
    // As main hands it over on X11.
    mastline::forms::UseStillBlinks(&mastline::ServerBlink::Create);
    return RUN_ALL_TESTS();
}
