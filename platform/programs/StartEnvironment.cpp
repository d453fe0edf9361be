// StartEnvironment.cpp: the copy of the bar's first environment and the startup id of each start.
#include "platform/programs/StartEnvironment.h"

#include <string_view>

extern char** environ;

namespace mastline {

namespace {

constexpr std::string_view kStartupIdVariable = "DESKTOP_STARTUP_ID=";

} // namespace

StartEnvironment StartEnvironment::Capture()
{
    std::vector<std::string> variables;
    for (char** variable = environ; variable && *variable; ++variable)
        variables.emplace_back(*variable);
    return StartEnvironment(std::move(variables));
}

std::vector<std::string> StartEnvironment::ForStart(const std::string& startupId) const
{
    std::vector<std::string> environment;
    environment.reserve(m_variables.size() + 1);
    for (const std::string& variable : m_variables)
        if (!variable.starts_with(kStartupIdVariable))
            environment.push_back(variable);
    if (!startupId.empty())
        environment.push_back(std::string(kStartupIdVariable) + startupId);
    return environment;
}

} // namespace mastline
