// WindowHandle.h: an opaque handle of a top-level window, as the window system names it.
#pragma once

#include <cstdint>

namespace mastline {

// The window system's own id of a top-level window (an X11 window id); None names no window. Only the
// platform adapters look inside it.
enum class WindowHandle : std::uint64_t { None = 0 };

} // namespace mastline
