// ChangedOnDiskTest.cpp: OK and Apply ask before they write over a settings file that another program
// changed since the bar read it, and do what the answer says.
#include "bar/Form1.h"
#include "bar/MastlineApp.h"
#include "configdialog/ConfigDialog.h"
#include "configdialog/ConfigForm.h"
#include "tests/bar/AppFixture.h"

#include <QCoreApplication>
#include <filesystem>

namespace mastline::testing {
namespace {

enum class Command { OK, Apply };

class ChangedOnDisk : public AppFixture, public ::testing::WithParamInterface<Command> {
protected:
    // The bar on two buttons, the dialog open with an edit of its own, and the file then edited by hand.
    void EditOnBothSides()
    {
        WriteSettings({"Flat", 0, 0, Entries(2)});
        ASSERT_TRUE(App().Start());
        App().ShowConfigCentred();
        App().Model().Entries[0].Name = "XTerm from the dialog";
        SettingsContent byHand {"Marble", 0, 0, Entries(3)};
        byHand.Entries[0].Name = "XTerm edited by hand";
        WriteSettings(byHand);
        m_byHand = Dir.Read(kSettingsFileName);
    }
    void Press(Command command)
    {
        ConfigForm& form = DialogForm();
        (command == Command::OK ? form.Command1() : form.Command2()).Click();
    }
    std::vector<std::string> ListedNames()
    {
        std::vector<std::string> names;
        forms::ListBox& list = DialogForm().ButtonList().List1();
        names.reserve(static_cast<std::size_t>(list.ListCount()));
        for (int i = 0; i < list.ListCount(); ++i)
            names.push_back(list.List(i));
        return names;
    }
    // Lets the event loop destroy what the dialog put away.
    static void Settle() { QCoreApplication::processEvents(); }

    std::string m_byHand;
};

TEST_P(ChangedOnDisk, TheQuestionNamesTheFileAndOffersTwoAnswers)
{
    EditOnBothSides();
    Reporter.Answers = {Report::Answer::Second};
    Press(GetParam());
    ASSERT_EQ(Reporter.Count("question"), 1);
    EXPECT_NE(Reporter.Messages.back().Sentence.find(Dir.File(kSettingsFileName)), std::string::npos)
        << Reporter.Messages.back().Sentence;
    ASSERT_EQ(Reporter.Offered.size(), 1U);
    EXPECT_EQ(Reporter.Offered[0], (std::pair<std::string, std::string> {"Save over it", "Keep the file"}));
    Settle();
}

TEST_P(ChangedOnDisk, SaveOverItWritesTheDialogsSettings)
{
    EditOnBothSides();
    const int builds = Desk.Registrations;
    Reporter.Answers = {Report::Answer::First};
    Press(GetParam());
    EXPECT_EQ(Reporter.Count("question"), 1);
    EXPECT_NE(Dir.Read(kSettingsFileName), m_byHand);
    EXPECT_NE(Dir.Read(kSettingsFileName).find("XTerm from the dialog"), std::string::npos);
    EXPECT_EQ(Desk.Registrations, builds + 1) << "the bar was rebuilt from the saved file";
    EXPECT_EQ(App().Bar()->ButtonElements(), 2);
    EXPECT_EQ(App().Dialog() != nullptr, GetParam() == Command::Apply) << "OK closes, Apply does not";
    Settle();
}

TEST_P(ChangedOnDisk, KeepTheFileLeavesItAndShowsItInTheDialog)
{
    EditOnBothSides();
    const int builds = Desk.Registrations;
    Reporter.Answers = {Report::Answer::Second};
    Press(GetParam());
    Settle();

    EXPECT_EQ(Dir.Read(kSettingsFileName), m_byHand) << "not a byte written";
    EXPECT_EQ(Desk.Registrations, builds) << "the bar waits for the dialog";
    ASSERT_NE(App().Dialog(), nullptr);
    ASSERT_TRUE(App().Dialog()->IsLoaded());
    EXPECT_TRUE(App().Dialog()->EnsureLoaded().IsShown());
    EXPECT_EQ(ListedNames(), (std::vector<std::string> {"XTerm edited by hand", "Button 1", "Button 2"}));
    EXPECT_TRUE(DialogForm().Appearance().Option1(2).Value()) << "Marble, as the file says";
    EXPECT_EQ(App().Model().Entries[0].Name, "XTerm edited by hand");
    EXPECT_FALSE(App().Bar()->Enabled()) << "the dialog is still open";

    // The dialog now shows the file: the next press writes without asking.
    Press(GetParam());
    EXPECT_EQ(Reporter.Count("question"), 1);
    EXPECT_EQ(Desk.Registrations, builds + 1);
    EXPECT_EQ(App().Bar()->ButtonElements(), 3);
    EXPECT_EQ(App().Bar()->ButtonImage(0).ToolTipText(), "XTerm edited by hand");
    Settle();
}

TEST_P(ChangedOnDisk, AQuestionLeftUnansweredChangesNothing)
{
    EditOnBothSides();
    ConfigForm* form = &DialogForm();
    Press(GetParam()); // no answer given: Answer::None
    EXPECT_EQ(Reporter.Count("question"), 1);
    EXPECT_EQ(Dir.Read(kSettingsFileName), m_byHand);
    EXPECT_EQ(&DialogForm(), form) << "the same window, with its edits";
    EXPECT_EQ(App().Model().Entries[0].Name, "XTerm from the dialog");
    Settle();
}

TEST_P(ChangedOnDisk, AFileUnchangedOnDiskIsSavedWithoutAQuestion)
{
    WriteSettings({"Flat", 0, 0, Entries(2)});
    ASSERT_TRUE(App().Start());
    App().ShowConfigCentred();
    App().Model().Entries[0].Name = "XTerm from the dialog";
    Press(GetParam());
    EXPECT_EQ(Reporter.Count("question"), 0);
    EXPECT_NE(Dir.Read(kSettingsFileName).find("XTerm from the dialog"), std::string::npos);
    Settle();
}

// A removed file holds nothing that a save could overwrite.
TEST_P(ChangedOnDisk, AFileRemovedOnDiskIsWrittenAgainWithoutAQuestion)
{
    WriteSettings({"Flat", 0, 0, Entries(2)});
    ASSERT_TRUE(App().Start());
    App().ShowConfigCentred();
    std::filesystem::remove(Dir.File(kSettingsFileName));
    Press(GetParam());
    EXPECT_EQ(Reporter.Count("question"), 0);
    EXPECT_EQ(Dir.Read(kSettingsFileName), SettingsText({"Flat", 0, 0, Entries(2)}));
    Settle();
}

INSTANTIATE_TEST_SUITE_P(Commands, ChangedOnDisk, ::testing::Values(Command::OK, Command::Apply),
                         [](const ::testing::TestParamInfo<Command>& testInfo) {
                             return testInfo.param == Command::OK ? std::string("OK") : std::string("Apply");
                         });

} // namespace
} // namespace mastline::testing
