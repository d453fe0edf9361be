// LaunchClient.h: MastlineBeta --launch N: asks the bar running on a settings folder to start button N.
#pragma once

#include "platform/instance/InstanceLock.h"

#include <chrono>
#include <string>

namespace mastline {

inline constexpr std::chrono::milliseconds kLaunchAnswerWait {2000};

struct LaunchOutcome {
    int Status {1};       // 0: the bar flashes the button and starts its program
    std::string Sentence; // why not, for the user; empty with status 0
};

// Connects to the folder's launch socket (see LaunchSocket), sends the number and waits up to `wait` for the
// bar's answer. Needs no display and starts nothing itself. Refuses, with a sentence and status 1, a lock
// folder or socket that is not this user's own, a path that is not a socket, and a bar that answers as
// another user; a socket nobody listens on (a bar that was killed) is no bar running.
LaunchOutcome AskBarToLaunch(const std::string& canonicalFolder, const LockPlace& place, int number,
                             std::chrono::milliseconds wait = kLaunchAnswerWait);

} // namespace mastline
