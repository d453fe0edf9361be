// TabStripTest.cpp: tabs numbered from 1, selection from code without Click, the user's pick with it.
#include "forms/TabStrip.h"

#include "tests/forms/HostWindow.h"

#include <QTabBar>
#include <gtest/gtest.h>

namespace mastline::forms {
namespace {

using testing::HostWindow;

class Tabs : public ::testing::Test {
protected:
    Tabs()
    {
        strip.Move(150, 75, 6645, 4890);
        indexes.push_back(strip.AddTab("Appearance", "Configures general appearances"));
        indexes.push_back(strip.AddTab("Button Configuration", "Configures the buttons"));
        indexes.push_back(strip.AddTab("About", "Hidden Treasure..."));
        strip.Click = [this] { clicks.push_back(strip.SelectedIndex()); };
        host.Show();
    }
    QTabBar& Bar() { return *strip.Widget()->findChild<QTabBar*>(); }

    HostWindow host;
    TabStrip strip {host.Widget()};
    std::vector<int> indexes;
    std::vector<int> clicks;
};

TEST_F(Tabs, AreNumberedFromOneWithTheirCaptionsAndToolTipsAndTheFirstSelected)
{
    EXPECT_EQ(indexes, (std::vector<int> {1, 2, 3}));
    EXPECT_EQ(strip.TabCount(), 3);
    EXPECT_EQ(strip.TabCaption(2), "Button Configuration");
    EXPECT_EQ(strip.TabToolTip(3), "Hidden Treasure...");
    EXPECT_EQ(strip.TabCaption(0), "");
    EXPECT_EQ(strip.TabToolTip(4), "");
    EXPECT_EQ(strip.SelectedIndex(), 1);
    EXPECT_TRUE(clicks.empty()) << "adding tabs is no pick";
}

TEST_F(Tabs, SelectingFromCodeRaisesNoClickAndAnIndexOutsideIsIgnored)
{
    strip.SetSelectedIndex(3);
    EXPECT_EQ(strip.SelectedIndex(), 3);
    strip.SetSelectedIndex(0);
    strip.SetSelectedIndex(4);
    EXPECT_EQ(strip.SelectedIndex(), 3);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Tabs, TheUsersPickRaisesClickWithTheNewIndex)
{
    QTest::mouseClick(&Bar(), Qt::LeftButton, Qt::NoModifier, Bar().tabRect(1).center());
    EXPECT_EQ(clicks, std::vector<int> {2});
    Bar().setFocus();
    QTest::keyClick(&Bar(), Qt::Key_Right);
    EXPECT_EQ(clicks, (std::vector<int> {2, 3}));
}

TEST(TabStrip, WithoutTabsNothingIsSelected)
{
    HostWindow host;
    TabStrip strip(host.Widget());
    EXPECT_EQ(strip.SelectedIndex(), 0);
    strip.SetSelectedIndex(1);
    EXPECT_EQ(strip.SelectedIndex(), 0);
}

} // namespace
} // namespace mastline::forms
