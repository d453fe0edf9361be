// EwmhConnection.h: the EWMH and ICCCM properties that make an X11 window a dock bar.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

struct xcb_connection_t;

namespace mastline {

class X11Connection;

// Speaks xcb-ewmh on the backend's connection (not owned), with the atoms the connection interned.
class EwmhConnection {
public:
    // Ready() is false when the server did not answer for one of the atoms.
    explicit EwmhConnection(const X11Connection& connection);
    ~EwmhConnection();
    EwmhConnection(const EwmhConnection&) = delete;
    EwmhConnection& operator=(const EwmhConnection&) = delete;

    bool Ready() const { return m_ready; }

    // i3 pulls a dock window into its dock area at the top or the bottom of the screen, a strip as wide as
    // the screen. It floats a utility window instead, above the tiled windows, sticky on request and
    // without a frame for a window that asks for none; so under i3 the bar is of the utility type.
    bool FloatsInsteadOfDocking() const;

    // Writes, on a window that is not mapped: type dock (utility where the manager floats it instead); state
    // above, skip taskbar, skip pager, sticky; every desktop; no keyboard input (WM_HINTS).
    void MarkUnmappedDock(std::uint32_t window);
    // For a mapped window, whose state belongs to the window manager: writes the type and the input hint
    // and asks the window manager, by client messages, for the states and every desktop.
    void RequestDock(std::uint32_t window);
    // Writes _NET_WM_STRUT_PARTIAL and, for older window managers, _NET_WM_STRUT from its first four
    // values; a strut of zeros removes both, so that nothing is reserved.
    void SetStrut(std::uint32_t window, const std::array<std::uint32_t, 12>& partial);
    // True while an EWMH window manager runs: the root's _NET_SUPPORTING_WM_CHECK names a window that
    // names itself.
    bool WindowManagerRunning() const;

private:
    struct Atoms;
    void SetType(std::uint32_t window);
    void SetNoInput(std::uint32_t window);
    int ScreenOf(std::uint32_t window) const;
    std::string WindowManagerName() const;

    xcb_connection_t* m_connection {nullptr};
    std::unique_ptr<Atoms> m_atoms;
    bool m_ready {false};
};

} // namespace mastline
