// ContainerTest.cpp: frames and picture boxes: enabling, hiding and stacking what they hold.
#include "forms/Frame.h"
#include "forms/PictureBox.h"
#include "forms/TextBox.h"
#include "tests/forms/HostWindow.h"

#include <gtest/gtest.h>

namespace mastline::forms {
namespace {

using testing::HostWindow;

// Tests that a container's state reaches the controls inside it without overwriting what was set
// on those controls. Children are created on the container's Inner() widget, so Qt passes
// disabling and hiding down to them. The tests compare two views of each child: the Qt widget,
// which shows the combined effect, and the control's own property, which keeps its own setting.
// Stacking is checked by asking the host which widget lies at a point that both picture boxes
// cover.
TEST(Frame, ADisabledFrameDisablesItsControlsAndTheirOwnStateSurvives)
{
    HostWindow host;
    Frame frame(host.Widget());
    frame.SetCaption("Default Buttons");
    TextBox enabledBox(frame.Inner());
    TextBox disabledBox(frame.Inner());
    disabledBox.SetEnabled(false);

    frame.SetEnabled(false);
    EXPECT_FALSE(enabledBox.Widget()->isEnabled());
    EXPECT_TRUE(enabledBox.Enabled()) << "the control keeps what was set on it";

    frame.SetEnabled(true);
    EXPECT_TRUE(enabledBox.Widget()->isEnabled());
    EXPECT_FALSE(disabledBox.Widget()->isEnabled()) << "a control disabled by itself stays so";
    EXPECT_EQ(frame.Caption(), "Default Buttons");
}

// The three pages of a dialog lie over one another; the one in front is what the user sees and clicks.
TEST(PictureBox, TheBoxInFrontTakesThePlaceAndHidingABoxHidesItsControls)
{
    HostWindow host;
    PictureBox first(host.Widget());
    PictureBox second(host.Widget());
    TextBox inFirst(first.Inner());
    for (PictureBox* box : {&first, &second})
        box->Move(225, 450, 6375, 4335);
    host.Show();
    // Both boxes start at pixel 15, 30 and are 425 by 289 pixels, so this point lies inside both.
    const QPoint middle(200, 150);
    EXPECT_EQ(host.Widget().childAt(middle), second.Widget()) << "the later box lies on top";

    first.ZOrder(ZPosition::Front);
    EXPECT_EQ(host.Widget().childAt(middle), first.Widget());
    first.ZOrder(ZPosition::Back);
    EXPECT_EQ(host.Widget().childAt(middle), second.Widget());

    // Brought to the front again first, so that hiding it is what uncovers the second box.
    first.ZOrder(ZPosition::Front);
    first.SetVisible(false);
    EXPECT_EQ(host.Widget().childAt(middle), second.Widget());
    EXPECT_FALSE(inFirst.Widget()->isVisible());
    EXPECT_TRUE(inFirst.Visible());
    first.SetVisible(true);
    EXPECT_TRUE(inFirst.Widget()->isVisible());
}

} // namespace
} // namespace mastline::forms
