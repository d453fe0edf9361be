// AppearancePageTest.cpp: the texture and start state from the file, their options, and the saved lines.
#include "tests/configdialog/DialogFixture.h"

#include <QTest>

namespace mastline::testing {
namespace {

using AppearancePageTest = DialogTest;

TEST_F(AppearancePageTest, FileValuesSelectOptionsAndOKWritesThemBack)
{
    // Texture names match exactly, so "marble", "METAL", "Marble " with its trailing blank and an
    // empty line all fall back to Flat. For the start state, "1.9" is cut to 1 and selects option
    // 1; rounding would give 2, which selects option 0 as the "2" row shows. OK writes the option
    // in force, not the text that was read, so "-1" comes back as "0".
    const struct {
        std::string texture, startup;
        int textureOption, sample, startOption;
        std::string savedTexture, savedStartup;
    } cases[] = {
        {"Marble", "1", 2, 20, 1, "Marble", "1"}, {"Metal", "0", 1, 10, 0, "Metal", "0"},
        {"Flat", "2", 0, 5, 0, "Flat", "0"},      {"marble", "-1", 0, 5, 0, "Flat", "0"},
        {"METAL", "1.9", 0, 5, 1, "Flat", "1"},   {"Marble ", "0", 0, 5, 0, "Flat", "0"},
        {"", "0", 0, 5, 0, "Flat", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("texture \"" + c.texture + "\", start state " + c.startup);
        WriteSettings(SettingsLines(c.texture, c.startup, "0", 0));
        AppearancePage& page = Open().Appearance();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(page.Option1(i).Value(), i == c.textureOption) << "Option1(" << i << ")";
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(page.Option2(i).Value(), i == c.startOption) << "Option2(" << i << ")";
        EXPECT_TRUE(page.ButtonSample().Picture()->IsFrom(kForm1Buttons, c.sample));
        Click(Form().Command1());
        EXPECT_EQ(FileLines().at(2), c.savedTexture);
        EXPECT_EQ(FileLines().at(6), c.savedStartup);
        Settle();
        // OK must have closed the dialog by now. The assertion ends the test otherwise, because
        // the next row would write its file and call Open() with the old dialog still there.
        ASSERT_EQ(dialog, nullptr);
    }
}

TEST_F(AppearancePageTest, TextureClickChangesOnlyTheSampleUntilSaved)
{
    WriteSettings(SettingsLines("Flat", "0", "0", 0));
    const std::string before = FileBytes();
    AppearancePage& page = Open().Appearance();
    // Option 2 is clicked twice to show that a click on the selected option keeps it selected. The
    // list ends on option 1, not the saved option 0, so the reopened page can tell a dropped
    // choice from a saved one.
    const struct {
        int option, sample;
    } clicks[] = {{1, 10}, {2, 20}, {2, 20}, {0, 5}, {1, 10}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.option);
        ClickCaption(page.Option1(c.option));
        EXPECT_TRUE(page.Option1(c.option).Value());
        EXPECT_TRUE(page.ButtonSample().Picture()->IsFrom(kForm1Buttons, c.sample));
    }
    // The choice lives in the options alone so far; the model still holds the texture that was
    // loaded.
    EXPECT_EQ(model.Texture, "Flat");
    Click(Form().Command3());
    EXPECT_EQ(FileBytes(), before);
    Settle();
    EXPECT_TRUE(Open().Appearance().Option1(0).Value());
}

TEST_F(AppearancePageTest, DefaultButtonsAreTickedAndNothingClearsThem)
{
    WriteSettings(SettingsLines("Flat", "0", "0", 0));
    AppearancePage& page = Open().Appearance();
    EXPECT_FALSE(page.Frame3().Enabled());
    EXPECT_TRUE(page.ClockVerify().Picture()->IsFrom(kForm1Buttons, 7));
    EXPECT_TRUE(page.RecycleVerify().Picture()->IsFrom(kForm1Buttons, 9));
    for (forms::CheckBox* box : {&page.Check2(), &page.Check3()}) {
        SCOPED_TRACE(box->Caption());
        // A click and then the space key are both tried, since either would toggle an enabled
        // check box. The value has to stay 1.
        ClickCaption(*box);
        QTest::keyClick(box->Widget(), Qt::Key_Space);
        EXPECT_EQ(box->Value(), 1);
        EXPECT_FALSE(box->Widget()->isEnabled());
    }
    EXPECT_EQ(page.Check2().Caption(), "Clock");
    EXPECT_EQ(page.Check3().Caption(), "Recycler");
}

} // namespace
} // namespace mastline::testing
