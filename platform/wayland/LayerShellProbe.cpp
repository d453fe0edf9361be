// LayerShellProbe.cpp: one registry round trip on a short-lived connection.
#include "platform/wayland/LayerShellProbe.h"

#include "platform/wayland/WaylandProxy.h"
#include "platform/wayland/WaylandWait.h"

#include <cstring>
#include <wayland-client.h>

namespace mastline {

namespace {

struct Findings {
    bool LayerShell {false};
    bool Answered {false};
};

void Global(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t)
{
    if (std::strcmp(interface, "zwlr_layer_shell_v1") == 0)
        static_cast<Findings*>(data)->LayerShell = true;
}

void GlobalRemoved(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener kRegistryListener {Global, GlobalRemoved};

void Answered(void* data, wl_callback*, std::uint32_t)
{
    static_cast<Findings*>(data)->Answered = true;
}

constexpr wl_callback_listener kSyncListener {Answered};

} // namespace

CompositorOffer ProbeCompositor(std::chrono::milliseconds timeout)
{
    const Owned<wl_display, wl_display_disconnect> display(wl_display_connect(nullptr));
    if (!display)
        return CompositorOffer::NoConnection;
    Findings findings;
    const Owned<wl_registry, wl_registry_destroy> registry(wl_display_get_registry(display.get()));
    wl_registry_add_listener(registry.get(), &kRegistryListener, &findings);
    // The registry's globals all come before the answer to a sync sent after it.
    const Owned<wl_callback, wl_callback_destroy> sync(wl_display_sync(display.get()));
    wl_callback_add_listener(sync.get(), &kSyncListener, &findings);
    if (!DispatchUntil(
            display.get(), nullptr, [&findings] { return findings.Answered; }, timeout))
        return CompositorOffer::NoConnection;
    return findings.LayerShell ? CompositorOffer::LayerShell : CompositorOffer::NoLayerShell;
}

} // namespace mastline
