// ImageTest.cpp: the image control: auto-size, stretch, control-array copies and its mouse events.
#include "forms/Image.h"

#include "tests/forms/HostWindow.h"

#include <QWindow>
#include <gtest/gtest.h>
#include <vector>

namespace mastline::forms {
namespace {

using testing::HostWindow;
using testing::PixelOf;
using testing::SolidPicture;

TEST(ImageSize, APictureThatDoesNotStretchSizesTheImageInTwips)
{
    HostWindow host;
    Image image(host.Widget());
    image.Move(100, 200, 960, 960);
    image.SetPicture(SolidPicture(64, 31, Qt::red));
    EXPECT_EQ(image.Width(), 960);
    EXPECT_EQ(image.Height(), 465);
    EXPECT_EQ(image.Left(), 100) << "the place stays";
    EXPECT_EQ(image.Widget()->size(), QSize(64, 31));

    image.SetPicture(nullptr);
    EXPECT_EQ(image.Picture(), nullptr);
    EXPECT_EQ(image.Width(), 960) << "clearing the picture keeps the size";
}

TEST(ImageSize, AStretchingImageKeepsItsSizeAndFillsIt)
{
    HostWindow host;
    Image image(host.Widget());
    image.SetStretch(true);
    image.Move(0, 0, 720, 720);
    image.SetPicture(SolidPicture(16, 16, Qt::blue));
    host.Show();
    EXPECT_EQ(image.Width(), 720);
    EXPECT_EQ(image.Height(), 720);
    EXPECT_EQ(PixelOf(*image.Widget(), QPoint(47, 47)), QColor(Qt::blue))
        << "the picture covers the whole image";
}

TEST(ImageCopy, StartsHiddenWithTheSizePlacePictureAndStretchOfElementZero)
{
    HostWindow host;
    Image original(host.Widget());
    original.SetStretch(true);
    original.Move(3315, 3405, 960, 465);
    const PicturePtr picture = SolidPicture(32, 32, Qt::green, "Form1.Buttons", 5);
    original.SetPicture(picture);
    host.Show();

    const std::unique_ptr<Image> copy = original.CreateCopy(host.Widget());
    EXPECT_FALSE(copy->Visible());
    EXPECT_FALSE(copy->Widget()->isVisible());
    EXPECT_EQ(copy->Left(), 3315);
    EXPECT_EQ(copy->Top(), 3405);
    EXPECT_EQ(copy->Width(), 960);
    EXPECT_EQ(copy->Height(), 465);
    EXPECT_EQ(copy->Picture(), picture);
    EXPECT_TRUE(copy->Stretch());

    copy->SetVisible(true);
    EXPECT_EQ(PixelOf(*copy->Widget(), QPoint(60, 28)), QColor(Qt::green)) << "the copy paints the picture";
}

// Records every mouse event of an image as the forms layer passes it.
struct MouseLog {
    explicit MouseLog(Image& image)
    {
        image.MouseDown = [this](const MouseArgs& a) { Add("down", a); };
        image.MouseMove = [this](const MouseArgs& a) { Add("move", a); };
        image.MouseUp = [this](const MouseArgs& a) { Add("up", a); };
        image.Click = [this] { Add("click", {}); };
        image.DblClick = [this] { Add("dblclick", {}); };
    }
    void Add(const std::string& kind, const MouseArgs& args) { Events.push_back({kind, args}); }
    std::vector<std::string> Kinds() const
    {
        std::vector<std::string> kinds;
        for (const auto& event : Events)
            kinds.push_back(event.first);
        return kinds;
    }
    std::vector<std::pair<std::string, MouseArgs>> Events;
};

// Mouse input goes through the window, as the window system delivers it, so that Qt's own routing
// (the implicit grab of a pressed button) takes part.
class ImageMouse : public ::testing::Test {
protected:
    ImageMouse()
    {
        image.Move(1500, 1500, 960, 960); // 100, 100 pixels
        image.SetPicture(SolidPicture(64, 64, Qt::gray));
        host.Show();
    }
    ~ImageMouse() override { testing::ReleaseModifierKeys(Window()); }
    QWindow* Window() { return host.Widget().windowHandle(); }
    // Brings the pointer to a point of the image, as a user does before pressing, and forgets that move.
    QPoint PointAt(int x, int y)
    {
        QTest::mouseMove(Window(), At(x, y));
        log.Events.clear();
        return At(x, y);
    }
    static QPoint At(int x, int y) { return QPoint(100 + x, 100 + y); } // a point of the image in the window

