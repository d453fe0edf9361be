// StartOptionsFuzzer.cpp: bytes as a command line (arguments split at NUL) into both programs' options.
#include "bar/BarOptions.h"
#include "converter/RevliftOptions.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace mastline;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

std::vector<std::string> Arguments(std::string_view bytes)
{
    std::vector<std::string> arguments;
    for (std::size_t start = 0; start <= bytes.size();) {
        const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
        arguments.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

// A refusal is one line that names the program and points to its usage text; help and version end well.
void CheckDecision(const StartDecision& decision, const std::string& program)
{
    switch (decision.Action) {
    case StartAction::Run:
        Require(decision.Status == 0 && decision.Text.empty());
        break;
    case StartAction::Help:
        Require(decision.Status == 0 && decision.Text.starts_with("Usage: " + program + " [OPTION]..."));
        break;
    case StartAction::Version:
        Require(decision.Status == 0 && decision.Text.starts_with(program + " "));
        break;
    case StartAction::Refuse:
        Require(decision.Status == kStatusBadOption && decision.Text.starts_with(program + ": ") &&
                decision.Text.ends_with(" Try \"" + program + " --help\".\n"));
        break;
    }
}

// Whatever came before, an unknown option refuses the line: the user's typo is never passed over.
void CheckUnknownOptionRefuses(std::vector<std::string> arguments)
{
    for (const std::string& argument : arguments)
        if (argument == "--")
            return; // after "--" it is an argument, which revlift may take
    // Twice: an option that wants a value takes the first as its value.
    arguments.emplace_back("--no-such-option");
    arguments.emplace_back("--no-such-option");
    Require(ReadBarOptions(arguments).Decision.Action == StartAction::Refuse);
    Require(ReadRevliftOptions(arguments).Decision.Action == StartAction::Refuse);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> arguments =
        Arguments(std::string_view(reinterpret_cast<const char*>(data), size));
    const BarStart bar = ReadBarOptions(arguments);
    CheckDecision(bar.Decision, kBarProgram);
    // The bar takes no argument but options: a line it runs with has options alone.
    if (bar.Decision.Action == StartAction::Run)
        Require(!(bar.Options.SettingsDir && bar.Options.UserSettings));
    const RevliftStart revlift = ReadRevliftOptions(arguments);
    CheckDecision(revlift.Decision, kRevliftProgram);
    if (revlift.Decision.Action == StartAction::Run)
        Require(!(revlift.File && revlift.UserSettings));
    CheckUnknownOptionRefuses(arguments);
    return 0;
}
