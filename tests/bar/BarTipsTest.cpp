// BarTipsTest.cpp: the bar's tooltips (texts, when they show, none while dragging) and the names screen
// readers hear for its buttons.
#include "bar/BarTips.h"

#include "tests/bar/BarFixture.h"
#include "tests/support/ScopedVariable.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QLocale>
#include <QTest>
#include <QToolTip>

namespace mastline::testing {
namespace {

// The user's locale for one test.
class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(m_before); }

private:
    QLocale m_before;
};

class BarTipsTest : public BarFixture {
protected:
    Form1& ShowBar(int entries) { return ShowBar(Entries(entries)); }
    Form1& ShowBar(const std::vector<ButtonEntry>& entries)
    {
        Form1& bar = LoadBar({"Flat", 0, 0, entries});
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Handle()));
        return bar;
    }
    QWindow* Handle() { return Bar().Window().windowHandle(); }
    // Rests the mouse on a point of the bar, moving onto it from another point as a hand does.
    void RestAt(QPoint at)
    {
        QTest::mouseMove(Handle(), at + QPoint(1, 1));
        QTest::mouseMove(Handle(), at);
    }
    // What Qt sends to the widget under the mouse once it has rested for the tooltip delay, sent at once.
    void AskForTipAt(QPoint at)
    {
        QWidget& window = Bar().Window();
        QWidget* under = window.childAt(at);
        ASSERT_NE(under, nullptr);
        QHelpEvent rested(QEvent::ToolTip, under->mapFrom(&window, at), window.mapToGlobal(at));
        QApplication::sendEvent(under, &rested);
    }
    static bool TipShows(const std::string& text)
    {
        return QTest::qWaitFor(
            [&] { return QToolTip::isVisible() && QToolTip::text().toStdString() == text; }, 3000);
    }
    void TearDown() override
    {
        QToolTip::hideText();
        QTest::qWait(10);
    }
    ScopedLocale m_locale {QLocale(QLocale::English, QLocale::UnitedStates)};
};

std::string Name(const forms::Control& control)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control.Widget());
    return accessible ? accessible->text(QAccessible::Name).toStdString() : "<none>";
}

TEST_F(BarTipsTest, EachButtonSaysWhatItIs)
{
    Time.Time = {2024, 5, 15, 4, 10, 5, 0};
    Form1& bar = ShowBar(3);
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        const std::string name = "Button " + std::to_string(slot);
        for (forms::Image* image : {&bar.ButtonImage(slot), &bar.IconImage(slot)}) {
            EXPECT_EQ(image->ToolTipText(), name);
            EXPECT_EQ(Name(*image), name);
            EXPECT_EQ(QAccessible::queryAccessibleInterface(image->Widget())->role(), QAccessible::Button);
        }
    }
    EXPECT_EQ(bar.Logo().ToolTipText(), "Double-click to open the file manager");
    EXPECT_EQ(Name(bar.Logo()), "Logo");
    EXPECT_EQ(Name(bar.Recycle()), "Recycler");
    EXPECT_EQ(bar.Recycle().ToolTipText(), "");
    EXPECT_EQ(bar.ClockOverlay().ToolTipText(), "Wednesday, May 15, 2024 10:05 AM");
    EXPECT_EQ(Name(bar.ClockOverlay()), "Clock, 10:05 AM");
}

// The clock's texts follow the time at each tick, in the user's own locale.
TEST_F(BarTipsTest, TheClockGivesTheDateAndTimeInTheUsersLocale)
{
    const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    Time.Time = {2024, 12, 31, 3, 23, 59, 0};
    Form1& bar = ShowBar(1);
    EXPECT_EQ(bar.ClockOverlay().ToolTipText(), "Dienstag, 31. Dezember 2024 23:59");
    Time.Time = {2025, 1, 1, 4, 0, 0, 0};
    bar.Face().UpdateClock();
    EXPECT_EQ(bar.ClockOverlay().ToolTipText(), "Mittwoch, 1. Januar 2025 00:00");
    EXPECT_EQ(Name(bar.ClockOverlay()), "Clock, 00:00");
}

