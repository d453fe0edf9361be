// StartEnvironment.h: the environment the bar was started with, which is what the programs it starts get.
#pragma once

#include "platform/StartupFeedback.h"

#include <string>
#include <vector>

namespace mastline {

// The bar sets variables for its own toolkit (the X11 platform under Wayland, no shared-memory pictures):
// they suit the bar alone, and a program started from it must see the session as the user left it. So the
// environment is taken before the bar sets anything, and every start is given that copy; a variable the
// user had set reaches the program with the user's value, whatever the bar made of it for itself.
class StartEnvironment {
public:
    // The process's environment as it is now: take it before anything sets a variable for the bar.
    static StartEnvironment Capture();

    explicit StartEnvironment(std::vector<std::string> variables) : m_variables(std::move(variables)) {}

    // The environment of one start, as "NAME=value" lines: the captured one without any
    // DESKTOP_STARTUP_ID or XDG_ACTIVATION_TOKEN the bar was started with, and, when startupId is not
    // empty, with it as DESKTOP_STARTUP_ID, and also as XDG_ACTIVATION_TOKEN when it is a Wayland token.
    std::vector<std::string> ForStart(const std::string& startupId,
                                      StartupIdKind kind = StartupIdKind::X11StartupId) const;

private:
    std::vector<std::string> m_variables;
};

} // namespace mastline
