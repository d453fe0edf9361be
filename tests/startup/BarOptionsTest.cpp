// BarOptionsTest.cpp: MastlineBeta's option table and the settings folder it chooses.
#include "bar/BarOptions.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace mastline {
namespace {

using testing::CurrentDirGuard;
using testing::TempDir;

struct BarCase {
    std::vector<std::string> Arguments;
    StartAction Action;
    std::optional<std::string> SettingsDir {};
    bool UserSettings {false};
};

void PrintTo(const BarCase& c, std::ostream* out)
{
    for (const std::string& argument : c.Arguments)
        *out << '[' << argument << ']';
}

class BarOptionsTable : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarOptionsTable, GivesTheOptionsOrRefuses)
{
    const BarCase& c = GetParam();
    const BarStart start = ReadBarOptions(c.Arguments);
    EXPECT_EQ(start.Decision.Action, c.Action) << start.Decision.Text;
    if (c.Action != StartAction::Run)
        return;
    EXPECT_EQ(start.Options.SettingsDir, c.SettingsDir);
    EXPECT_EQ(start.Options.UserSettings, c.UserSettings);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, BarOptionsTable,
    ::testing::Values(BarCase {{}, StartAction::Run, std::nullopt, false},
                      BarCase {{"--settings-dir", "/srv/bar"}, StartAction::Run, "/srv/bar", false},
                      // An empty folder name is kept, so that it is refused as a folder, not taken as none.
                      BarCase {{"--settings-dir="}, StartAction::Run, "", false},
                      BarCase {{"--user-settings"}, StartAction::Run, std::nullopt, true},
                      BarCase {{"--user-settings", "--settings-dir", "/srv"}, StartAction::Refuse},
                      BarCase {{"mastline.ini"}, StartAction::Refuse},
                      BarCase {{"--help"}, StartAction::Help}, BarCase {{"--version"}, StartAction::Version},
                      // A fault beside --help or --version is still a fault.
                      BarCase {{"--help", "--bogus"}, StartAction::Refuse},
                      BarCase {{"--version", "extra"}, StartAction::Refuse},
                      BarCase {{"--help", "--settings-dir=/a", "--user-settings"}, StartAction::Refuse}));

TEST(BarOptions, TheMonitorAndTheReservedSpace)
{
    struct Case {
        std::vector<std::string> Arguments;
        StartAction Action;
        std::string Monitor;
        bool NoReserve;
    };
    const std::vector<Case> cases {
        {{}, StartAction::Run, "", false},
        {{"--monitor", "HDMI-1"}, StartAction::Run, "HDMI-1", false},
        {{"--monitor=DP-2", "--no-reserve"}, StartAction::Run, "DP-2", true},
        {{"--no-reserve", "--settings-dir", "/srv"}, StartAction::Run, "", true},
        {{"--monitor"}, StartAction::Refuse, "", false}, // the name is missing
        {{"--no-reserve=yes"}, StartAction::Refuse, "", false},
    };
    for (const Case& c : cases) {
        const BarStart start = ReadBarOptions(c.Arguments);
        ASSERT_EQ(start.Decision.Action, c.Action) << ::testing::PrintToString(c.Arguments);
        if (c.Action != StartAction::Run)
            continue;
        EXPECT_EQ(start.Options.Monitor, c.Monitor) << ::testing::PrintToString(c.Arguments);
        EXPECT_EQ(start.Options.NoReserve, c.NoReserve) << ::testing::PrintToString(c.Arguments);
    }
}

TEST(BarOptions, ThePlatformIsX11OrWaylandOrLeftToTheSession)
{
    struct Case {
        std::vector<std::string> Arguments;
        StartAction Action;
        std::string Platform;
    };
    const std::vector<Case> cases {
        {{}, StartAction::Run, ""},
        {{"--platform", "wayland"}, StartAction::Run, "wayland"},
        {{"--platform=x11", "--no-reserve"}, StartAction::Run, "x11"},
        {{"--platform", "xcb"}, StartAction::Refuse, ""}, // Qt's name is not ours
        {{"--platform", "Wayland"}, StartAction::Refuse, ""},
        {{"--platform"}, StartAction::Refuse, ""},
    };
    for (const Case& c : cases) {
        const BarStart start = ReadBarOptions(c.Arguments);
        ASSERT_EQ(start.Decision.Action, c.Action) << ::testing::PrintToString(c.Arguments);
        if (c.Action == StartAction::Run)
            EXPECT_EQ(start.Options.Platform, c.Platform) << ::testing::PrintToString(c.Arguments);
        else
            EXPECT_EQ(start.Decision.Status, kStatusBadOption);
    }
    const BarStart refused = ReadBarOptions({"--platform", "mir"});
    EXPECT_NE(refused.Decision.Text.find("The option --platform takes x11 or wayland, not \"mir\"."),
              std::string::npos)
        << refused.Decision.Text;
    const BarStart help = ReadBarOptions({"--help"});
    EXPECT_NE(help.Decision.Text.find("--platform NAME"), std::string::npos) << help.Decision.Text;
}

