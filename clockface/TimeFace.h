// TimeFace.h: which LCD pictures the time shows and where, worked out without any window.
#pragma once

#include <functional>
#include <optional>

namespace mastline {

// The width in twips that an image control takes when it shows the LCD9 picture of this index.
using PictureWidth = std::function<int(int index)>;

struct TimeFaceInput {
    int Hour {0};       // 0..23
    int Minute {0};     // 0..59
    int SignLeft {0};   // the colon's left edge, twips
    int SignWidth {0};  // the colon's width, twips
    int Hour1Width {0}; // hour1's width with the picture it shows now, which a hidden hour1 keeps
};

// LCD9 indices (1-based) and left edges in twips. An absent Hour1Picture leaves hour1's picture as it is.
struct TimeFace {
    std::optional<int> Hour1Picture;
    bool Hour1Visible {false};
    int Hour1Left {0};
    int Hour2Picture {0};
    int Hour2Left {0};
    int Min1Picture {0};
    int Min1Left {0};
    int Min2Picture {0};
    int Min2Left {0};
    int AmPmPicture {0};
};

// The 12-hour face: hour flush right against the colon, minute flush left after it, 0 shown as 12.
TimeFace ComputeTimeFace(const TimeFaceInput& input, const PictureWidth& lcdWidth);

} // namespace mastline
