// Form1CommandsTest.cpp: the bar's mouse commands through real mouse events: the table of commands, the
// drag of the logo, and the launch of a user button with its flash.
#include "art/PictureIndex.h"
#include "bar/BarCommands.h"
#include "tests/bar/BarFixture.h"

#include <QTest>
#include <QWindow>

namespace mastline::testing {
namespace {

// More steps than two launches take, one within the other.
constexpr int kFlashStepsAtMost = 40;

class CommandsTest : public BarFixture {
protected:
    Form1& Load(std::vector<ButtonEntry> entries = Entries(2))
    {
        Form1& bar = LoadBar({"Flat", 0, 0, std::move(entries)});
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Handle()));
        return bar;
    }
    QWindow* Handle() { return Bar().Window().windowHandle(); }
    void DoubleClick(QPoint at) { QTest::mouseDClick(Handle(), Qt::LeftButton, {}, at); }
    void Click(Qt::MouseButton button, QPoint at) { QTest::mouseClick(Handle(), button, {}, at); }
    // Moves the fake clock on a flash step at a time until no flash runs; false if one is still running.
    bool RunFlashToItsEnd()
    {
        for (int step = 0; step < kFlashStepsAtMost && Bar().Flashing(); ++step)
            Time.Advance(LaunchFlash::kStepMilliseconds);
        return !Bar().Flashing();
    }
};

// The bar's geometry with the designed metrics on the test screen, for as many buttons as it may show.
BarGeometry Designed(std::int16_t visibleCount)
{
    return LayOutBarGeometry({visibleCount, 960, 120, 15, 15, {0, 0, 1024, 768}, BarState::FullLength, 0});
}

// A point of the bar window on user button slot.
QPoint OnButton(int slot, int x = 32, int y = 32)
{
    return PointIn(Designed(kMaxEntries).ButtonFaces.at(static_cast<std::size_t>(slot)), x, y);
}

// A point on the recycler of a bar with this many user buttons.
QPoint OnRecycler(std::int16_t buttons)
{
    return PointIn(Designed(buttons).Recycle);
}

enum class Gesture { DoubleClick, RightClick, MiddleClick, LeftClick };

struct CommandCase {
    const char* Where;
    QPoint At;
    Gesture Does;
    std::vector<std::string> Started;
    int DialogOpenings;
};

void PrintTo(const CommandCase& c, std::ostream* out)
{
    *out << c.Where;
}

class CommandTable : public CommandsTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandTable, ControlAndGestureGiveTheAction)
{
    const CommandCase& c = GetParam();
    Load();
    switch (c.Does) {
    case Gesture::DoubleClick:
        DoubleClick(c.At);
        break;
    case Gesture::RightClick:
        Click(Qt::RightButton, c.At);
        break;
    case Gesture::MiddleClick:
        Click(Qt::MiddleButton, c.At);
        break;
    case Gesture::LeftClick:
        Click(Qt::LeftButton, c.At);
        break;
    }
    ASSERT_TRUE(RunFlashToItsEnd());
    EXPECT_EQ(Launcher.Started, c.Started);
    EXPECT_EQ(DialogOpenings, c.DialogOpenings);
    EXPECT_EQ(Reporter.Messages.size(), 0u);
}

const std::vector<std::string> kNothing {};

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandTable,
    ::testing::Values(
        CommandCase {"logo double click", {32, 32}, Gesture::DoubleClick, {"<file manager>"}, 0},
        CommandCase {"logo right click", {32, 32}, Gesture::RightClick, kNothing, 1},
        CommandCase {"logo middle click", {32, 32}, Gesture::MiddleClick, kNothing, 0},
        CommandCase {"clock face double click", {32, 110}, Gesture::DoubleClick, {"<date and time>"}, 0},
        CommandCase {"clock digits double click", {22, 70}, Gesture::DoubleClick, {"<date and time>"}, 0},
        CommandCase {
            "clock day digits double click", {30, 100}, Gesture::DoubleClick, {"<date and time>"}, 0},
        CommandCase {"clock right click", {32, 96}, Gesture::RightClick, kNothing, 1},
        CommandCase {"clock left click", {32, 96}, Gesture::LeftClick, kNothing, 0},
        CommandCase {
            "face of button 0 double click", OnButton(0, 3, 3), Gesture::DoubleClick, {"/bin/program-0"}, 0},
        CommandCase {
            "icon of button 0 double click", OnButton(0), Gesture::DoubleClick, {"/bin/program-0"}, 0},
        CommandCase {"face of button 1 double click",
                     OnButton(1, 60, 60),
                     Gesture::DoubleClick,
                     {"/bin/program-1"},
                     0},
        CommandCase {
            "icon of button 1 double click", OnButton(1), Gesture::DoubleClick, {"/bin/program-1"}, 0},
        CommandCase {"face of button 1 right click", OnButton(1, 3, 3), Gesture::RightClick, kNothing, 1},
        CommandCase {"icon of button 0 right click", OnButton(0), Gesture::RightClick, kNothing, 1},
        CommandCase {"icon of button 0 left click", OnButton(0), Gesture::LeftClick, kNothing, 0},
        CommandCase {"recycler double click", OnRecycler(2), Gesture::DoubleClick, kNothing, 0},
        CommandCase {"recycler right click", OnRecycler(2), Gesture::RightClick, kNothing, 1},
        CommandCase {"recycler middle click", OnRecycler(2), Gesture::MiddleClick, kNothing, 0}));

