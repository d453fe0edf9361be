// AboutPageTest.cpp: the hidden mode switched on the page, then Cancel, OK or Apply.
#include "tests/configdialog/DialogFixture.h"

namespace mastline::testing {
namespace {

using AboutPageTest = DialogTest;

// The pair switches the mode on with kOnFirst in Text4 and kOnSecond in Text5. The same two texts
// in swapped boxes serve as the wrong words below, so these tests depend on which box each text
// goes into.
constexpr const char* kOnFirst = "lanternswayovermud";
constexpr const char* kOnSecond = "  PaperBoatsDriftPastTheQuietGrayHarbours ";

TEST_F(AboutPageTest, LoadShowsTheNoticeAndTheModeOfTheFile)
{
    // The value has to match exactly: "144" shows the switched-on page with picture 19, while its
    // neighbour "145" gives the same page as "0", with picture 11. A test for "not zero" or "at
    // least 144" would fail on the last row.
    const struct {
        std::string hidden;
        int logo;
        std::string label10, command5;
    } cases[] = {{"0", 11, "Type In The Magic Words!", "Make It Happen!"},
                 {"144", 19, "It's done, Clever Boy. Now undo it.", "Make it Unhappen"},
                 {"145", 11, "Type In The Magic Words!", "Make It Happen!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hidden);
        WriteSettings(SettingsLines("Flat", "0", c.hidden, 0));
        ConfigForm& form = Open();
        AboutPage& page = form.About();
        EXPECT_TRUE(page.Image1().Picture()->IsFrom(kForm1Buttons, c.logo));
        EXPECT_EQ(page.Label10().Caption(), c.label10);
        EXPECT_EQ(page.Command5().Caption(), c.command5);
        EXPECT_EQ(form.Caption(), "Mastline Configuration");
        EXPECT_TRUE(page.Text4().Enabled());
        EXPECT_TRUE(page.Command5().Enabled());
        for (int line = 0; line < 5; ++line)
            EXPECT_FALSE(page.NoticeLabel(line).Caption().empty()) << "notice line " << line;
        // Drops this dialog so that the next row's Open() loads the file written for that row.
        dialog.reset();
        Settle();
    }
}

TEST_F(AboutPageTest, WrongWordsEmptyTheBoxesAndChangeNothingElse)
{
    WriteSettings(SettingsLines("Flat", "0", "0", 0));
    ConfigForm& form = Open();
    SelectTab(3);
    AboutPage& page = form.About();
    // Both texts are valid but sit in each other's box, so the click has to refuse them as a pair.
    Type(page.Text4(), kOnSecond);
    Type(page.Text5(), kOnFirst);
    Click(page.Command5());
    EXPECT_EQ(page.Text4().Text(), "");
    EXPECT_EQ(page.Text5().Text(), "");
    EXPECT_TRUE(page.Text4().Enabled());
    EXPECT_EQ(page.Label10().Caption(), "Type In The Magic Words!");
    EXPECT_EQ(model.HiddenMode, 0);
}

TEST_F(AboutPageTest, SwitchOnThenCancelOKOrApply)
{
    enum class Then { Cancel, OK, Apply };
    // The row holds what the page shows once the choice has taken effect. For Cancel and OK that
    // is a newly opened dialog, for Apply the dialog that stayed open. The button caption differs
    // between the two routes: "Make it Unhappen" after reopening, "Make It Unhappen!" after Apply.
    const struct {
        const char* name;
        Then then;
        std::string savedLine;
        std::string label10, command5;
        int logo;
    } cases[] = {
        {"Cancel", Then::Cancel, "0", "Type In The Magic Words!", "Make It Happen!", 11},
        {"OK", Then::OK, "144", "It's done, Clever Boy. Now undo it.", "Make it Unhappen", 19},
        {"Apply", Then::Apply, "144", "It's done, Clever Boy. Now undo it.", "Make It Unhappen!", 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings(SettingsLines("Flat", "0", "0", 0));
        ConfigForm& form = Open();
        SelectTab(3);
        AboutPage& page = form.About();
        Type(page.Text4(), kOnFirst);
        Type(page.Text5(), kOnSecond);
        Click(page.Command5());
        // The click changes the model at once, before anything is saved. After Cancel the model
        // has therefore held 144 while the file still says "0", and the reopened page must follow
        // the file.
        EXPECT_EQ(model.HiddenMode, 144);
        EXPECT_EQ(page.Command5().Caption(), "Oh you did it!");
        EXPECT_EQ(page.Label10().Caption(), "Yahoo! Something Happened. What?");
        EXPECT_EQ(form.Caption(), "Spit In The Face of Law!");
        EXPECT_TRUE(page.Image1().Picture()->IsFrom(kForm1Buttons, 19));
        EXPECT_FALSE(page.Text4().Enabled());
        EXPECT_FALSE(page.Text5().Enabled());
        EXPECT_FALSE(page.Command5().Enabled());
        EXPECT_EQ(page.Text4().Text(), "");

        if (c.then == Then::Apply) {
            Click(form.Command2());
            EXPECT_EQ(FileLines().at(8), c.savedLine);
            // The same page, reset from the value read back.
            EXPECT_EQ(page.Label10().Caption(), c.label10);
            EXPECT_EQ(page.Command5().Caption(), c.command5);
            EXPECT_EQ(form.Caption(), "Mastline Configuration");
            EXPECT_TRUE(page.Text4().Enabled());
            EXPECT_TRUE(page.Command5().Enabled());
            // The mode can now be switched off again.
            Type(page.Text4(), " 94");
            Type(page.Text5(), "silverfernsundersnow");
            Click(page.Command5());
            // Switching off also acts on the model alone until a save. No save follows here, so
            // the 144 written by Apply stays in the file until a later case writes its own
            // settings.
            EXPECT_EQ(model.HiddenMode, 0);
            EXPECT_EQ(form.Caption(), "Succumb To Law And Order!");
            EXPECT_TRUE(page.Image1().Picture()->IsFrom(kForm1Buttons, 11));
        } else {
            Click(c.then == Then::OK ? form.Command1() : form.Command3());
            Settle();
            EXPECT_EQ(FileLines().at(8), c.savedLine);
            AboutPage& next = Open().About();
            EXPECT_EQ(next.Label10().Caption(), c.label10);
            EXPECT_EQ(next.Command5().Caption(), c.command5);
            EXPECT_TRUE(next.Image1().Picture()->IsFrom(kForm1Buttons, c.logo));
        }
        // Covers both branches: the dialog kept open by Apply and the second one opened after
        // Cancel or OK.
        dialog.reset();
        Settle();
    }
}

} // namespace
} // namespace mastline::testing
