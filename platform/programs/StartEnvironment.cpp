// StartEnvironment.cpp: the copy of the bar's first environment and the startup id of each start.
#include "platform/programs/StartEnvironment.h"

#include <string_view>

extern char** environ;

namespace mastline {

namespace {

constexpr std::string_view kStartupIdVariable = "DESKTOP_STARTUP_ID=";
constexpr std::string_view kActivationTokenVariable = "XDG_ACTIVATION_TOKEN=";

} // namespace

StartEnvironment StartEnvironment::Capture()
{
    std::vector<std::string> variables;
    for (char** variable = environ; variable && *variable; ++variable)
        variables.emplace_back(*variable);
    return StartEnvironment(std::move(variables));
}

// The bar's own id or token was meant for the bar: a program must never take it for its own.
std::vector<std::string> StartEnvironment::ForStart(const std::string& startupId, StartupIdKind kind) const
{
    std::vector<std::string> environment;
    environment.reserve(m_variables.size() + 2);
    for (const std::string& variable : m_variables)
        if (!variable.starts_with(kStartupIdVariable) && !variable.starts_with(kActivationTokenVariable))
            environment.push_back(variable);
    if (startupId.empty())
        return environment;
    environment.push_back(std::string(kStartupIdVariable) + startupId);
    if (kind == StartupIdKind::ActivationToken)
        environment.push_back(std::string(kActivationTokenVariable) + startupId);
    return environment;
}

} // namespace mastline