// The bindings of the bar's own command table that a click shows: each is tried on its control (slot 1 for
// a user button) and must give its command's effect and nothing else. The drag's bindings have tests of
// their own below.
std::vector<MouseBinding> ClickBindings()
{
    std::vector<MouseBinding> bindings;
    for (const MouseBinding& binding : kBarMouseCommands)
        if (binding.Gesture == MouseGesture::DoubleClick ||
            (binding.Gesture == MouseGesture::Release && binding.When == BindingCondition::RightButton))
            bindings.push_back(binding);
    return bindings;
}

class BindingTable : public CommandsTest, public ::testing::WithParamInterface<MouseBinding> {
protected:
    QPoint On(BarControl control)
    {
        const BarGeometry geometry = Bar().Geometry();
        switch (control) {
        case BarControl::Logo:
            return PointIn(geometry.Logo);
        case BarControl::ClockOverlay:
            return PointIn(geometry.Clock);
        case BarControl::ButtonFace:
            return PointIn(geometry.ButtonFaces.at(1), 3, 3);
        case BarControl::ButtonIcon:
            return PointIn(geometry.Icons.at(1), 24, 24);
        case BarControl::Recycle:
            return PointIn(geometry.Recycle);
        }
        return {};
    }
};

TEST_P(BindingTable, EachClickBindingGivesItsCommand)
{
    const MouseBinding& binding = GetParam();
    Load();
    if (binding.Gesture == MouseGesture::DoubleClick)
        DoubleClick(On(binding.Control));
    else
        Click(Qt::RightButton, On(binding.Control));
    ASSERT_TRUE(RunFlashToItsEnd());

    std::vector<std::string> started;
    int openings = 0;
    switch (binding.Command) {
    case BarCommand::StartFileManager:
        started = {"<file manager>"};
        break;
    case BarCommand::StartDateTimeSettings:
        started = {"<date and time>"};
        break;
    case BarCommand::LaunchButton:
        started = {"/bin/program-1"};
        break;
    case BarCommand::ShowConfigCentred:
        openings = 1;
        break;
    default:
        FAIL() << "a drag command bound to a click";
    }
    EXPECT_EQ(Launcher.Started, started);
    EXPECT_EQ(DialogOpenings, openings);
}

INSTANTIATE_TEST_SUITE_P(Bindings, BindingTable, ::testing::ValuesIn(ClickBindings()));

TEST_F(CommandsTest, DisabledBarTakesNoCommand)
{
    Load();
    Bar().SetEnabled(false);
    DoubleClick({32, 32});
    DoubleClick(OnButton(0));
    Click(Qt::RightButton, OnButton(1));
    EXPECT_FALSE(Bar().Flashing());
    EXPECT_TRUE(Launcher.Started.empty());
    EXPECT_EQ(DialogOpenings, 0);
}

TEST_F(CommandsTest, StartFailureIsReportedAndTheBarGoesOn)
{
    Load();
    Launcher.Fail = true;
    DoubleClick(OnButton(1));
    ASSERT_TRUE(RunFlashToItsEnd());
    DoubleClick({32, 32});
    DoubleClick({32, 96});
    ASSERT_EQ(Reporter.Count("failure"), 3);
    EXPECT_EQ(Reporter.Messages[0].Sentence, "cannot start /bin/program-1: no such file");

    Launcher.Fail = false;
    DoubleClick(OnButton(1));
    ASSERT_TRUE(RunFlashToItsEnd());
    EXPECT_EQ(Launcher.Started, std::vector<std::string> {"/bin/program-1"});
}

