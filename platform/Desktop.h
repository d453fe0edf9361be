// Desktop.h: the screen, window placement, the cursor and registration with the desktop shell.
#pragma once

#include "platform/ScreenPoint.h"

#include <cstdint>

class QWidget;

namespace mastline {

enum class Stacking { Normal, TopMost };

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual std::int32_t ScreenWidthPixels() const = 0;
    virtual std::int32_t ScreenHeightPixels() const = 0;
    // Moves, sizes and shows the window; a refusal by the window system leaves it where it was.
    virtual void SetWindowPos(QWidget& window, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, Stacking stacking) = 0;
    virtual ScreenPoint CursorPos() const = 0;
    // The top of the window on the screen, in pixels, as last placed.
    virtual std::int32_t WindowTop(const QWidget& window) const = 0;
    // Announces the window as a dock bar to the shell; a no-op where there is no such shell.
    virtual void RegisterAppBar(QWidget& window) = 0;
    // Keeps a second window of the program (the dialog) out of the taskbar and the pager, transient for its
    // owner; called before the window is first shown and again when the owner is built anew.
    virtual void MarkSecondaryWindow(QWidget& window, QWidget& owner) = 0;
};

} // namespace mastline
