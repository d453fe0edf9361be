// LayerSurface.h: one window's surface in the compositor's top layer: its place, exclusive zone and events.
#pragma once

#include "platform/wayland/LayerPlacement.h"
#include "platform/wayland/WaylandProxy.h"

#include <chrono>
#include <cstdint>
#include <functional>

struct wl_output;
struct wl_surface;
struct zwlr_layer_surface_v1;

namespace mastline {

class LayerShell;

// Gives a wl_surface that has no role and no buffer yet the layer-shell role, on the top layer, without
// the keyboard. The first configure is awaited on the shell's queue (Configure); after it the surface is
// handed to Qt's queue, so that later configures and a close arrive through Qt's own dispatch, on the GUI
// thread, and nothing polls. Destroying the object destroys the role object, never the wl_surface (Qt's).
class LayerSurface {
public:
    // output null lets the compositor choose. closed is called, from Qt's dispatch, when the compositor
    // takes the surface away (its output went, for instance); the object must then be destroyed, later.
    LayerSurface(const LayerShell& shell, wl_surface* surface, wl_output* output,
                 std::function<void()> closed);
    ~LayerSurface();
    LayerSurface(const LayerSurface&) = delete;
    LayerSurface& operator=(const LayerSurface&) = delete;

    // Sends the placement and the zone, commits, and waits for the first configure; false when none came
    // within timeout or the compositor closed the surface.
    bool Configure(const LayerPlacement& placement, std::int32_t exclusiveZone,
                   std::chrono::milliseconds timeout);
    // A new place or zone, committed at once; what did not change is not sent.
    void Place(const LayerPlacement& placement);
    void SetExclusiveZone(std::int32_t zone);
    bool Closed() const { return m_closed; }
    wl_surface* Surface() const { return m_surface; }

private:
    static void DestroyRole(zwlr_layer_surface_v1* role);
    static void Configured(void* data, zwlr_layer_surface_v1* role, std::uint32_t serial, std::uint32_t width,
                           std::uint32_t height);
    static void ClosedByCompositor(void* data, zwlr_layer_surface_v1* role);
    void Send(const LayerPlacement& placement);

    const LayerShell& m_shell;
    wl_surface* m_surface;
    std::function<void()> m_closedHandler;
    Owned<zwlr_layer_surface_v1, DestroyRole> m_role;
    LayerPlacement m_placement;
    std::int32_t m_zone {0};
    bool m_configured {false};
    bool m_closed {false};
};

} // namespace mastline
