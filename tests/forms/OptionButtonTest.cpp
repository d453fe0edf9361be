// OptionButtonTest.cpp: option buttons are exclusive within their container only, and raise Click.
#include "forms/OptionButton.h"

#include "forms/Frame.h"
#include "tests/forms/HostWindow.h"

#include <array>
#include <gtest/gtest.h>

namespace mastline::forms {
namespace {

using testing::HostWindow;

// Two frames, as on the appearance page: three texture options and two start-state options.
class OptionGroups : public ::testing::Test {
protected:
    OptionGroups()
    {
        textures.Move(3000, 2700, 3345, 1590);
        states.Move(3000, 75, 3330, 2565);
        for (int i = 0; i < 3; ++i) {
            texture[i] = std::make_unique<OptionButton>(textures.Inner());
            texture[i]->Move(240, 450 + 300 * i, 1575, 255);
            texture[i]->Click = [this, i] { clicks.push_back(i); };
        }
        for (int i = 0; i < 2; ++i) {
            state[i] = std::make_unique<OptionButton>(states.Inner());
            state[i]->Move(975, 825 + 525 * i, 1215, 315);
            state[i]->Click = [this, i] { clicks.push_back(10 + i); };
        }
        texture[2]->SetValue(true);
        state[0]->SetValue(true);
        clicks.clear();
        host.Show();
    }
    std::vector<bool> Values() const
    {
        return {texture[0]->Value(), texture[1]->Value(), texture[2]->Value(), state[0]->Value(),
                state[1]->Value()};
    }

    HostWindow host;
    Frame textures {host.Widget()};
    Frame states {host.Widget()};
    std::array<std::unique_ptr<OptionButton>, 3> texture;
    std::array<std::unique_ptr<OptionButton>, 2> state;
    std::vector<int> clicks;
};

TEST_F(OptionGroups, SelectingFromCodeClearsOnlyItsOwnFrameAndClicks)
{
    texture[1]->SetValue(true);
    EXPECT_EQ(Values(), (std::vector<bool> {false, true, false, true, false}));
    state[1]->SetValue(true);
    EXPECT_EQ(Values(), (std::vector<bool> {false, true, false, false, true}));
    EXPECT_EQ(clicks, (std::vector<int> {1, 11}));
}

TEST_F(OptionGroups, SelectingTheSelectedButtonFromCodeRaisesNothing)
{
    texture[2]->SetValue(true);
    EXPECT_TRUE(texture[2]->Value());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(OptionGroups, ClearingFromCodeLeavesTheGroupEmptyWithoutClick)
{
    texture[2]->SetValue(false);
    EXPECT_EQ(Values(), (std::vector<bool> {false, false, false, true, false}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(OptionGroups, AUserClickSelectsAndClicksEvenOnTheSelectedButton)
{
    QTest::mouseClick(texture[0]->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    EXPECT_EQ(Values(), (std::vector<bool> {true, false, false, true, false}));
    QTest::mouseClick(texture[0]->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    EXPECT_TRUE(texture[0]->Value());
    EXPECT_EQ(clicks, (std::vector<int> {0, 0}));
}

} // namespace
} // namespace mastline::forms
