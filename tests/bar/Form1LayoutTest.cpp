// Form1LayoutTest.cpp: the bar window's load steps, its two layouts and its placement on the screen.
#include "art/PictureIndex.h"
#include "tests/bar/BarFixture.h"
#include "tests/bar/WorkedClockPlaces.h"

#include <QWidget>
#include <algorithm>

namespace mastline::testing {
namespace {

using LayoutTest = BarFixture;

bool Shows(const forms::Image& image, int index)
{
    return image.Picture() && image.Picture()->IsFrom(kForm1Buttons, index);
}

TEST_F(LayoutTest, LoadMeasuresTheMetricsAndPlacesTheClockFace)
{
    const Form1& bar = LoadBar({"Flat", 0, 0, Entries(2)});
    EXPECT_EQ(Model.ButtonSize, 960);
    EXPECT_EQ(Model.IconInset, 120);
    EXPECT_EQ(Model.TwipsPerPixelX, 15);
    EXPECT_EQ(Model.TwipsPerPixelY, 15);
    EXPECT_EQ(Model.DayFieldLeft, 210);
    EXPECT_EQ(Model.DayFieldWidth, 495);

    const BarControls& c = bar.Controls();
    EXPECT_EQ(bar.Clock().Left(), 0);
    EXPECT_EQ(bar.Clock().Top(), 960);
    EXPECT_EQ(bar.ClockOverlay().Top(), 960);
    EXPECT_EQ(bar.ClockOverlay().Width(), 960);
    EXPECT_EQ(c.Sign->Left(), kWorkedClockFace.SignLeft);
    EXPECT_EQ(c.AmPmImage->Left(), kWorkedClockFace.AmPmLeft);
    for (const forms::Image* row :
         {c.Sign.get(), c.AmPmImage.get(), c.Hour1.get(), c.Hour2.get(), c.Min1.get(), c.Min2.get()})
        EXPECT_EQ(row->Top(), kWorkedClockFace.TimeRowTop);
    EXPECT_EQ(c.Week->Left(), kWorkedClockFace.WeekLeft);
    EXPECT_EQ(c.Week->Top(), kWorkedClockFace.WeekTop);
    EXPECT_EQ(c.Mon1->Top(), kWorkedClockFace.DayTop);
    EXPECT_EQ(c.Mon2->Top(), kWorkedClockFace.DayTop);
    EXPECT_EQ(c.Month->Left(), kWorkedClockFace.MonthLeft);
    EXPECT_EQ(c.Month->Top(), kWorkedClockFace.MonthTop);
    EXPECT_TRUE(bar.IconImage(0).Stretch());
    EXPECT_EQ(Desk.Registrations, 1) << "registered with the shell once, at the end of the load";
}

TEST_F(LayoutTest, ButtonsStackBelowTheClockWithTheirIcons)
{
    const Form1& bar = LoadBar({"Flat", 0, 0, Entries(3)});
    ASSERT_EQ(bar.ButtonElements(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bar.ButtonImage(i).Left(), 0);
        EXPECT_EQ(bar.ButtonImage(i).Top(), (i + 2) * 960);
        EXPECT_TRUE(bar.ButtonImage(i).Visible());
        EXPECT_EQ(bar.IconImage(i).Left(), 120);
        EXPECT_EQ(bar.IconImage(i).Top(), (i + 2) * 960 + 120);
        EXPECT_EQ(bar.IconImage(i).Width(), 720) << "icons stretch to 48 x 48 pixels";
        EXPECT_TRUE(bar.IconImage(i).Visible());
        EXPECT_EQ(bar.IconImage(i).Picture()->Origin().Path, "/icons/" + std::to_string(i) + ".png");
    }
    EXPECT_EQ(bar.Recycle().Top(), 5 * 960);
    EXPECT_TRUE(bar.Recycle().Visible());
    EXPECT_EQ(Placed().X, 1024 - 64);
    EXPECT_EQ(Placed().Y, 0);
    EXPECT_EQ(Placed().Width, 64);
    EXPECT_EQ(Placed().Height, 6 * 64);
    EXPECT_EQ(Placed().Stack, Stacking::TopMost);
    EXPECT_TRUE(bar.Window().isVisible()) << "the placement shows the window";
}

TEST_F(LayoutTest, OneButtonCreatesNoElement)
{
    const Form1& bar = LoadBar({"Flat", 0, 0, Entries(1)});
    EXPECT_EQ(bar.ButtonElements(), 1);
    EXPECT_EQ(bar.Recycle().Top(), 3 * 960);
    EXPECT_EQ(Placed().Height, 4 * 64);
}

// Twelve entries on a 1024 x 768 screen: nine fit, the bar is the screen's height, and only the nine
// icons shown are read.
TEST_F(LayoutTest, AsManyButtonsAsFitTheScreen)
{
    const Form1& bar = LoadBar({"Flat", 0, 0, Entries(12)});
    EXPECT_EQ(Model.VisibleCount, 9);
    EXPECT_EQ(Model.EntryCount, 12);
    EXPECT_EQ(bar.ButtonElements(), 9);
    EXPECT_EQ(Placed().Height, 768);
    std::vector<std::string> expected;
    expected.reserve(9);
    for (int i = 0; i < 9; ++i)
        expected.push_back("/icons/" + std::to_string(i) + ".png");
    std::vector<std::string> loaded = Pics.LoadedPaths();
    std::sort(loaded.begin(), loaded.end());
    EXPECT_EQ(loaded, expected);
}

// Twenty entries give fifteen buttons whatever the screen: the bar is taller than a 640 x 480 screen.
TEST_F(LayoutTest, FifteenButtonsOnASmallScreen)
{
    Desk.ScreenWidth = 640;
    Desk.ScreenHeight = 480;
    const Form1& bar = LoadBar({"Flat", 0, 0, Entries(20)});
    EXPECT_EQ(bar.ButtonElements(), 15);
    EXPECT_EQ(Placed().X, 640 - 64);
    EXPECT_EQ(Placed().Height, 18 * 64);
}

struct TextureCase {
    const char* Texture;
    int HiddenMode;
    int Buttons;
    int Logo, Clock, Recycler, Face;
};

void PrintTo(const TextureCase& c, std::ostream* out)
{
    *out << '"' << c.Texture << "\" hidden " << c.HiddenMode << ", " << c.Buttons << " buttons";
}

class TextureTest : public BarFixture, public ::testing::WithParamInterface<TextureCase> {};

TEST_P(TextureTest, PicturesOfEveryButton)
{
    const TextureCase& c = GetParam();
    const Form1& bar = LoadBar({c.Texture, 0, c.HiddenMode, Entries(c.Buttons)});
    EXPECT_TRUE(Shows(bar.Logo(), c.Logo));
    EXPECT_TRUE(Shows(bar.Clock(), c.Clock));
    EXPECT_TRUE(Shows(bar.Recycle(), c.Recycler));
    for (int i = 0; i < bar.ButtonElements(); ++i)
        EXPECT_TRUE(Shows(bar.ButtonImage(i), c.Face)) << "button " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Textures, TextureTest,
    ::testing::Values(TextureCase {"Flat", 0, 3, 1, 2, 3, 5}, TextureCase {"Metal", 0, 3, 6, 7, 8, 10},
                      TextureCase {"Marble", 0, 3, 11, 12, 13, 20},
                      TextureCase {"Metal", 144, 3, 18, 7, 8, 10},
                      TextureCase {"Marble", 144, 2, 19, 12, 13, 20},
                      TextureCase {"Flat", 144, 1, 17, 2, 3, 5}, TextureCase {"Metal", 144, 0, 6, 7, 8, 10},
                      TextureCase {"Metal", 143, 2, 6, 7, 8, 10}, TextureCase {"marble", 0, 2, 1, 2, 3, 5},
                      TextureCase {"Marble ", 0, 2, 1, 2, 3, 5}, TextureCase {"", 0, 3, 1, 2, 3, 5}));

TEST_F(LayoutTest, TuckedStartShowsOnlyTheLogo)
{
    LoadBar({"Flat", 1, 0, Entries(4)});
    EXPECT_EQ(Placed().Y, 768 - 64);
    EXPECT_EQ(Placed().Height, 7 * 64);
}

TEST_F(LayoutTest, EmptyBarStartsFullLengthAndLeavesElementZeroAside)
{
    const Form1& bar = LoadBar({"Metal", 1, 144, {}});
    EXPECT_EQ(Placed().Y, 0) << "no buttons: always full-length";
    EXPECT_EQ(Placed().Height, 3 * 64);
    EXPECT_EQ(bar.Recycle().Top(), 2 * 960);
    EXPECT_EQ(bar.ButtonImage(0).Left(), 975);
    EXPECT_EQ(bar.IconImage(0).Left(), 1275);
    EXPECT_TRUE(bar.IconImage(0).Picture()->IsFrom(kForm1Buttons, kPlaceholderIcon));
    EXPECT_TRUE(Pics.LoadedPaths().empty()) << "no icon file is read";
    EXPECT_EQ(bar.Width(), 960);
    EXPECT_EQ(bar.Height(), 3 * 960);
    EXPECT_EQ(bar.Left(), 1024 * 15 - 960);
}

// The bar lives on its monitor: x at the monitor's right edge less 64, full-length at its top, tucked at its
// foot, and as many buttons as fit its height; the space reserved is the rectangle placed.
TEST_F(LayoutTest, PlacedOnItsMonitor)
{
    struct Case {
        const char* What;
        ScreenRect Monitor;
        int Startup;
        std::int32_t X, Y;
        int Buttons;
    };
    const std::vector<Case> cases {
        {"the primary on the right of another", {1280, 0, 1024, 768}, 0, 2240, 0, 9},
        {"the primary on the left of another", {0, 0, 1920, 1080}, 0, 1856, 0, 12},
        {"below another, tucked", {0, 768, 1024, 768}, 1, 960, 768 + 768 - 64, 9},
        {"above the origin", {0, -600, 800, 600}, 0, 736, -600, 6},
        {"portrait, tucked", {1920, 0, 1080, 1920}, 1, 2936, 1920 - 64, 12},
    };
    for (const Case& c : cases) {
        Desk.ScreenLeft = c.Monitor.Left;
        Desk.ScreenTop = c.Monitor.Top;
        Desk.ScreenWidth = c.Monitor.Width;
        Desk.ScreenHeight = c.Monitor.Height;
        Desk.Reserved.clear();
        const Form1& bar = LoadBar({"Flat", static_cast<std::int16_t>(c.Startup), 0, Entries(12)});
        EXPECT_EQ(bar.ButtonElements(), c.Buttons) << c.What;
        EXPECT_EQ(Placed().X, c.X) << c.What;
        EXPECT_EQ(Placed().Y, c.Y) << c.What;
        const ScreenRect placed {Placed().X, Placed().Y, Placed().Width, Placed().Height};
        ASSERT_EQ(Desk.Reserved.size(), 1u) << c.What;
        EXPECT_EQ(Desk.Reserved.back(), placed) << c.What;
    }
}

TEST_F(LayoutTest, TheMetricsComeFromTheDesktopsTwipsPerPixel)
{
    Desk.TwipsPerPixels = {12, 12}; // 120 dots per inch
    LoadBar({"Flat", 0, 0, Entries(1)});
    EXPECT_EQ(Model.TwipsPerPixelX, 12);
    EXPECT_EQ(Model.TwipsPerPixelY, 12);
    EXPECT_EQ(Model.DayFieldLeft, 14 * 12);
    EXPECT_EQ(Model.DayFieldWidth, 33 * 12);
}

TEST_F(LayoutTest, ARegistrationThatFailsIsReportedAndTheBarStillShows)
{
    Desk.RegistrationFailure = "The bar could not register as a dock with the window manager.";
    const Form1& bar = LoadBar({"Flat", 0, 0, Entries(2)});
    ASSERT_EQ(Reporter.Count("warning"), 1);
    EXPECT_EQ(Reporter.Messages.back().Sentence, Desk.RegistrationFailure);
    EXPECT_TRUE(bar.Window().isVisible());
}

// A screen too short for one user button beside the three fixed ones shows the fixed three, also when
// the count worked out is below zero.
TEST_F(LayoutTest, ScreenTooShortForAnyButton)
{
    for (const int height : {200, 100}) {
        Desk.ScreenHeight = height;
        const Form1& bar = LoadBar({"Flat", 0, 0, Entries(3)});
        EXPECT_LE(Model.VisibleCount, 0) << height;
        EXPECT_EQ(bar.ButtonElements(), 1) << height;
        EXPECT_EQ(Placed().Height, 3 * 64) << height;
    }
}

TEST_F(LayoutTest, IconsThatCannotBeShown)
{
    std::vector<ButtonEntry> entries = Entries(3);
    entries[1].IconPath = "/icons/missing.ico";
    entries[2].IconPath = "";
    const Form1& bar = LoadBar({"Flat", 0, 0, entries});
    EXPECT_EQ(bar.ButtonElements(), 3) << "the bar is laid out all the same";
    EXPECT_TRUE(bar.IconImage(1).Picture() == nullptr || bar.IconImage(1).Picture()->IsEmpty());
    EXPECT_TRUE(bar.IconImage(2).Picture() == nullptr || bar.IconImage(2).Picture()->IsEmpty());
    EXPECT_EQ(Reporter.Count("warning"), 1) << "one line about the missing icon";
    EXPECT_EQ(Reporter.Count("failure"), 0);
}

// The stacking order: the overlay takes every point of the clock button, digits included, and an
// icon lies in front of its face.
TEST_F(LayoutTest, StackingOrder)
{
    const Form1& bar = LoadBar({"Flat", 0, 0, Entries(2)});
    const QWidget& window = bar.Window();
    for (const QPoint at : {QPoint(32, 96), QPoint(22, 70), QPoint(10, 68), QPoint(30, 100), QPoint(28, 116)})
        EXPECT_EQ(window.childAt(at), bar.ClockOverlay().Widget()) << at.x() << "," << at.y();
    EXPECT_EQ(window.childAt(QPoint(32, 32)), bar.Logo().Widget());
    const BarGeometry geometry = bar.Geometry();
    for (int i = 0; i < 2; ++i) {
        const TwipRect& face = geometry.ButtonFaces.at(static_cast<std::size_t>(i));
        EXPECT_EQ(window.childAt(PointIn(face)), bar.IconImage(i).Widget()) << i;
        EXPECT_EQ(window.childAt(PointIn(face, 3, 3)), bar.ButtonImage(i).Widget()) << i;
    }
    EXPECT_EQ(window.childAt(PointIn(geometry.Recycle)), bar.Recycle().Widget());
}

TEST_F(LayoutTest, BarWindowIsBorderlessAndNeverTakesTheFocus)
{
    const Form1& bar = LoadBar({"Flat", 0, 0, Entries(1)});
    const Qt::WindowFlags flags = bar.Window().windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(bar.Caption(), "Form1");
}

} // namespace
} // namespace mastline::testing
