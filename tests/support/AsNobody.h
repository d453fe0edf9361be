// AsNobody.h: runs a step of a test as the user nobody, for faults that only another user meets.
#pragma once

#include <functional>
#include <string>

namespace mastline::testing {

// What `run` returns when it runs in a child process as the user nobody (the caller must be root), or
// "cannot become nobody" / "no pipe" when that cannot be arranged.
std::string AsNobody(const std::function<std::string()>& run);

} // namespace mastline::testing
