// StartOptionsTest.cpp: the scan of a command line against a table of options, and the usage text.
#include "forms/StartOptions.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace mastline {
namespace {

// A program with a switch, an option with a value, one with a value from a list, and one FILE; what the
// rows are handed is logged.
struct SampleProgram {
    std::string Log;
    ProgramRows Rows {
        "sample",
        "Does sample things.",
        "FILE",
        [this](const std::string& file) { Log += "file=" + file + ";"; },
        {{"--switch", "", "turn it on", [this](const std::string&) { Log += "switch;"; }},
         {"--value", "NAME", "use NAME", [this](const std::string& value) { Log += "value=" + value + ";"; }},
         {"--mode",
          "KIND",
          "run as KIND",
          [this](const std::string& value) { Log += "mode=" + value + ";"; },
          {"fast", "slow", "safe"}}}};
};

struct ScanCase {
    std::vector<std::string> Arguments;
    StartAction Action;
    std::string Log;          // what the rows were handed
    std::string TextContains; // in the usage text, version or refusal
};

void PrintTo(const ScanCase& c, std::ostream* out)
{
    for (const std::string& argument : c.Arguments)
        *out << '[' << argument << ']';
}

class StartOptionsScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(StartOptionsScan, DecidesAndHandsTheRowsTheirValues)
{
    const ScanCase& c = GetParam();
    SampleProgram program;
    const StartDecision decision = ReadStartOptions(c.Arguments, program.Rows);
    EXPECT_EQ(decision.Action, c.Action);
    EXPECT_EQ(decision.Status, c.Action == StartAction::Refuse ? 2 : 0);
    EXPECT_EQ(program.Log, c.Log);
    EXPECT_NE(decision.Text.find(c.TextContains), std::string::npos) << decision.Text;
    if (c.Action == StartAction::Refuse) {
        EXPECT_NE(decision.Text.find("Try \"sample --help\"."), std::string::npos) << decision.Text;
    }
    if (c.Action == StartAction::Run) {
        EXPECT_EQ(decision.Text, "");
    }
}

constexpr StartAction kRun = StartAction::Run;
constexpr StartAction kHelp = StartAction::Help;
constexpr StartAction kVersion = StartAction::Version;
constexpr StartAction kRefuse = StartAction::Refuse;

INSTANTIATE_TEST_SUITE_P(
    Arguments, StartOptionsScan,
    ::testing::Values(
        ScanCase {{}, kRun, "", ""}, ScanCase {{"--switch"}, kRun, "switch;", ""},
        // A value follows as the next argument or after "=", even one that looks like an option.
        ScanCase {{"--value", "HDMI-1"}, kRun, "value=HDMI-1;", ""},
        ScanCase {{"--value=a=b"}, kRun, "value=a=b;", ""}, ScanCase {{"--value="}, kRun, "value=;", ""},
        ScanCase {{"--value", "--switch"}, kRun, "value=--switch;", ""},
        ScanCase {{"--value", "a", "--value", "b"}, kRun, "value=a;value=b;", ""},
        ScanCase {{"old.ini", "--switch"}, kRun, "file=old.ini;switch;", ""},
        // "--" ends the options, and "-" alone is a file name.
        ScanCase {{"--", "--help"}, kRun, "file=--help;", ""}, ScanCase {{"-"}, kRun, "file=-;", ""},
        ScanCase {{"--help"}, kHelp, "", "Usage: sample [OPTION]... [FILE]"},
        ScanCase {{"--version"}, kVersion, "", std::string("sample ") + MASTLINE_VERSION + "\n"},
        // Without a fault the first of help and version decides; a fault anywhere refuses the line.
        ScanCase {{"--switch", "--version", "--help"}, kVersion, "switch;", "sample "},
        ScanCase {{"--help", "--version"}, kHelp, "", "Usage:"},
        ScanCase {{"--help", "--bogus"}, kRefuse, "", "Unknown option \"--bogus\"."},
        ScanCase {{"--bogus", "--help"}, kRefuse, "", "Unknown option \"--bogus\"."},
        ScanCase {{"--version", "a.ini", "b.ini"}, kRefuse, "file=a.ini;", "\"b.ini\" is one too many."},
        ScanCase {{"--help", "--value"}, kRefuse, "", "The option --value needs a value"},
        ScanCase {{"--version", "--switch=on"}, kRefuse, "", "The option --switch takes no value."},
        ScanCase {{"--help", "--", "-", "x"}, kRefuse, "file=-;", "\"x\" is one too many."},
        ScanCase {{"-h"}, kRefuse, "", "Unknown option \"-h\"."},
        ScanCase {{"--swit"}, kRefuse, "", "Unknown option \"--swit\"."},
        ScanCase {{"--value"}, kRefuse, "", "The option --value needs a value: --value NAME."},
        ScanCase {{"--switch=yes"}, kRefuse, "", "The option --switch takes no value."},
        ScanCase {{"--help=me"}, kRefuse, "", "The option --help takes no value."},
        ScanCase {{"a.ini", "b.ini"}, kRefuse, "file=a.ini;", "takes one FILE; \"b.ini\" is one too many."},
        // A value from a list: exactly one of its words, in either form; anything else is named.
        ScanCase {{"--mode", "slow"}, kRun, "mode=slow;", ""},
        ScanCase {{"--mode=safe"}, kRun, "mode=safe;", ""},
        ScanCase {
            {"--mode", "Slow"}, kRefuse, "", "The option --mode takes fast, slow or safe, not \"Slow\"."},
        ScanCase {{"--mode="}, kRefuse, "", "takes fast, slow or safe, not \"\"."},
        ScanCase {{"--mode", "fast", "--mode", "x"}, kRefuse, "mode=fast;", "not \"x\"."},
        ScanCase {{"--mode"}, kRefuse, "", "The option --mode needs a value: --mode KIND."}));

TEST(StartOptions, AProgramWithoutAnArgumentRefusesOne)
{
    const ProgramRows rows {"bar", "A bar.", "", nullptr, {}};
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string> {"mastline.ini"},
          std::vector<std::string> {"--version", "mastline.ini"}}) {
        const StartDecision decision = ReadStartOptions(arguments, rows);
        EXPECT_EQ(decision.Action, StartAction::Refuse);
        EXPECT_EQ(decision.Status, kStatusBadOption);
        EXPECT_EQ(decision.Text, "bar: bar takes no argument but options; \"mastline.ini\" is not one. "
                                 "Try \"bar --help\".\n");
    }
}

TEST(StartOptions, UsageTextListsEveryRowInOneColumnAfterTheSummary)
{
    SampleProgram program;
    EXPECT_EQ(UsageText(program.Rows), "Usage: sample [OPTION]... [FILE]\n"
                                       "Does sample things.\n"
                                       "\n"
                                       "Options:\n"
                                       "  --switch      turn it on\n"
                                       "  --value NAME  use NAME\n"
                                       "  --mode KIND   run as KIND\n"
                                       "  --help        show this text and end\n"
                                       "  --version     show the version and end\n");
}

} // namespace
} // namespace mastline
