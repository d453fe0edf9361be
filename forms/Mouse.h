// Mouse.h: mouse button codes and event arguments as the forms run time passes them.
#pragma once

#include <functional>

namespace mastline::forms {

inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

struct MouseArgs {
    int Button {0}; // 1 left, 2 right, 4 middle
    int Shift {0};  // 1 shift, 2 control, 4 alt
    int X {0};      // twips, within the control
    int Y {0};
};

using MouseHandler = std::function<void(const MouseArgs&)>;
using EventHandler = std::function<void()>;

} // namespace mastline::forms
