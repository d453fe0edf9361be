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

// The square an icon is shown in: its side in logical pixels, and the screen's device pixels to each.
struct IconSize {
    int Side {48};
    double DevicePixelRatio {1.0};
    // The side in device pixels, which the picture is made at.
    // Both factors are positive, so adding a half rounds to nearest.
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    int DeviceSide() const { return static_cast<int>(Side * DevicePixelRatio + 0.5); }
};

class Pictures {
public:
    virtual ~Pictures() = default;
    // Icon files at 48 x 48 pixels, any other picture file at its own size.
    virtual PictureLoad LoadPictureFile(const std::string& path) = 0;
    // A picture for an icon image that stretches its picture over `size`: whatever the file holds, made
    // once at the size's device pixels and keeping nothing else of the file. Called from worker threads,
    // so an implementation must be safe to call from several at once.
    virtual PictureLoad LoadIcon(const std::string& path, IconSize size) = 0;
};

} // namespace mastline
