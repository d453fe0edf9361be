// BackendChoice.h: which window system the bar runs on, chosen once at start from the options and the
// session.
#pragma once

#include <functional>
#include <string>

namespace mastline {

enum class Backend { X11, Wayland };

// What the compositor named by WAYLAND_DISPLAY offers, as a short probe found it.
enum class CompositorOffer {
    NoConnection, // nothing answered (or too slowly)
    NoLayerShell, // it answered without zwlr_layer_shell_v1
    LayerShell
};

struct BackendEnvironment {
    std::string ForcedPlatform;  // --platform: "x11", "wayland" or empty
    std::string QtPlatform;      // QT_QPA_PLATFORM as the user set it
    std::string Display;         // DISPLAY
    std::string WaylandDisplay;  // WAYLAND_DISPLAY
    bool QtWaylandPlugin {true}; // Qt's wayland platform plugin is installed (the package qt6-wayland)
};

struct BackendDecision {
    Backend Chosen {Backend::X11};
    std::string Note;    // one line for stderr on why the bar does not run natively; may be empty
    std::string Problem; // when not empty the bar does not start: a sentence, and status 1
};

// The backend: --platform decides when given; a Qt platform the user set (xcb, offscreen...) is kept, and
// "wayland" there counts as --platform wayland; else Wayland when the compositor offers a layer-shell, else
// X11 through DISPLAY (XWayland), with a note saying why. The compositor is probed only when the answer
// depends on it. --platform wayland without a layer-shell is a Problem, not a fallback. Without Qt's
// Wayland plugin the compositor is not asked: X11 with a note where there is a DISPLAY, else a Problem that
// names the package.
BackendDecision ChooseBackend(const BackendEnvironment& environment,
                              const std::function<CompositorOffer()>& probeCompositor);

// The values --platform takes.
bool IsKnownPlatform(const std::string& name);

// Sets, before the QApplication exists, what Qt needs for the chosen backend: its platform, unless the user
// chose one, and under Wayland windows without a shell role that the bar gives a layer-shell one, and
// under X11 pictures sent over the socket, not through shared memory. The programs the bar starts never see
// these (see StartEnvironment).
void PrepareQtFor(Backend backend);

// The process's variables; qtWaylandPlugin says whether Qt's wayland platform plugin is installed.
BackendEnvironment ProcessBackendEnvironment(const std::string& forcedPlatform, bool qtWaylandPlugin);

} // namespace mastline
