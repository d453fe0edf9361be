// RevliftOptionsTest.cpp: revlift takes one FILE or --user-settings, --import SOURCE with --force, and none
// of the bar's other options.
#include "converter/RevliftOptions.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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

TEST(RevliftOptions, ImportTakesAKnownSourceAndForce)
{
    struct Case {
        std::vector<std::string> Arguments;
        StartAction Action;
        std::optional<std::string> Import;
        bool Force;
        std::optional<std::string> File;
        std::string Refusal; // a part of the sentence when refused
    };
    const Case cases[] = {
        {{"--import", "tint2"}, StartAction::Run, "tint2", false, std::nullopt, ""},
        {{"--import=gnome", "--force", "new.ini"}, StartAction::Run, "gnome", true, "new.ini", ""},
        {{"new.ini", "--force", "--import", "xfce4-panel"},
         StartAction::Run,
         "xfce4-panel",
         true,
         "new.ini",
         ""},
        {{"--import", "lxqt-panel", "--user-settings"},
         StartAction::Run,
         "lxqt-panel",
         false,
         std::nullopt,
         ""},
        // Alone at the end, or with an empty value: list the sources.
        {{"--import"}, StartAction::Run, "", false, std::nullopt, ""},
        {{"--force", "--import"}, StartAction::Run, "", true, std::nullopt, ""},
        {{"--import="}, StartAction::Run, "", false, std::nullopt, ""},
        // After "--" it is a FILE, and one too many beside another.
        {{"a.ini", "--", "--import"}, StartAction::Refuse, std::nullopt, false, std::nullopt, "one too many"},
        {{"--import", "wbar"},
         StartAction::Refuse,
         std::nullopt,
         false,
         std::nullopt,
         "Unknown import source \"wbar\"; the known ones are plank, tint2, xfce4-panel, lxqt-panel and "
         "gnome."},
        {{"--import", "Plank"},
         StartAction::Refuse,
         std::nullopt,
         false,
         std::nullopt,
         "Unknown import source"},
        {{"--force"},
         StartAction::Refuse,
         std::nullopt,
         false,
         std::nullopt,
         "--force goes with --import only"},
        {{"--force", "old.ini"}, StartAction::Refuse, std::nullopt, false, std::nullopt, "--force goes with"},
        {{"--import", "tint2", "a.ini", "b.ini"},
         StartAction::Refuse,
         std::nullopt,
         false,
         std::nullopt,
         "one too many"},
        {{"--import", "tint2", "--user-settings", "a.ini"},
         StartAction::Refuse,
         std::nullopt,
         false,
         std::nullopt,
         "name two files"},
        {{"--help", "--import", "bogus"},
         StartAction::Refuse,
         std::nullopt,
         false,
         std::nullopt,
         "Unknown import"},
        {{"--force=yes", "--import", "tint2"},
         StartAction::Refuse,
         std::nullopt,
         false,
         std::nullopt,
         "takes no value"},
    };
    for (const Case& c : cases) {
        const RevliftStart start = ReadRevliftOptions(c.Arguments);
        const std::string label = ::testing::PrintToString(c.Arguments);
        EXPECT_EQ(start.Decision.Action, c.Action) << label << start.Decision.Text;
        if (c.Action == StartAction::Refuse) {
            EXPECT_EQ(start.Decision.Status, 2) << label;
            EXPECT_NE(start.Decision.Text.find(c.Refusal), std::string::npos) << label << start.Decision.Text;
            continue;
        }
        EXPECT_EQ(start.Import, c.Import) << label;
        EXPECT_EQ(start.Force, c.Force) << label;
        EXPECT_EQ(start.File, c.File) << label;
    }
}

// Without FILE an import writes the file that --user-settings names, and says which folder to make.
TEST(RevliftOptions, ImportWritesTheUserSettingsFileByDefault)
{
    testing::TempDir config;
    const UserEnvironment environment {config.Path(), "/nonexistent-home"};
    const ImportTarget missing = ChooseImportTarget(ReadRevliftOptions({"--import", "tint2"}), environment);
    EXPECT_EQ(missing.File, config.File("mastline/mastline.ini"));
    EXPECT_EQ(missing.FolderToMake, config.File("mastline"));
    EXPECT_EQ(missing.Problem, "");

    ASSERT_EQ(::mkdir(config.File("mastline").c_str(), 0700), 0);
    const ImportTarget existing = ChooseImportTarget(ReadRevliftOptions({"--import", "tint2"}), environment);
    EXPECT_EQ(existing.File, config.File("mastline/mastline.ini"));
    EXPECT_EQ(existing.FolderToMake, "");

    const ImportTarget given =
        ChooseImportTarget(ReadRevliftOptions({"--import", "tint2", "x.ini"}), environment);
    EXPECT_EQ(given.File, "x.ini");
    EXPECT_EQ(given.FolderToMake, "");

    const ImportTarget unknown = ChooseImportTarget(ReadRevliftOptions({"--import", "tint2"}), {"", ""});
    EXPECT_EQ(unknown.File, "");
    EXPECT_NE(unknown.Problem.find("revlift --import SOURCE FILE"), std::string::npos) << unknown.Problem;
}

TEST(RevliftOptions, UsageNamesTheFileArgument)
{
    const RevliftStart help = ReadRevliftOptions({"--help"});
    EXPECT_EQ(help.Decision.Action, StartAction::Help);
    EXPECT_EQ(help.Decision.Text.rfind("Usage: revlift [OPTION]... [FILE]\n", 0), 0u) << help.Decision.Text;
    EXPECT_NE(help.Decision.Text.find(
                  "  --import SOURCE  import the launchers of SOURCE: plank, tint2, xfce4-panel, "
                  "lxqt-panel and gnome\n"),
              std::string::npos)
        << help.Decision.Text;
    EXPECT_NE(
        help.Decision.Text.find("  --force          with --import: replace an existing settings file\n"),
        std::string::npos)
        << help.Decision.Text;
}

} // namespace
} // namespace mastline
