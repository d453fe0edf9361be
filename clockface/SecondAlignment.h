// SecondAlignment.h: keeps the clock's one-second tick just after the wall clock's second boundary.
#pragma once

#include <optional>

namespace mastline {

// How late after the boundary a tick aims to land, and how far off it may land before it is moved.
inline constexpr int kTickLeadMilliseconds = 5;
inline constexpr int kTickToleranceMilliseconds = 100;

// The delay until the next tick should come, when a tick landing this many milliseconds into the wall
// clock's second is too far from the boundary (after a resume, or a change of the system clock);
// nothing when it is on time. The minute then turns on the screen when it turns on the wall clock.
std::optional<int> DelayToRealignTick(int millisecondIntoSecond);

} // namespace mastline