// The pressed face at once, the button's own face at the end, the icon untouched, then the start.
TEST_F(CommandsTest, FlashShowsThePressedFaceThenStarts)
{
    Load();
    const PicturePtr icon = Bar().IconImage(1).Picture();
    DoubleClick(OnButton(1));
    EXPECT_TRUE(Bar().ButtonImage(1).Picture()->IsFrom(kForm1Buttons, kPressedFace));
    EXPECT_TRUE(Bar().Flashing());
    EXPECT_TRUE(Launcher.Started.empty()) << "the program starts after the flash";
    ASSERT_TRUE(RunFlashToItsEnd());
    EXPECT_TRUE(Bar().ButtonImage(1).Picture()->IsFrom(kForm1Buttons, kFlatRow.ButtonFace));
    EXPECT_EQ(Bar().IconImage(1).Picture(), icon);
    EXPECT_EQ(Launcher.Started, std::vector<std::string> {"/bin/program-1"});
}

TEST_F(CommandsTest, EmptyProgramPathFlashesAndStartsNothing)
{
    std::vector<ButtonEntry> entries = Entries(2);
    entries[0].ProgramPath = "";
    Load(entries);
    DoubleClick(OnButton(0));
    EXPECT_TRUE(Bar().Flashing());
    ASSERT_TRUE(RunFlashToItsEnd());
    EXPECT_TRUE(Launcher.Started.empty());
    EXPECT_TRUE(Reporter.Messages.empty());
}

TEST_F(CommandsTest, SecondDoubleClickDuringAFlashStartsFirst)
{
    Load();
    DoubleClick(OnButton(0));
    ASSERT_TRUE(Bar().Flashing());
    DoubleClick(OnButton(1));
    ASSERT_TRUE(RunFlashToItsEnd());
    EXPECT_EQ(Launcher.Started, (std::vector<std::string> {"/bin/program-1", "/bin/program-0"}));
    EXPECT_TRUE(Bar().ButtonImage(0).Picture()->IsFrom(kForm1Buttons, kFlatRow.ButtonFace));
    EXPECT_TRUE(Bar().ButtonImage(1).Picture()->IsFrom(kForm1Buttons, kFlatRow.ButtonFace));
}

// The clock goes on ticking and a right click opens the dialog while a button flashes.
TEST_F(CommandsTest, ClockAndRightClickDuringAFlash)
{
    Load();
    DoubleClick(OnButton(0));
    const bool colon = Bar().Controls().Sign->Visible();
    Click(Qt::RightButton, OnButton(1));
    EXPECT_EQ(DialogOpenings, 1);
    EXPECT_TRUE(Bar().Flashing());
    ASSERT_TRUE(RunFlashToItsEnd());
    EXPECT_EQ(Launcher.Started, std::vector<std::string> {"/bin/program-0"});
    Time.Advance(1000);
    EXPECT_NE(Bar().Controls().Sign->Visible(), colon) << "the colon blinks on the timer";
}

TEST_F(CommandsTest, BarRebuiltDuringAFlashStartsNothing)
{
    Load();
    DoubleClick(OnButton(0));
    ASSERT_TRUE(Bar().Flashing());
    Load(); // the dialog's OK or Apply: the window is destroyed and built anew
    EXPECT_FALSE(Bar().Flashing());
    Time.Advance(10 * LaunchFlash::kStepMilliseconds);
    EXPECT_TRUE(Launcher.Started.empty());
    EXPECT_TRUE(Bar().ButtonImage(0).Picture()->IsFrom(kForm1Buttons, kFlatRow.ButtonFace));

    DoubleClick(OnButton(0));
    UnloadBar();
    Time.Advance(10 * LaunchFlash::kStepMilliseconds);
    EXPECT_TRUE(Launcher.Started.empty());
}

