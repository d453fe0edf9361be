// RevliftOptionsTest.cpp: revlift takes one FILE and none of the bar's options.
#include "converter/RevliftOptions.h"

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
}

TEST(RevliftOptions, UsageNamesTheFileArgument)
{
    const RevliftStart help = ReadRevliftOptions({"--help"});
    EXPECT_EQ(help.Decision.Action, StartAction::Help);
    EXPECT_EQ(help.Decision.Text.rfind("Usage: revlift [OPTION]... [FILE]\n", 0), 0u) << help.Decision.Text;
}

} // namespace
} // namespace mastline
