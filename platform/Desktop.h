// Desktop.h: the screen, window placement, the cursor and registration with the desktop shell.
#pragma once

#include "platform/ButtonKeys.h"
#include "platform/ScreenPoint.h"
#include "platform/WindowHandle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace mastline {

struct TwipsPerPixel {
    std::int16_t X {15};
    std::int16_t Y {15};
};

enum class Stacking { Normal, TopMost };

// Whether what the screen shows can be seen: Blanked while the screen saver runs.
enum class ScreenView { Shown, Blanked };

// The outcome of a registration with the shell; Reason is a sentence for the user when it failed.
struct Registration {
    bool Registered {true};
    std::string Reason;
};

class Desktop {
public:
    virtual ~Desktop() = default;

    // The monitor the bar lives on: the primary one unless another was chosen; the whole screen where
    // the window system knows no monitors.
    virtual ScreenRect Monitor() const = 0;
    std::int32_t ScreenWidthPixels() const { return Monitor().Width; }
    std::int32_t ScreenHeightPixels() const { return Monitor().Height; }
    virtual TwipsPerPixel Twips() const = 0;

    // Moves, sizes and shows the window; a refusal by the window system leaves it where it was.
    virtual void SetWindowPos(WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, Stacking stacking) = 0;
    virtual ScreenPoint CursorPos() const = 0;
    // The top of the window on the screen, in pixels, where it is now (a window manager may have moved it).
    virtual std::int32_t WindowTop(WindowHandle window) const = 0;

    // Announces the window as a dock bar to the shell; where there is no such shell it registers nothing
    // and reports success. Registered is false, with the reason, when the shell could not be reached.
    virtual Registration RegisterAppBar(WindowHandle window) = 0;
    // Reserves the screen space under the window's rectangle on its monitor's right edge, so that
    // maximised windows stop at it; an empty rectangle gives the space back.
    virtual void ReserveSpace(WindowHandle window, const ScreenRect& rectangle) = 0;
    // Keeps a second window of the program (the dialog) out of the taskbar and the pager, transient for its
    // owner; called before the window is first shown and again when the owner is built anew.
    virtual void MarkSecondaryWindow(WindowHandle window, WindowHandle owner) = 0;

    // Takes Super+1 to Super+9 and Super+0 for the buttons 1 to 10, whichever window has the focus; pressed
    // is called with the number from the event loop while the result lives. Never null: where the window
    // system gives no such keys, the result holds none and says so in its problem.
    virtual std::unique_ptr<ButtonKeys> TakeButtonKeys(std::function<void(int number)> pressed) = 0;

    // Called, from the event loop, when the monitors change: a resolution, a monitor plugged in or out,
    // another primary. Monitor() then tells the new place. One handler; a new one replaces the old.
    virtual void OnMonitorsChanged(std::function<void()> handler) = 0;

    // Called, from the event loop, when the screen is blanked and when it shows again. Where the window
    // system tells nothing of it, the screen counts as always shown and the handler is never called. One
    // handler; a new one replaces the old, an empty one drops it.
    // NOLINTNEXTLINE(performance-unnecessary-value-param): a sink; the overrides keep the handler.
    virtual void OnScreenViewChanged(std::function<void(ScreenView)> handler) { (void)handler; }
};

} // namespace mastline
