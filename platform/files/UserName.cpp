// UserName.cpp: the name from the password database, without its static buffer.
#include "platform/files/UserName.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace mastline {

std::string UserNameOf(unsigned user)
{
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(static_cast<uid_t>(user), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->pw_name;
    return std::to_string(user);
}

} // namespace mastline