TEST(BarOptions, LaunchTakesAButtonNumberAndOnlyTheFolderBesideIt)
{
    struct Case {
        std::vector<std::string> Arguments;
        StartAction Action;
        std::optional<int> Launch;
        bool Keys;
    };
    const std::vector<Case> cases {
        {{}, StartAction::Run, std::nullopt, false},
        {{"--launch", "1"}, StartAction::Run, 1, false},
        {{"--launch=2", "--user-settings"}, StartAction::Run, 2, false},
        {{"--settings-dir", "/srv", "--launch", "15"}, StartAction::Run, 15, false},
        // Only the running bar knows how many buttons it shows: it answers for these.
        {{"--launch", "99"}, StartAction::Run, 99, false},
        {{"--launch", "0"}, StartAction::Run, 0, false},
        {{"--keys"}, StartAction::Run, std::nullopt, true},
        {{"--keys", "--user-settings", "--no-reserve"}, StartAction::Run, std::nullopt, true},
        {{"--launch"}, StartAction::Refuse, std::nullopt, false},
        {{"--launch", "one"}, StartAction::Refuse, std::nullopt, false},
        {{"--launch", "-1"}, StartAction::Refuse, std::nullopt, false},
        {{"--launch", "1000"}, StartAction::Refuse, std::nullopt, false},
        {{"--launch="}, StartAction::Refuse, std::nullopt, false},
        {{"--launch", "1", "--keys"}, StartAction::Refuse, std::nullopt, false},
        {{"--monitor", "HDMI-1", "--launch", "1"}, StartAction::Refuse, std::nullopt, false},
        {{"--launch", "1", "--no-reserve"}, StartAction::Refuse, std::nullopt, false},
        {{"--launch", "1", "--platform", "x11"}, StartAction::Refuse, std::nullopt, false},
        {{"--keys=yes"}, StartAction::Refuse, std::nullopt, false},
        {{"--help", "--launch", "x"}, StartAction::Refuse, std::nullopt, false}, // a fault beside --help
    };
    for (const Case& c : cases) {
        const BarStart start = ReadBarOptions(c.Arguments);
        ASSERT_EQ(start.Decision.Action, c.Action)
            << ::testing::PrintToString(c.Arguments) << start.Decision.Text;
        if (c.Action != StartAction::Run) {
            EXPECT_EQ(start.Decision.Status, kStatusBadOption);
            continue;
        }
        EXPECT_EQ(start.Options.Launch, c.Launch) << ::testing::PrintToString(c.Arguments);
        EXPECT_EQ(start.Options.Keys, c.Keys) << ::testing::PrintToString(c.Arguments);
    }
    EXPECT_NE(ReadBarOptions({"--launch", "one"})
                  .Decision.Text.find(
                      "The option --launch takes a button number, such as --launch 1, not \"one\"."),
              std::string::npos);
    const std::string help = ReadBarOptions({"--help"}).Decision.Text;
    EXPECT_NE(help.find("--launch N"), std::string::npos) << help;
    EXPECT_NE(help.find("--keys"), std::string::npos) << help;
    EXPECT_NE(help.find("--platform NAME"), std::string::npos) << help;
}

TEST(BarOptions, TwoFoldersAreRefusedWithBadUsageStatus)
{
    const BarStart start = ReadBarOptions({"--settings-dir=/a", "--user-settings"});
    EXPECT_EQ(start.Decision.Status, kStatusBadOption);
    EXPECT_NE(start.Decision.Text.find("--settings-dir and --user-settings"), std::string::npos);
}

TEST(BarOptions, EachOptionChoosesItsFolder)
{
    TempDir start;
    TempDir given;
    TempDir config;
    const CurrentDirGuard inside(start.Path());
    const UserEnvironment environment {config.Path(), "/nonexistent-home"};

    EXPECT_EQ(ChooseSettingsFolder({}, environment).Folder, start.Path());
    BarOptions givenFolder;
    givenFolder.SettingsDir = given.Path();
    EXPECT_EQ(ChooseSettingsFolder(givenFolder, environment).Folder, given.Path());
    BarOptions userFolder;
    userFolder.UserSettings = true;
    const FolderChoice user = ChooseSettingsFolder(userFolder, environment);
    EXPECT_EQ(user.Folder, config.File("mastline"));
    EXPECT_TRUE(user.CreateOnSave);
    BarOptions emptyFolder;
    emptyFolder.SettingsDir = "";
    EXPECT_FALSE(ChooseSettingsFolder(emptyFolder, environment).Problem.empty());
}

} // namespace
} // namespace mastline
