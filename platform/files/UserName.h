// UserName.h: a user's name for the sentences that tell who owns a file.
#pragma once

#include <string>

namespace mastline {

// The account's name, or the number when the account has no name.
std::string UserNameOf(unsigned user);

} // namespace mastline
