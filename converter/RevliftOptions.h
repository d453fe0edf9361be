// RevliftOptions.h: revlift's start options: the file to convert, or the current directory's.
#pragma once

#include "platform/startup/StartOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace mastline {

inline constexpr const char* kRevliftProgram = "revlift";

struct RevliftStart {
    StartDecision Decision;
    std::optional<std::string> File; // FILE, as given
};

// Reads revlift's arguments (argv without the program's name).
RevliftStart ReadRevliftOptions(const std::vector<std::string>& arguments);

} // namespace mastline
