// XdgFoldersTest.cpp: the home folder and the XDG base folders as one rule reads them, case by case.
#include "platform/files/XdgFolders.h"

#include "tests/support/ScopedVariable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mastline {
namespace {

TEST(XdgFolders, TheDataFoldersKeepOnlyAbsoluteEntriesAndFallBackToTheDefaults)
{
    struct Case {
        XdgVariables Variables;
        std::vector<std::string> Expected;
    };
    const std::vector<Case> cases {
        {{"/home/u", "", "", ""}, {"/home/u/.local/share", "/usr/local/share/", "/usr/share/"}},
        {{"/home/u", "/data/home", "/a:/b", ""}, {"/data/home", "/a", "/b"}},
        {{"/home/u", "relative", "", ""}, {"/home/u/.local/share", "/usr/local/share/", "/usr/share/"}},
        {{"/home/u", "", "/a::relative:/b", ""}, {"/home/u/.local/share", "/a", "/b"}},
        {{"/home/u", "", "relative:also", ""}, {"/home/u/.local/share"}},
        {{"/home/u/", "", "/a", ""}, {"/home/u/.local/share", "/a"}},
        {{"", "", "/a", ""}, {"/a"}},
        {{"", "/data/home", "", ""}, {"/data/home", "/usr/local/share/", "/usr/share/"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XdgDataFoldersOf(c.Variables), c.Expected)
            << "HOME=" << c.Variables.Home << " DATA_HOME=" << c.Variables.DataHome
            << " DATA_DIRS=" << c.Variables.DataDirs;
}

TEST(XdgFolders, TheConfigHomeIsAnAbsoluteVariableElseTheHomesConfigFolder)
{
    struct Case {
        std::string Home;
        std::string ConfigHome;
        std::string Expected;
    };
    const std::vector<Case> cases {
        {"/home/u", "", "/home/u/.config"},
        {"/home/u", "/cfg", "/cfg"},
        {"/home/u", "relative", "/home/u/.config"},
        {"", "/cfg", "/cfg"},
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XdgConfigHomeOf({c.Home, "", "", c.ConfigHome}), c.Expected)
            << c.Home << " " << c.ConfigHome;
}

TEST(XdgFolders, TheHomeIsHomeElseTheAccountsHome)
{
    {
        const testing::ScopedVariable home("HOME", "/somewhere/else");
        EXPECT_EQ(HomeFolder(), "/somewhere/else");
    }
    const testing::ScopedVariable home("HOME", std::nullopt);
    EXPECT_EQ(HomeFolder(), AccountHome());
    const testing::ScopedVariable empty("HOME", "");
    EXPECT_EQ(HomeFolder(), AccountHome());
}

TEST(XdgFolders, InFolderJoinsWithOneSeparator)
{
    EXPECT_EQ(InFolder("/usr/share/", "icons"), "/usr/share/icons");
    EXPECT_EQ(InFolder("/usr/share", "icons"), "/usr/share/icons");
}

} // namespace
} // namespace mastline
