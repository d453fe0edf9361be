// RevliftOptionsTest.cpp: revlift takes one FILE or --user-settings, and none of the bar's other options.
#include "converter/RevliftOptions.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

TEST(RevliftOptions, TakesOneFileAndNothingElse)
{
    EXPECT_EQ(ReadRevliftOptions({}).File, std::nullopt);
    EXPECT_EQ(ReadRevliftOptions({"old/mastline.ini"}).File, "old/mastline.ini");
    EXPECT_EQ(ReadRevliftOptions({"--", "-old.ini"}).File, "-old.ini");

    const RevliftStart unknown = ReadRevliftOptions({"--settings-dir", "/tmp"});
    EXPECT_EQ(unknown.Decision.Action, StartAction::Refuse);
    EXPECT_EQ(unknown.Decision.Status, 2);
    EXPECT_EQ(ReadRevliftOptions({"a.ini", "b.ini"}).Decision.Action, StartAction::Refuse);
    // One FILE beside --help is fine; a second one, or an unknown option, is not.
    EXPECT_EQ(ReadRevliftOptions({"--help", "a.ini"}).Decision.Action, StartAction::Help);
    for (const auto& faulty : {std::vector<std::string> {"--version", "a.ini", "b.ini"},
                               std::vector<std::string> {"--help", "--bogus"},
                               std::vector<std::string> {"--help", "--user-settings", "a.ini"}}) {
        const RevliftStart refused = ReadRevliftOptions(faulty);
        EXPECT_EQ(refused.Decision.Action, StartAction::Refuse) << ::testing::PrintToString(faulty);
        EXPECT_EQ(refused.Decision.Status, 2) << ::testing::PrintToString(faulty);
    }

    for (const auto& both : {std::vector<std::string> {"--user-settings", "a.ini"},
                             std::vector<std::string> {"a.ini", "--user-settings"}}) {
        const RevliftStart refused = ReadRevliftOptions(both);
        EXPECT_EQ(refused.Decision.Action, StartAction::Refuse);
        EXPECT_EQ(refused.Decision.Status, 2);
        EXPECT_NE(refused.Decision.Text.find("FILE and --user-settings name two files"), std::string::npos)
            << refused.Decision.Text;
    }
}

// The menu entry starts revlift with --user-settings, so that it opens the file the bar's menu entry reads,
// not one in whatever folder the menu was started from.
TEST(RevliftOptions, UserSettingsOpensTheBarsUserFile)
{
    testing::TempDir config;
    const UserEnvironment environment {config.Path(), "/nonexistent-home"};
    const RevliftFile user = ChooseRevliftFile(ReadRevliftOptions({"--user-settings"}), environment);
    EXPECT_EQ(user.File, config.File("mastline/mastline.ini"));
    EXPECT_EQ(user.Problem, "");

    EXPECT_EQ(ChooseRevliftFile(ReadRevliftOptions({"old.ini"}), environment).File, "old.ini");
    EXPECT_EQ(ChooseRevliftFile(ReadRevliftOptions({}), environment).File, std::nullopt);

    // The bar's advice names its own option; revlift's names what revlift takes.
    const RevliftFile unknown = ChooseRevliftFile(ReadRevliftOptions({"--user-settings"}), {"", ""});
    EXPECT_EQ(unknown.File, std::nullopt);
    EXPECT_NE(unknown.Problem.find("revlift FILE"), std::string::npos) << unknown.Problem;
    EXPECT_EQ(unknown.Problem.find("--settings-dir"), std::string::npos) << unknown.Problem;
}

TEST(RevliftOptions, UsageNamesTheFileArgument)
{
    const RevliftStart help = ReadRevliftOptions({"--help"});
    EXPECT_EQ(help.Decision.Action, StartAction::Help);
    EXPECT_EQ(help.Decision.Text.rfind("Usage: revlift [OPTION]... [FILE]\n", 0), 0u) << help.Decision.Text;
}

} // namespace
} // namespace mastline
