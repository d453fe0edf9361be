// StartOptions.cpp: the scan of the command line and the usage text made from the same rows.
#include "forms/StartOptions.h"

#include "platform/Quoted.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace mastline {

namespace {

constexpr const char* kHelp = "--help";
constexpr const char* kVersion = "--version";

const OptionRow* FindRow(const std::vector<OptionRow>& rows, const std::string& name)
{
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const OptionRow& r) { return r.Name == name; });
    return row == rows.end() ? nullptr : &*row;
}

// Scans the arguments one by one; kept apart so that each kind of argument reads as one step.
class Scan {
public:
    Scan(const std::vector<std::string>& arguments, const ProgramRows& program)
        : m_arguments(arguments), m_program(program)
    {
    }

    // A fault anywhere on the line refuses it, so that a typo next to --help is not passed over in
    // silence; without one, the first --help or --version decides.
    StartDecision Run()
    {
        bool optionsEnded = false;
        std::optional<StartDecision> firstAnswer;
        for (m_next = 0; m_next < m_arguments.size();) {
            const std::string& argument = m_arguments[m_next++];
            std::optional<StartDecision> decision;
            if (!optionsEnded && argument == "--")
                optionsEnded = true;
            else if (!optionsEnded && argument.size() > 1 && argument[0] == '-')
                decision = Option(argument);
            else
                decision = Argument(argument);
            if (decision && decision->Action == StartAction::Refuse)
                return *decision;
            if (decision && !firstAnswer)
                firstAnswer = decision;
        }
        return firstAnswer.value_or(StartDecision {});
    }

private:
    std::optional<StartDecision> Option(const std::string& argument)
    {
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        if (name == kHelp || name == kVersion) {
            if (equals != std::string::npos)
                return RefuseOption(m_program, "The option " + name + " takes no value.");
            if (name == kHelp)
                return StartDecision {StartAction::Help, 0, UsageText(m_program)};
            return StartDecision {StartAction::Version, 0, m_program.Program + " " + MASTLINE_VERSION + "\n"};
        }
        const OptionRow* row = FindRow(m_program.Options, name);
        if (!row)
            return RefuseOption(m_program, "Unknown option " + Quoted(argument) + ".");
        if (row->ValueName.empty()) {
            if (equals != std::string::npos)
                return RefuseOption(m_program, "The option " + name + " takes no value.");
            row->Take("");
            return std::nullopt;
        }
        if (equals == std::string::npos && m_next >= m_arguments.size())
            return RefuseOption(m_program, "The option " + name + " needs a value: " + name + " " +
                                               row->ValueName + ".");
        const std::string value =
            equals != std::string::npos ? argument.substr(equals + 1) : m_arguments[m_next++];
        if (!row->Choices.empty() &&
            std::find(row->Choices.begin(), row->Choices.end(), value) == row->Choices.end())
            return RefuseOption(m_program, "The option " + name + " takes " + ChoiceList(row->Choices) +
                                               ", not " + Quoted(value) + ".");
        row->Take(value);
        return std::nullopt;
    }

    // "a or b", "a, b or c"
    static std::string ChoiceList(const std::vector<std::string>& choices)
    {
        std::string list;
        for (std::size_t i = 0; i < choices.size(); ++i)
            list += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
        return list;
    }

    std::optional<StartDecision> Argument(const std::string& argument)
    {
        if (m_program.ArgumentName.empty())
            return RefuseOption(m_program, m_program.Program + " takes no argument but options; " +
                                               Quoted(argument) + " is not one.");
        if (m_argumentTaken)
            return RefuseOption(m_program, m_program.Program + " takes one " + m_program.ArgumentName + "; " +
                                               Quoted(argument) + " is one too many.");
        m_argumentTaken = true;
        m_program.TakeArgument(argument);
        return std::nullopt;
    }

    const std::vector<std::string>& m_arguments;
    const ProgramRows& m_program;
    std::size_t m_next {0};
    bool m_argumentTaken {false};
};

struct UsageLine {
    std::string Left;
    std::string Help;
};

} // namespace

StartDecision ReadStartOptions(const std::vector<std::string>& arguments, const ProgramRows& program)
{
    return Scan(arguments, program).Run();
}

StartDecision RefuseOption(const ProgramRows& program, const std::string& sentence)
{
    return {StartAction::Refuse, kStatusBadOption,
            program.Program + ": " + sentence + " Try \"" + program.Program + " --help\".\n"};
}

std::vector<std::string> ArgumentsOf(int argc, char** argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

int FinishStart(const StartDecision& decision)
{
    std::fputs(decision.Text.c_str(), decision.Action == StartAction::Refuse ? stderr : stdout);
    return decision.Status;
}

std::string UsageText(const ProgramRows& program)
{
    std::vector<UsageLine> lines;
    for (const OptionRow& row : program.Options)
        lines.push_back({row.ValueName.empty() ? row.Name : row.Name + " " + row.ValueName, row.Help});
    lines.push_back({kHelp, "show this text and end"});
    lines.push_back({kVersion, "show the version and end"});
    std::size_t width = 0;
    for (const UsageLine& line : lines)
        width = std::max(width, line.Left.size());

    std::string text = "Usage: " + program.Program + " [OPTION]...";
    if (!program.ArgumentName.empty())
        text += " [" + program.ArgumentName + "]";
    text += "\n" + program.Summary + "\n\nOptions:\n";
    for (const UsageLine& line : lines)
        text += "  " + line.Left + std::string(width - line.Left.size() + 2, ' ') + line.Help + "\n";
    return text;
}

} // namespace mastline
