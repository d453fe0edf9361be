// StartOptions.h: a program's command line read against its table of options, and its usage text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mastline {

// One option: its name with both dashes, the name of its value (empty for a switch), the line of the
// usage text, what to do with it, and the values it takes when only some are known (any when empty). A
// value may follow as the next argument or after "=".
struct OptionRow {
    std::string Name;
    std::string ValueName;
    std::string Help;
    std::function<void(const std::string& value)> Take;
    std::vector<std::string> Choices {};
};

// What a program says about itself in its usage text, and the arguments that are not options.
struct ProgramRows {
    std::string Program;      // "MastlineBeta"
    std::string Summary;      // sentences after the usage line
    std::string ArgumentName; // "FILE", or empty when the program takes no argument
    std::function<void(const std::string& argument)> TakeArgument; // at most one argument
    std::vector<OptionRow> Options; // --help and --version are added to every program
};

enum class StartAction {
    Run,     // every argument was taken
    Help,    // print Text on stdout and end with status 0
    Version, // the same
    Refuse   // print Text (a sentence) on stderr and end with Status
};

struct StartDecision {
    StartAction Action {StartAction::Run};
    int Status {0};
    std::string Text;
};

inline constexpr int kStatusBadOption = 2;

// Reads arguments (argv without the program's name) from left to right. The first fault (an unknown
// option, a missing or unwanted value, an argument too many) refuses the line wherever it stands, also
// after --help or --version; without a fault the first --help or --version decides. "--" ends the
// options; "-" alone is an argument. Takes nothing from a refused line but what the rows were handed
// before the fault.
StartDecision ReadStartOptions(const std::vector<std::string>& arguments, const ProgramRows& program);

// The usage text: a usage line, the summary, then one aligned line per option.
std::string UsageText(const ProgramRows& program);

// A refusal that points to the usage text.
StartDecision RefuseOption(const ProgramRows& program, const std::string& sentence);

// argv without the program's name.
std::vector<std::string> ArgumentsOf(int argc, char** argv);

// Prints a decision that ends the program (the usage text or version on stdout, a refusal on stderr) and
// gives its exit status.
int FinishStart(const StartDecision& decision);

} // namespace mastline