// The user's entries are renamed by a rebuild; a button whose entry has no name shows no tooltip.
TEST_F(BarTipsTest, ARebuiltBarNamesItsButtonsAfresh)
{
    std::vector<ButtonEntry> entries = Entries(2);
    entries[1].Name = "";
    LoadBar({"Flat", 0, 0, entries});
    EXPECT_EQ(Bar().ButtonImage(1).ToolTipText(), "");
    entries[1].Name = "Terminal";
    LoadBar({"Flat", 0, 0, entries});
    EXPECT_EQ(Bar().ButtonImage(1).ToolTipText(), "Terminal");
    EXPECT_EQ(Bar().IconImage(1).ToolTipText(), "Terminal");
}

TEST_F(BarTipsTest, TheTipShowsWhenTheMouseRestsOnAButton)
{
    ShowBar(2);
    RestAt({32, 3 * 64 + 32}); // the second user button's icon
    EXPECT_TRUE(TipShows("Button 1"));
    RestAt({32, 20}); // the logo
    EXPECT_TRUE(TipShows("Double-click to open the file manager"));
}

// A button whose program is a desktop entry is called by the entry's name in the user's language once the
// icon workers have read it, and by the language of the next rebuild after that; where the entry cannot be
// read or has no name, the stored name stays. The stored name is the model's, and so the dialog's.
TEST_F(BarTipsTest, AnEntrysButtonIsCalledByTheEntrysNameInTheUsersLanguage)
{
    Dir.Write("ship.desktop", "[Desktop Entry]\nType=Application\nName=Ship\nName[de]=Deutscher Name\n"
                              "Exec=ship\n");
    Dir.Write("nameless.desktop", "[Desktop Entry]\nType=Application\nExec=ship\n");
    Dir.Write("broken.desktop", "[Desktop Entry]\nType=Application\nName=Broken\nTerminal=maybe\n");
    std::vector<ButtonEntry> entries = Entries(4);
    entries[0].ProgramPath = Dir.File("ship.desktop");
    entries[1].ProgramPath = "nameless.desktop"; // beside the settings file
    entries[2].ProgramPath = Dir.File("broken.desktop");
    const auto iconsShown = [this] {
        for (int slot = 0; slot < 4; ++slot) {
            const PicturePtr picture = Bar().IconImage(slot).Picture();
            if (!picture || picture->Origin().Path != "/icons/" + std::to_string(slot) + ".png")
                return false;
        }
        return true;
    };
    const auto calledBy = [this](int slot, const std::string& name) {
        EXPECT_EQ(Bar().ButtonImage(slot).ToolTipText(), name) << slot;
        EXPECT_EQ(Bar().IconImage(slot).ToolTipText(), name) << slot;
        EXPECT_EQ(Name(Bar().IconImage(slot)), name) << slot;
    };
    {
        const ScopedVariable language("LANGUAGE", "de");
        ShowBar(entries);
        ASSERT_TRUE(QTest::qWaitFor(iconsShown, 5000)) << "every icon was handed over, and its name with it";
        calledBy(0, "Deutscher Name");
        for (int slot : {1, 2, 3})
            calledBy(slot, "Button " + std::to_string(slot));
        RestAt({32, 2 * 64 + 32}); // the first user button's icon
        EXPECT_TRUE(TipShows("Deutscher Name"));
        EXPECT_EQ(Model.Entries[0].Name, "Button 0");
    }
    const ScopedVariable language("LANGUAGE", std::nullopt);
    const ScopedVariable all("LC_ALL", "C");
    ShowBar(entries);
    ASSERT_TRUE(QTest::qWaitFor(iconsShown, 5000));
    calledBy(0, "Ship");
}

// While the logo is dragged no tooltip shows, however long the mouse rests; after the drag it shows again.
TEST_F(BarTipsTest, NoTipWhileDragging)
{
    ShowBar(2);
    Desk.Cursor = {990, 20};
    QTest::mousePress(Handle(), Qt::LeftButton, {}, {32, 20});
    ASSERT_NE(Model.DragState, 0);
    for (int y : {22, 26, 30}) {
        Desk.Cursor = {990, y};
        QTest::mouseMove(Handle(), {32, y});
    }
    AskForTipAt({32, 30});
    EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, {32, 30});
    EXPECT_EQ(Model.DragState, 0);
    RestAt({32, 34});
    EXPECT_TRUE(TipShows("Double-click to open the file manager"));
}

} // namespace
} // namespace mastline::testing
