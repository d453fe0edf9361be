// FormTest.cpp: a form's twips geometry, fixed size, border styles, icon and close box.
#include "forms/Form.h"

#include "tests/forms/HostWindow.h"

#include <QPixmap>
#include <gtest/gtest.h>

namespace mastline::forms {
namespace {

// The twips size is the outer size; the client area is that less the style's borders and title bar.
TEST(Form, GeometryReadsBackInTwipsAndTheClientAreaIsTheOuterSizeLessTheFrame)
{
    Form form(FormStyle::FixedToolWindow);
    // At 15 twips per pixel the outer size is 446 by 126 pixels. The tool window's frame takes 6
    // from the width and 20 from the height, which leaves the 440 by 106 expected below.
    form.Move(5145, 1620, 6690, 1890);
    form.Show();
    EXPECT_EQ(form.Left(), 5145);
    EXPECT_EQ(form.Top(), 1620);
    EXPECT_EQ(form.Width(), 6690);
    EXPECT_EQ(form.Height(), 1890);
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(form.Window().minimumSize(), QSize(440, 106));
    EXPECT_EQ(form.Window().maximumSize(), QSize(440, 106)) << "the user cannot resize it";
    // 5145 / 15 is 343 and 1620 / 15 is 108; the place, unlike the size, has nothing taken off.
    EXPECT_EQ(form.Window().pos(), QPoint(343, 108));

    Form dialog(FormStyle::FixedDialog);
    // 469 by 397 pixels outside. The borders take 6 again, but this style's title bar is taller,
    // so 25 come off the height.
    dialog.Move(0, 0, 7035, 5955);
    EXPECT_EQ(dialog.Window().minimumSize(), QSize(463, 372));
    Form bar(FormStyle::Borderless);
    // Without a border nothing is taken off: 960 / 15 is 64 and 2880 / 15 is 192.
    bar.Move(0, 0, 960, 2880);
    EXPECT_EQ(bar.Window().minimumSize(), QSize(64, 192));
}

struct StyleCase {
    FormStyle Style;
    Qt::WindowType Type;
    bool CloseBox;
};

void PrintTo(const StyleCase& c, std::ostream* out)
{
    *out << "style " << static_cast<int>(c.Style);
}

class FormStyles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(FormStyles, GiveTheBorderWithoutMinimizeOrMaximize)
{
    Form form(GetParam().Style);
    const Qt::WindowFlags flags = form.Window().windowFlags();
    // The type is compared as a whole under the mask, because Qt::Tool contains the bits of
    // Qt::Dialog and a test of single flags could not tell them apart.
    EXPECT_EQ(flags & Qt::WindowType_Mask, GetParam().Type);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), GetParam().CloseBox);
}

// Tool window and borderless form share the Qt::Tool type, so the close box is what tells these
// two rows apart.
INSTANTIATE_TEST_SUITE_P(Styles, FormStyles,
                         ::testing::Values(StyleCase {FormStyle::FixedDialog, Qt::Dialog, true},
                                           StyleCase {FormStyle::FixedToolWindow, Qt::Tool, true},
                                           StyleCase {FormStyle::Borderless, Qt::Tool, false}));

TEST(Form, CaptionAndIconReadBack)
{
    Form form(FormStyle::FixedDialog);
    // The angle brackets check that the caption is kept as plain text.
    form.SetCaption("Converts Rev <23 INI file to Rev >31");
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    form.SetIcon(QIcon(picture));
    EXPECT_EQ(form.Caption(), "Converts Rev <23 INI file to Rev >31");
    EXPECT_FALSE(form.Window().windowIcon().isNull());
}

TEST(Form, TheCloseBoxRaisesCloseBoxAndHidesTheWindow)
{
    Form form(FormStyle::FixedToolWindow);
    form.Move(0, 0, 3000, 1500);
    int closes = 0;
    form.CloseBox = [&] { ++closes; };
    form.Show();
    ASSERT_TRUE(form.IsShown());
    // Closing the window from Qt sends it the same close event as the user's click on the close
    // box.
    form.Window().close();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(form.IsShown());
}

} // namespace
} // namespace mastline::forms
