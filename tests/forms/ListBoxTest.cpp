// ListBoxTest.cpp: the list box's lines and selection, and when it raises Click.
#include "forms/ListBox.h"

#include "tests/forms/HostWindow.h"

#include <QListWidget>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace mastline::forms {
namespace {

using testing::HostWindow;
using testing::ViewOf;

// A list of four lines with the third selected, recording the selection each Click sees.
class ListBoxFixture {
public:
    ListBoxFixture()
    {
        list.Move(75, 225, 3135, 4110);
        for (const char* line : {"zero", "one", "two", "three"})
            list.AddItem(line);
        list.SetListIndex(2);
        list.Click = [this] { clicks.push_back(list.ListIndex()); };
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        lines.reserve(static_cast<std::size_t>(list.ListCount()));
        for (int i = 0; i < list.ListCount(); ++i)
            lines.push_back(list.List(i));
        return lines;
    }

    HostWindow host;
    ListBox list {host.Widget()};
    std::vector<int> clicks; // ListIndex() as each Click handler saw it
};

struct CodeCase {
    const char* Name;
    std::function<void(ListBox&)> Operation;
    std::vector<std::string> Lines;
    int Selected;
    std::vector<int> Clicks;
};

void PrintTo(const CodeCase& c, std::ostream* out)
{
    *out << c.Name;
}

class ListBoxFromCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(ListBoxFromCode, ChangesLinesSelectionAndClicksAsAListBoxDoes)
{
    ListBoxFixture f;
    GetParam().Operation(f.list);
    EXPECT_EQ(f.Lines(), GetParam().Lines);
    EXPECT_EQ(f.list.ListIndex(), GetParam().Selected);
    EXPECT_EQ(f.clicks, GetParam().Clicks);
}

const std::vector<std::string> kFour {"zero", "one", "two", "three"};

INSTANTIATE_TEST_SUITE_P(
    Operations, ListBoxFromCode,
    ::testing::Values(
        CodeCase {"SelectAnotherLineClicksAtOnce", [](ListBox& l) { l.SetListIndex(0); }, kFour, 0, {0}},
        CodeCase {"SelectTheSelectedLineClicksAgain", [](ListBox& l) { l.SetListIndex(2); }, kFour, 2, {2}},
        CodeCase {"MinusOneClearsWithoutClick", [](ListBox& l) { l.SetListIndex(-1); }, kFour, -1, {}},
        CodeCase {"OutsideTheListChangesNothing",
                  [](ListBox& l) {
                      l.SetListIndex(4);
                      l.SetListIndex(-2);
                  },
                  kFour,
                  2,
                  {}},
        CodeCase {"RemoveTheSelectedLineLeavesNothingSelected",
                  [](ListBox& l) { l.RemoveItem(2); },
                  {"zero", "one", "three"},
                  -1,
                  {}},
        CodeCase {"RemoveTheSelectedLastLineLeavesNothingSelected",
                  [](ListBox& l) {
                      l.SetListIndex(3);
                      l.RemoveItem(3);
                  },
                  {"zero", "one", "two"},
                  -1,
                  {3}},
        CodeCase {"RemoveALineAboveMovesTheSelectionWithItsLine",
                  [](ListBox& l) { l.RemoveItem(0); },
                  {"one", "two", "three"},
                  1,
                  {}},
        CodeCase {"RemoveALineBelowKeepsTheSelection",
                  [](ListBox& l) { l.RemoveItem(3); },
                  {"zero", "one", "two"},
                  2,
                  {}},
        CodeCase {"RemoveOutsideTheListChangesNothing", [](ListBox& l) { l.RemoveItem(4); }, kFour, 2, {}},
        CodeCase {"AddItemAppendsAndKeepsTheSelection",
                  [](ListBox& l) { l.AddItem("New Button"); },
                  {"zero", "one", "two", "three", "New Button"},
                  2,
                  {}},
        CodeCase {"SetListReplacesALineAndKeepsTheSelection",
                  [](ListBox& l) {
                      l.SetList(2, "");
                      l.SetList(9, "ignored");
                  },
                  {"zero", "one", "", "three"},
                  2,
                  {}},
        CodeCase {"RemoveThenSelectClicksOnceForTheNewLine",
                  [](ListBox& l) {
                      l.RemoveItem(2);
                      l.SetListIndex(2);
                  },
                  {"zero", "one", "three"},
                  2,
                  {2}}),
    [](const auto& testInfo) { return std::string(testInfo.param.Name); });

TEST(ListBoxLines, AnEmptyListHasNoSelectionAndNoLines)
{
    HostWindow host;
    ListBox list(host.Widget());
    int clicks = 0;
    list.Click = [&] { ++clicks; };
    list.SetListIndex(0);
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.List(0), "");
    EXPECT_EQ(clicks, 0);
}

// The selection refresh of a list editor sets the selection again from inside Click: it must nest.
TEST(ListBoxLines, AClickHandlerMaySelectFromCode)
{
    ListBoxFixture f;
    std::vector<int> seen;
    f.list.Click = [&] {
        seen.push_back(f.list.ListIndex());
        if (f.list.ListIndex() == 0)
            f.list.SetListIndex(1);
    };
    f.list.SetListIndex(0);
    EXPECT_EQ(seen, (std::vector<int> {0, 1}));
    EXPECT_EQ(f.list.ListIndex(), 1);
}

class ListBoxByUser : public ::testing::Test {
protected:
    ListBoxByUser() { f.host.Show(); }
    QListWidget& View() { return ViewOf<QListWidget>(f.list); }
    QPoint LineCentre(int line) { return View().visualItemRect(View().item(line)).center(); }
    ListBoxFixture f;
};

TEST_F(ListBoxByUser, ClickingAnotherLineRaisesClickWithTheNewSelection)
{
    QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::NoModifier, LineCentre(0));
    EXPECT_EQ(f.clicks, std::vector<int> {0});
    QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::NoModifier, LineCentre(0));
    EXPECT_EQ(f.clicks, std::vector<int> {0}) << "the selection did not change";
}

TEST_F(ListBoxByUser, ArrowKeysMoveTheSelectionAndRaiseClick)
{
    View().setFocus();
    QTest::keyClick(&View(), Qt::Key_Down);
    QTest::keyClick(&View(), Qt::Key_Down); // already at the last line
    QTest::keyClick(&View(), Qt::Key_Home);
    EXPECT_EQ(f.clicks, (std::vector<int> {3, 0}));
}

// Qt's own single selection lets the user clear it; a list box keeps its line selected.
TEST_F(ListBoxByUser, TheUserCannotClearTheSelection)
{
    QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::ControlModifier, LineCentre(2));
    EXPECT_EQ(f.list.ListIndex(), 2) << "control-click on the selected line";
    const QPoint belowTheLines(10, View().visualItemRect(View().item(3)).bottom() + 40);
    QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::NoModifier, belowTheLines);
    EXPECT_EQ(f.list.ListIndex(), 2) << "click below the last line";
    View().setFocus();
    QTest::keyClick(&View(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(f.list.ListIndex(), 2) << "control-space";
    EXPECT_TRUE(f.clicks.empty());
    testing::ReleaseModifierKeys(View().window()->windowHandle());
}

TEST_F(ListBoxByUser, AfterRemovingTheSelectedLineTheUsersPickIsAClick)
{
    f.list.RemoveItem(2);
    QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::NoModifier, LineCentre(2));
    EXPECT_EQ(f.clicks, std::vector<int> {2});
    EXPECT_EQ(f.list.List(2), "three");
}

} // namespace
} // namespace mastline::forms