// The drag through real mouse events: the cursor's screen position comes from the desktop.
class DragTest : public CommandsTest {
protected:
    void Press(Qt::MouseButton button, int cursorY)
    {
        Desk.Cursor = {990, cursorY};
        QTest::mousePress(Handle(), button, {}, {32, 32});
    }
    // Qt drops a move to the point of the previous event, so each move lands on another point of the logo.
    void MoveTo(int cursorY)
    {
        Desk.Cursor = {990, cursorY};
        QTest::mouseMove(Handle(), {32, 10 + (m_moves++ % 40)});
    }
    void Release(Qt::MouseButton button) { QTest::mouseRelease(Handle(), button, {}, {32, 32}); }
    std::size_t Placements() const { return Desk.Placements.size(); }

private:
    int m_moves {0};
};

TEST_F(DragTest, LeftDragFollowsAndStopsAtBothLimits)
{
    Load(Entries(3));
    Press(Qt::LeftButton, 30);
    EXPECT_EQ(Model.DragState, 1);
    MoveTo(330);
    EXPECT_EQ(Placed().Y, 300);
    EXPECT_EQ(Placed().X, 1024 - 64) << "the left edge never changes";
    EXPECT_EQ(Placed().Height, 6 * 64);
    MoveTo(760);
    EXPECT_EQ(Placed().Y, 730) << "the step that passes the limit is not clamped";
    MoveTo(767);
    EXPECT_EQ(Placed().Y, 704) << "tucked away: only the logo shows";
    MoveTo(762);
    EXPECT_EQ(Placed().Y, 704) << "stays until the cursor is back at the anchor's height";
    MoveTo(700);
    EXPECT_EQ(Placed().Y, 644);
    MoveTo(-100);
    MoveTo(-120);
    EXPECT_EQ(Placed().Y, 0) << "stops at the top";
    Release(Qt::LeftButton);
    EXPECT_EQ(Model.DragState, 0);
    const std::size_t placed = Placements();
    MoveTo(300);
    EXPECT_EQ(Placements(), placed) << "no drag after the release";
}

// A window manager or another program moved the bar: the drag starts from where it really is.
TEST_F(DragTest, StartsFromTheTopTheDesktopReports)
{
    Load(Entries(3));
    Desk.MovedTop = 300;
    Press(Qt::LeftButton, 330);
    MoveTo(340);
    EXPECT_EQ(Placed().Y, 310);
    MoveTo(345);
    EXPECT_EQ(Placed().Y, 315);
    Release(Qt::LeftButton);
}

// Windows beside the bar would jump at every step if the reserved space followed the drag.
TEST_F(DragTest, SpaceIsReservedWhenTheDragEndsNotDuringIt)
{
    Load(Entries(3));
    const std::size_t atLoad = Desk.Reserved.size();
    Press(Qt::LeftButton, 30);
    for (const int y : {100, 300, 767, 780})
        MoveTo(y);
    EXPECT_EQ(Desk.Reserved.size(), atLoad) << "nothing while dragging";
    Release(Qt::LeftButton);
    ASSERT_EQ(Desk.Reserved.size(), atLoad + 1);
    EXPECT_EQ(Desk.Reserved.back(), (ScreenRect {960, 704, 64, 6 * 64})) << "tucked: where the drag left it";

    Press(Qt::LeftButton, 30);
    Release(Qt::LeftButton);
    EXPECT_EQ(Desk.Reserved.size(), atLoad + 1) << "a click without a move is no drag";
}

TEST_F(DragTest, RightButtonNeitherArmsNorEnds)
{
    Load();
    Press(Qt::RightButton, 30);
    EXPECT_EQ(Model.DragState, 0);
    const std::size_t placed = Placements();
    MoveTo(100);
    Release(Qt::RightButton);
    EXPECT_EQ(Placements(), placed);
    EXPECT_EQ(DialogOpenings, 1);

    Press(Qt::LeftButton, 30);
    MoveTo(60);
    Release(Qt::RightButton);
    EXPECT_EQ(DialogOpenings, 2);
    EXPECT_NE(Model.DragState, 0) << "a right release leaves the drag under way";
    MoveTo(90);
    EXPECT_EQ(Placed().Y, 60) << "moves without a button still drag";
    Release(Qt::LeftButton);
}

TEST_F(DragTest, MiddleReleaseEndsTheDrag)
{
    Load();
    Press(Qt::LeftButton, 30);
    MoveTo(60);
    QTest::mouseRelease(Handle(), Qt::MiddleButton, {}, {32, 32});
    EXPECT_EQ(Model.DragState, 0);
    const std::size_t placed = Placements();
    MoveTo(200);
    EXPECT_EQ(Placements(), placed);
    Release(Qt::LeftButton);
}

} // namespace
} // namespace mastline::testing
