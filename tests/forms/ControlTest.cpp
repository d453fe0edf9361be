// ControlTest.cpp: twips geometry kept as set, pixels pushed to the widget, places inside containers.
#include "forms/Control.h"

#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/OptionButton.h"
#include "forms/PictureBox.h"
#include "tests/forms/HostWindow.h"

#include <gtest/gtest.h>

namespace mastline::forms {
namespace {

using testing::HostWindow;

struct TwipsCase {
    int Twips;
    int Pixels; // nearest pixel at 15 twips per pixel
};

class ControlGeometry : public ::testing::TestWithParam<TwipsCase> {};

// Values that are not whole pixels must read back as set, while the widget gets the nearest pixel.
TEST_P(ControlGeometry, ReadsBackTheTwipsAndPushesTheNearestPixel)
{
    HostWindow host;
    Label label(host.Widget());
    const TwipsCase c = GetParam();
    label.Move(c.Twips, c.Twips + 15, c.Twips + 30, c.Twips + 45);
    EXPECT_EQ(label.Left(), c.Twips);
    EXPECT_EQ(label.Top(), c.Twips + 15);
    EXPECT_EQ(label.Width(), c.Twips + 30);
    EXPECT_EQ(label.Height(), c.Twips + 45);
    EXPECT_EQ(label.Widget()->geometry(), QRect(c.Pixels, c.Pixels + 1, c.Pixels + 2, c.Pixels + 3));
}

INSTANTIATE_TEST_SUITE_P(Twips, ControlGeometry,
                         ::testing::Values(TwipsCase {0, 0}, TwipsCase {7, 0}, TwipsCase {8, 1},
                                           TwipsCase {22, 1}, TwipsCase {23, 2}, TwipsCase {1000, 67},
                                           TwipsCase {4140, 276}),
                         [](const auto& testInfo) { return "Twips" + std::to_string(testInfo.param.Twips); });

TEST(ControlGeometrySetters, EachSetterChangesItsOwnValueOnly)
{
    HostWindow host;
    Label label(host.Widget());
    label.Move(75, 1275, 4245, 300);
    label.SetLeft(100);
    label.SetWidth(1000);
    EXPECT_EQ(label.Left(), 100);
    EXPECT_EQ(label.Top(), 1275);
    EXPECT_EQ(label.Width(), 1000);
    EXPECT_EQ(label.Height(), 300);
    label.SetTop(8);
    label.SetHeight(22);
    EXPECT_EQ(label.Widget()->geometry(), QRect(7, 1, 67, 1));
    label.Move(30, 45);
    EXPECT_EQ(label.Width(), 1000) << "moving keeps the size";
    EXPECT_EQ(label.Widget()->pos(), QPoint(2, 3));
}

// A control in a frame or a picture box is placed from the container's top-left corner, not the window's.
TEST(ControlPlace, InsideAContainerCountsFromItsCorner)
{
    HostWindow host;
    Frame frame(host.Widget());
    frame.Move(3000, 75, 3330, 2565);
    PictureBox box(host.Widget());
    box.Move(225, 450, 2000, 2000);
    for (QWidget* inner : {&frame.Inner(), &box.Inner()}) {
        OptionButton option(*inner);
        option.Move(975, 825, 1215, 315);
        const QPoint container = inner->mapTo(&host.Widget(), QPoint(0, 0));
        EXPECT_EQ(option.Widget()->mapTo(&host.Widget(), QPoint(0, 0)), container + QPoint(65, 55));
    }
}

TEST(ControlVisible, HidingAndShowingReadsBack)
{
    HostWindow host;
    Label label(host.Widget());
    host.Show();
    EXPECT_TRUE(label.Visible());
    EXPECT_TRUE(label.Widget()->isVisible());
    label.SetVisible(false);
    EXPECT_FALSE(label.Visible());
    EXPECT_FALSE(label.Widget()->isVisible());
    label.SetVisible(true);
    EXPECT_TRUE(label.Widget()->isVisible());
}

} // namespace
} // namespace mastline::forms
