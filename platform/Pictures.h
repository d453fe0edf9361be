// Pictures.h: loads picture files with bounded time and memory.
#pragma once

#include "platform/Picture.h"

#include <optional>
#include <string>
#include <variant>

namespace mastline {

struct PictureLoadFailure {
    std::string Reason; // e.g. "icon file /x/y.ico not found"
};

// A picture, or a failure with a reason. An empty path gives an empty picture, not a failure.
using PictureLoad = std::variant<PicturePtr, PictureLoadFailure>;

class Pictures {
public:
    virtual ~Pictures() = default;
    // Icon files at 48 x 48 pixels, any other picture file at its own size.
    virtual PictureLoad LoadPictureFile(const std::string& path) = 0;
};

} // namespace mastline
