// LaunchSocket.h: where the launch socket of a settings folder lives, and the checks both of its ends make.
#pragma once

#include "platform/instance/InstanceLock.h"

#include <string>

struct sockaddr_un;

namespace mastline {

// Beside the folder's lock file in the lock folder, and named after the same digest, so that each settings
// folder has its own socket: "/tmp/mastline-UID/bar-HEX.sock".
std::string LaunchSocketPath(const std::string& canonicalFolder, const LockPlace& place);

// What is found at a path where a launch socket should be. Links are not followed.
enum class SocketFinding {
    Missing,   // nothing there
    OurSocket, // a socket of this user
    Refused    // anything else: Problem says what and why it is left alone
};
struct SocketCheck {
    SocketFinding Finding {SocketFinding::Missing};
    std::string Problem;
};
SocketCheck CheckSocketPath(const std::string& path, unsigned userId);

// Empty when the lock folder is this user's, a real folder and not writable by others, as the lock
// demands; else a sentence. A folder that does not exist gives an empty text: nobody runs a bar there.
std::string LockFolderProblem(const LockPlace& place);

// Fills address with path; false when the path does not fit a socket address.
bool SocketAddress(const std::string& path, sockaddr_un& address);

// The user id of the process at the other end of a connected unix socket, or -1 when it cannot be told.
long PeerUserId(int descriptor);

} // namespace mastline
