// BackendChoice.cpp: the rules of the backend choice and the variables that tell Qt about it.
#include "platform/wayland/BackendChoice.h"

#include <cstdlib>

namespace mastline {

namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

std::string WaylandName(const BackendEnvironment& environment)
{
    return environment.WaylandDisplay.empty() ? "wayland-0" : environment.WaylandDisplay;
}

BackendDecision WaylandOnly(const BackendEnvironment& environment, CompositorOffer offer)
{
    const std::string name = "\"" + WaylandName(environment) + "\"";
    switch (offer) {
    case CompositorOffer::LayerShell:
        return {Backend::Wayland, "", ""};
    case CompositorOffer::NoLayerShell:
        return {Backend::Wayland, "",
                "The Wayland compositor on " + name +
                    " offers no layer-shell (zwlr_layer_shell_v1), which the bar needs to run on Wayland: "
                    "start it with --platform x11 to run it on XWayland, or under a compositor that offers "
                    "one (sway, Hyprland, KDE Plasma)."};
    case CompositorOffer::NoConnection:
        break;
    }
    return {Backend::Wayland, "",
            "No Wayland compositor answers on " + name +
                ": check WAYLAND_DISPLAY, or start the bar with --platform x11."};
}

constexpr const char* kNoPlugin = "Qt's Wayland platform plugin is not installed (the package qt6-wayland)";

} // namespace

bool IsKnownPlatform(const std::string& name)
{
    return name == "x11" || name == "wayland";
}

BackendDecision ChooseBackend(const BackendEnvironment& environment,
                              const std::function<CompositorOffer()>& probeCompositor)
{
    if (environment.ForcedPlatform == "x11")
        return {Backend::X11, "", ""};
    if (environment.ForcedPlatform == "wayland" || StartsWith(environment.QtPlatform, "wayland")) {
        if (!environment.QtWaylandPlugin)
            return {Backend::Wayland, "",
                    std::string(kNoPlugin) + ", which the bar needs to run on Wayland: install qt6-wayland, "
                                             "or start the bar with --platform x11."};
        return WaylandOnly(environment, probeCompositor());
    }
    if (!environment.QtPlatform.empty() || environment.WaylandDisplay.empty())
        return {Backend::X11, "", ""};
    if (!environment.QtWaylandPlugin) {
        if (environment.Display.empty())
            return {Backend::Wayland, "",
                    std::string(kNoPlugin) + " and there is no X display (DISPLAY) to run on instead: "
                                             "install qt6-wayland."};
        return {Backend::X11,
                std::string(kNoPlugin) + ", so the bar runs on XWayland (DISPLAY " + environment.Display +
                    ").",
                ""};
    }
    const CompositorOffer offer = probeCompositor();
    if (offer == CompositorOffer::LayerShell)
        return {Backend::Wayland, "", ""};
    if (environment.Display.empty())
        return WaylandOnly(environment, offer);
    const std::string why =
        offer == CompositorOffer::NoLayerShell
            ? "The Wayland compositor offers no layer-shell"
            : "The Wayland compositor on \"" + environment.WaylandDisplay + "\" does not answer";
    return {Backend::X11, why + ", so the bar runs on XWayland (DISPLAY " + environment.Display + ").", ""};
}

void PrepareQtFor(Backend backend)
{
    if (backend == Backend::Wayland) {
        setenv("QT_QPA_PLATFORM", "wayland", 0);
        setenv("QT_WAYLAND_USE_BYPASSWINDOWMANAGERHINT", "1", 1);
        return;
    }
    // A shared-memory flush waits for the X server's reply, which wakes Qt's event thread and then the main
    // thread at every tick of the clock: five wake-ups a second where one suffices.
    setenv("QT_QPA_PLATFORM", "xcb", 0);
    setenv("QT_XCB_NO_MITSHM", "1", 0);
}

BackendEnvironment ProcessBackendEnvironment(const std::string& forcedPlatform, bool qtWaylandPlugin)
{
    return {forcedPlatform, Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"),
            qtWaylandPlugin};
}

} // namespace mastline