    HostWindow host;
    Image image {host.Widget()};
    MouseLog log {image};
};

struct ButtonCase {
    Qt::MouseButton Button;
    Qt::KeyboardModifiers Modifiers;
    int Code;
    int Shift;
    bool Clicks;
};

void PrintTo(const ButtonCase& c, std::ostream* out)
{
    *out << "code " << c.Code << ", shift " << c.Shift;
}

class ImageMouseButtons : public ImageMouse, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ImageMouseButtons, PassTheButtonCodeTheShiftStateAndTheTwipsPlace)
{
    const ButtonCase c = GetParam();
    QTest::mousePress(Window(), c.Button, c.Modifiers, PointAt(10, 20));
    QTest::mouseRelease(Window(), c.Button, c.Modifiers, At(10, 20));
    ASSERT_GE(log.Events.size(), 2u);
    const auto& down = log.Events.front();
    EXPECT_EQ(down.first, "down");
    EXPECT_EQ(down.second.Button, c.Code);
    EXPECT_EQ(down.second.Shift, c.Shift);
    EXPECT_EQ(down.second.X, 150);
    EXPECT_EQ(down.second.Y, 300);
    EXPECT_EQ(log.Events[1].first, "up");
    EXPECT_EQ(log.Events[1].second.Button, c.Code);
    const std::vector<std::string> expected =
        c.Clicks ? std::vector<std::string> {"down", "up", "click"} : std::vector<std::string> {"down", "up"};
    EXPECT_EQ(log.Kinds(), expected);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ImageMouseButtons,
                         ::testing::Values(ButtonCase {Qt::LeftButton, Qt::NoModifier, 1, 0, true},
                                           ButtonCase {Qt::RightButton, Qt::NoModifier, 2, 0, false},
                                           ButtonCase {Qt::MiddleButton, Qt::NoModifier, 4, 0, false},
                                           ButtonCase {Qt::LeftButton,
                                                       Qt::ShiftModifier | Qt::ControlModifier, 1, 3, true},
                                           ButtonCase {Qt::RightButton, Qt::AltModifier, 2, 4, false}));

TEST_F(ImageMouse, APressedButtonKeepsDeliveringMovesAndTheReleaseToItsImage)
{
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, PointAt(10, 10));
    QTest::mouseMove(Window(), At(10, -60)); // above the image, over the bare window
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, At(10, -60));

    EXPECT_EQ(log.Kinds(), (std::vector<std::string> {"down", "move", "up"}))
        << "no click: the button was released outside";
    ASSERT_EQ(log.Events.size(), 3u);
    EXPECT_EQ(log.Events[1].second.Button, 1) << "the held button";
    EXPECT_EQ(log.Events[1].second.Y, -60 * 15) << "a place above the image is negative";
    EXPECT_EQ(log.Events[2].second.Button, 1);
}

// The second press of a double click raises DblClick in place of MouseDown and Click.
TEST_F(ImageMouse, ADoubleClickRaisesDblClickInPlaceOfTheSecondClick)
{
    QTest::mouseDClick(Window(), Qt::LeftButton, Qt::NoModifier, PointAt(5, 5));
    EXPECT_EQ(log.Kinds(), (std::vector<std::string> {"down", "up", "click", "dblclick", "up"}));
    log.Events.clear();
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, At(5, 5));
    EXPECT_EQ(log.Kinds(), (std::vector<std::string> {"down", "up", "click"}))
        << "a later click is whole again";
}

TEST_F(ImageMouse, AHandlerMayDestroyTheImageItCameFrom)
{
    auto doomed = std::make_unique<Image>(host.Widget());
    doomed->Move(0, 0, 600, 600);
    doomed->SetVisible(true);
    int clicks = 0;
    doomed->MouseUp = [&](const MouseArgs&) { doomed.reset(); };
    doomed->Click = [&] { ++clicks; };
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(clicks, 0) << "nothing of a destroyed image is raised";
}

} // namespace
} // namespace mastline::forms
