// BoundedText.h: the whole text of another program's small configuration file, read within a byte limit.
#pragma once

#include "platform/files/Files.h"

#include <cstddef>
#include <optional>
#include <string>

namespace mastline {

struct TextReading {
    std::optional<std::string> Text; // none on failure
    std::string Problem;             // a clause naming the file and why, e.g. "\"/a\" is larger than 1 MiB"
};

// Configuration files of bars are a few kilobytes; larger ones are refused before more is read.
inline constexpr std::size_t kConfigurationByteLimit = std::size_t {1024} * 1024;

// Opens path through files, which refuses a folder, FIFO, socket or device without waiting on it, and
// reads at most limit bytes: a longer file is a problem, never a part of it.
TextReading ReadBoundedText(Files& files, const std::string& path,
                            std::size_t limit = kConfigurationByteLimit);

} // namespace mastline
