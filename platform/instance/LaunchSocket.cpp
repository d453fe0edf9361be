// LaunchSocket.cpp: the socket's path beside the lock, and the ownership checks made before it is used.
#include "platform/instance/LaunchSocket.h"

#include "platform/Quoted.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

namespace mastline {

std::string LaunchSocketPath(const std::string& canonicalFolder, const LockPlace& place)
{
    return LockFolder(place) + "/" + FolderFileStem(canonicalFolder) + ".sock";
}

SocketCheck CheckSocketPath(const std::string& path, unsigned userId)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return {SocketFinding::Missing, ""};
        return {SocketFinding::Refused, Quoted(path) + " cannot be examined: " + std::strerror(errno)};
    }
    if (!S_ISSOCK(status.st_mode))
        return {SocketFinding::Refused,
                Quoted(path) + " is not a socket; it is left alone, and no bar is reached through it"};
    if (status.st_uid != userId)
        return {SocketFinding::Refused,
                "the socket " + Quoted(path) + " belongs to another user; it is left alone"};
    return {SocketFinding::OurSocket, ""};
}

std::string LockFolderProblem(const LockPlace& place)
{
    const std::string folder = LockFolder(place);
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0)
        return errno == ENOENT
                   ? ""
                   : "the folder " + Quoted(folder) + " cannot be examined: " + std::strerror(errno);
    if (!S_ISDIR(status.st_mode))
        return Quoted(folder) + " is not a folder but a symbolic link or a file";
    if (status.st_uid != place.UserId || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return "the folder " + Quoted(folder) + " belongs to another user or is open to others";
    return "";
}

bool SocketAddress(const std::string& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

long PeerUserId(int descriptor)
{
    ucred credentials {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof credentials)
        return -1;
    return static_cast<long>(credentials.uid);
}

} // namespace mastline
