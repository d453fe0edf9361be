// CheckBoxTest.cpp: the check box's Value, and a ticked box in a disabled frame that nothing clears.
#include "forms/CheckBox.h"

#include "forms/Frame.h"
#include "tests/forms/HostWindow.h"

#include <gtest/gtest.h>

namespace mastline::forms {
namespace {

using testing::HostWindow;

TEST(CheckBox, ValueIsZeroOrOne)
{
    HostWindow host;
    CheckBox box(host.Widget());
    EXPECT_EQ(box.Value(), 0);
    for (const auto& [set, read] : std::vector<std::pair<int, int>> {{1, 1}, {0, 0}, {2, 1}, {-1, 1}}) {
        box.SetValue(set);
        EXPECT_EQ(box.Value(), read) << "set " << set;
    }
}

TEST(CheckBox, TheUserTogglesAnEnabledBox)
{
    HostWindow host;
    CheckBox box(host.Widget());
    box.Move(0, 0, 1215, 195);
    host.Show();
    QTest::mouseClick(box.Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    EXPECT_EQ(box.Value(), 1);
}

TEST(CheckBox, ATickedBoxInADisabledFrameCannotBeClearedByMouseOrKeys)
{
    HostWindow host;
    Frame frame(host.Widget());
    frame.Move(75, 75, 2775, 4215);
    frame.SetEnabled(false);
    CheckBox clock(frame.Inner());
    clock.Move(225, 1500, 1215, 195);
    clock.SetCaption("Clock");
    clock.SetValue(1);
    host.Show();
    QTest::mouseClick(clock.Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    clock.Widget()->setFocus();
    QTest::keyClick(clock.Widget(), Qt::Key_Space);
    EXPECT_EQ(clock.Value(), 1);
    EXPECT_EQ(clock.Caption(), "Clock");
}

} // namespace
} // namespace mastline::forms
